#pragma once
// Edit fields: single-line ones over the system EDIT class.
#include <string>

#include "platform/control.h"

namespace ui {

struct EditArgs {
    Bounds bounds;
    std::string text{};
    bool border = false;
    bool readOnly = false;
    int maxLength = 0;  // 0: no limit of ours
    // False: a drag with the mouse never selects; the field's own drag handling (which
    // also scrolls and selects on a timer while the pointer is held outside it) is
    // left out, and the move event still runs.
    bool dragSelects = true;
};

class Edit : public Control {
public:
    void Create(Control* parent, const EditArgs& args);
    void SetMargins(int left, int right);
    void SetReadOnly(bool readOnly);
    void SetMaxLength(int maxLength);
    // Caret to the end of the text, nothing selected.
    void CaretToEnd();

protected:
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void HandleCommand(WORD code) override;

private:
    bool dragSelects_ = true;
};

}  // namespace ui
