#pragma once
// Edit fields: single-line ones over the system EDIT class, and a multi-line memo over
// the rich edit control in plain-text mode (see Memo).
#include <string>

#include "platform/control.h"

namespace ui {

struct EditArgs {
    Bounds bounds;
    std::string text;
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

// A multi-line field that holds lines of text, each followed by CR LF. It is a rich edit
// in plain-text mode rather than an EDIT: the memo takes text from the network, and
// Wine's EDIT control crashes the program on some byte sequences (a line that ends in
// 0x98, the small tilde of Windows-1252, for one), which the rich edit shows as it is.
class Memo : public Control {
public:
    void Create(Control* parent, const EditArgs& args);
    void AddLine(const std::string& line);
    void Clear();

protected:
    void HandleCommand(WORD code) override;
};

}  // namespace ui
