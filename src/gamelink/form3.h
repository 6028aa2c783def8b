#pragma once
// The hotkey dialog: an on-screen keyboard of 90 key pictures on which the user picks
// the key of one of the three hotkeys, or takes the pick away.
#include <array>
#include <memory>

#include "app/logic/skin.h"
#include "platform/form.h"
#include "platform/picture.h"
#include "platform/picture_button.h"

class TForm3 : public ui::Form {
public:
    TForm3();  // created hidden and disabled, the keyboard not yet built

    ui::PictureBox Image321;            // background; holds OK and Cancel
    ui::PictureButton Image322, Image323;  // OK, Cancel
    // Key pictures by key code: normal, under the pointer, picked.
    ui::PictureList BitList1, BitList2, BitList3;
    ui::PictureList BackgroundList;
    // The key pictures by key code; empty for codes the keyboard does not offer.
    std::array<std::unique_ptr<ui::PictureButton>, skin::kKeyListSize> KeyImg;

    // Builds the keyboard once, at start-up after the configuration was read.
    void BuildKeys();
    void FormShow(ui::Control* sender);
    void FormCloseQuery(ui::Control* sender, bool& canClose);
    void Image322Click(ui::Control* sender);  // OK or Cancel, by the sender
    void Image321MouseEnter(ui::Control* sender);
    void Image321MouseLeave(ui::Control* sender);
    void Image321MouseDown(ui::Control* sender, ui::MouseButton button, int x, int y);

    // The key code of a key picture, -1 for any other control.
    int CodeOf(const ui::Control* key) const;
    // The key and its twin show `look`.
    void ShowKey(int code, ui::PictureButton::Look look);
    // The pointer entered (over) or left a key, which has changed already: its twin follows.
    void HoverTwin(ui::Control* key, bool over);
};

// Which hotkey the open dialog sets (1 chat typing switch, 2 hide/show overlay, 3 marker;
// 0 before the first opening) and the key picked in it (-1: none).
struct HotkeyDialogState {
    int HotkeyTarget = 0;
    int HotkeyPick = -1;
};
extern HotkeyDialogState HotkeyDialog;
