#pragma once
// The main window's picture buttons as one table: each button's pictures (normal and
// under the pointer, per state for buttons that show a state, and a disabled look) and
// the handlers bound to it. The hover handlers of the buttons without a rule of their
// own all apply the table through TForm1::ButtonHover.
#include <vector>

#include "app/form1.h"

struct ButtonBinding {
    using Handler = void (TForm1::*)(ui::Control*);
    using MouseHandler = void (TForm1::*)(ui::Control*, ui::MouseButton, int, int);

    ui::PictureBox TForm1::*button = nullptr;
    const char* role = "";
    // The list the pictures come from (the main window's BL1 or the friend dialog's).
    const ui::PictureList& (*list)() = nullptr;
    // Normal and pointer-over pictures by state(): 0 or 1. -1: the button's own
    // handlers choose its pictures (the game link, the overlay button, the knob).
    int normal[2] = {-1, -1};
    int over[2] = {-1, -1};
    int disabled = -1;              // disabled look, -1 for none
    bool (*hoverActive)() = nullptr;  // the hover pictures change only while this holds; null: always
    int (*state)() = nullptr;         // null: the button has one state
    Handler click = nullptr;
    bool clickOnDoubleClick = false;  // the second press of a double click is a press too
    MouseHandler mouseDown = nullptr;
    Handler enter = nullptr, leave = nullptr;
};

const std::vector<ButtonBinding>& MainWindowButtons();
// The row of a button of the main window, null for any other control.
const ButtonBinding* ButtonRowOf(const ui::Control* button);
