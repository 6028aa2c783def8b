#pragma once
// The system's colour picker, opened modally in its full view (custom colours shown).
// It starts on the colour last confirmed in it with OK and keeps its custom colours for
// the run. Tests answer it through a seam in place of the modal box.
#include <windows.h>

#include <functional>

namespace ui {

class ColorDialog {
public:
    explicit ColorDialog(COLORREF color = RGB(255, 255, 255)) : color_(color) {}
    COLORREF Color() const { return color_; }
    // True when the user confirmed a colour, which Color() then gives; false on cancel,
    // which changes nothing. The owner is disabled while the box is open.
    bool Execute(HWND owner);

private:
    COLORREF color_;
    COLORREF custom_[16] = {};
};

// Tests: `answer(color)` runs in place of the modal box; it gets the start colour and
// returns true with the picked colour in `color` for OK, false for Cancel. An empty
// function restores the system's box.
void SetColorDialogForTests(std::function<bool(COLORREF& color)> answer);

}  // namespace ui
