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
    void HandleCommand(WORD code) override;
};

}  // namespace ui
