#pragma once
// The friend settings dialog: a friend's name, address and colour, with a preview line
// of his name and a quote in his colour. From start-up on it also lends the main window
// its colour picker and its button pictures.
#include <string>

#include "platform/color_dialog.h"
#include "platform/containers.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/picture.h"
#include "platform/picture_button.h"
#include "platform/skinned_field.h"

// The dialog's button pictures (its list Bitmap32List1). They exist without the dialog:
// the main window shows one from its first paint on, before the dialog is made.
const ui::PictureList& FriendDialogButtons();

class TForm2 : public ui::Form {
public:
    TForm2();  // created hidden and disabled

    ui::PictureBox Image4;             // background; the labels lie on it
    ui::Label Label0;                  // preview line: name + ": " + quote, in the friend's colour
    ui::Label Label9, Label10;         // titles of the name and address fields
    ui::SkinnedField Edit2, Edit1;     // address, name
    ui::Edit Ed0;                      // focus sink out of view
    ui::PictureButton Image321, Image322, Image323;  // colour, OK, Cancel
    ui::ColorDialog ColorDialog1;      // also the main window's own-colour picker
    const ui::PictureList& Bitmap32List1 = FriendDialogButtons();  // also of the main window and the hotkey dialog
    ui::PictureList BackgroundList;

    void FormShow(ui::Control* sender);
    void FormCloseQuery(ui::Control* sender, bool& canClose);
    void Edit1Change(ui::Control* sender);
    void Image3Click(ui::Control* sender);  // colour
    void Image1Click(ui::Control* sender);  // OK or Cancel, by the sender
    void Edit1Enter(ui::Control* sender);
    void Edit1Exit(ui::Control* sender);
    void KeyDown(ui::Control* sender, WORD& key);
    void KeyUp(ui::Control* sender, WORD& key);
    void MouseMove(ui::Control* sender, int x, int y);
    void MouseDown(ui::Control* sender, ui::MouseButton button, int x, int y);
    void Edit1KeyPress(ui::Control* sender, char& key);
    void Edit2KeyPress(ui::Control* sender, char& key);
    // Both fields in their normal look and the focus parked on the sink; while the
    // dialog is being deactivated, the sink takes it at the next activation.
    void FocusReset(bool deactivating = false);
    // Hidden, disabled, the main window enabled again; nothing stored.
    void CloseDialog();

protected:
    // The dialog's window procedure: the focus reset when it loses activation (LastFocus)
    // and on a press on its own window, before the standard handling.
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void LastFocus(WPARAM wParam);
};

// State of the dialog: the friend list row being edited (set by the main window's
// edit-friend button) and the quote of the current opening.
struct FriendDialogState {
    int EditedFriend = 0;
    std::string DialogQuote;
};
extern FriendDialogState FriendDialog;

// The preview's quotes, picked at random at every opening.
inline constexpr int kQuoteCount = 13;
const char* QuoteOf(int r);
