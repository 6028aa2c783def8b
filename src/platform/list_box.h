#pragma once
// A list of text rows over the system LISTBOX class.
#include <string>

#include "platform/control.h"

namespace ui {

struct ListBoxArgs {
    Bounds bounds;
    int itemHeight = 13;
};

class ListBox : public Control {
public:
    void Create(Control* parent, const ListBoxArgs& args);
    int Count() const;
    std::string Item(int index) const;  // fails for an index out of range
    void SetItem(int index, const std::string& text);
    void Add(const std::string& text);
    void Delete(int index);
    void Clear();
    int ItemIndex() const;  // -1: nothing selected
    void SetItemIndex(int index);

protected:
    // Mouse presses reach the list's own handling first, so OnMouseDown and
    // OnDblClick see the row the press selected.
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void HandleCommand(WORD code) override;
};

}  // namespace ui
