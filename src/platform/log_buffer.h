#pragma once
// A hidden buffer of text lines, each followed by CR LF, kept as a plain string: adding
// a line costs the same however much the buffer holds, and it has no text box behind
// it. Its small window is never shown; it answers WM_GETTEXT with the text, so tools
// outside the program can read it.
#include <string>

#include "platform/control.h"

namespace ui {

class LogBuffer : public Control {
public:
    void Create(Control* parent, const Bounds& bounds);
    // Appends the line up to its first NUL, then CR LF.
    void AddLine(const std::string& line);
    // Removes the last line when it equals, byte for byte, the line before it.
    void DropRepeatedLastLine();
    void Clear() { text_.clear(); }
    const std::string& Text() const { return text_; }

protected:
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    std::string text_;
};

}  // namespace ui
