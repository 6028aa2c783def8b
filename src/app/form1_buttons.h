#pragma once
// The main window's picture buttons as one table: each button's place, its pictures
// (normal and under the pointer, per state for buttons that show a state, a disabled or
// pressed look), when the pointer changes them, and the handlers bound to it.
#include <vector>

#include "app/form1.h"

struct ButtonBinding {
    using Handler = void (TForm1::*)(ui::Control*);
    using MouseHandler = void (TForm1::*)(ui::Control*, ui::MouseButton, int, int);

    ui::PictureButton TForm1::*button = nullptr;
    const char* role = "";
    ui::Bounds bounds{};
    bool autoSize = false;
    // The list the pictures come from (the main window's BL1 or the friend dialog's).
    const ui::PictureList& (*list)(const TForm1&) = nullptr;
    ui::ButtonLooks looks{};      // normal and pointer-over pictures (of state 0)
    ui::ButtonLooks secondLooks{};  // of state 1, for a button with `state`
    int disabled = -1, pressed = -1;
    bool (*hoverWhile)() = nullptr;  // the pointer changes the pictures only while this holds; null: always
    int (*state)() = nullptr;        // null: the button has one state
    Handler click = nullptr;
    bool doubleClickPresses = false;  // the second press of a double click is a press too
    MouseHandler mouseDown = nullptr;
};

const std::vector<ButtonBinding>& MainWindowButtons();
// The row of a button of the main window, null for any other control.
const ButtonBinding* ButtonRowOf(const ui::Control* button);
