// The hotkey dialog and the main window's hotkey buttons that open it.
#include "gamelink/form3.h"

#include "app/dialog_opening.h"
#include "app/form1.h"
#include "chat/form2.h"
#include "gamelink/logic/hotkey_keys.h"

HotkeyDialogState HotkeyDialog;

using Look = ui::PictureButton::Look;

namespace {
// The right Ctrl has no picture of its own: it looks like the Ctrl key.
constexpr int kRightCtrl = 27;
// The key code whose normal, hover and picked pictures the right Ctrl borrows.
constexpr int kCtrl = 17;

// Right and middle buttons map to their own kinds; any other button counts as a left press.
gamelink::KeyButton KeyButtonOf(ui::MouseButton button) {
    switch (button) {
    case ui::MouseButton::Right: return gamelink::KeyButton::Right;
    case ui::MouseButton::Middle: return gamelink::KeyButton::Middle;
    default: return gamelink::KeyButton::Left;
    }
}

// Ties one main-window hotkey button to its dialog caption, its target number in HotkeyDialog and
// the settings field it edits, through member pointers, so one loop serves all three buttons.
struct Target {
    ui::PictureButton TForm1::*button;
    const char* title;
    int target;
    std::int32_t app::Settings::*hotkey;
};
// Target numbers 1 to 3 are the ones HotkeyDialogState lists; OK writes the pick back through the
// entry whose target is open.
constexpr Target kTargets[] = {
    {&TForm1::Image7, "Set hotkey [chat typing switch]", 1, &app::Settings::ChatHotkey},
    {&TForm1::Image8, "Set hotkey [hide/show the overlay]", 2, &app::Settings::HideShowHotkey},
    {&TForm1::Image9, "Set hotkey [mark current game moment]", 3, &app::Settings::MarkerHotkey},
};
}  // namespace

TForm3::TForm3() {
    CreateForm({.className = "TForm3", .caption = "[ set hotkey ]", .kind = ui::FormKind::Dialog,
                .clientWidth = 703, .clientHeight = 234, .owner = Form1});
    // The form starts disabled; Image7Click enables it before each opening.
    SetEnabled(false);
    OnShow = ui::Bind(this, &TForm3::FormShow);
    OnCloseQuery = ui::Bind(this, &TForm3::FormCloseQuery);
    BitList1.LoadFromResource("KEYS1");
    BitList2.LoadFromResource("KEYS2");
    BitList3.LoadFromResource("KEYS3");
    BackgroundList.LoadFromResource("FORM3BG");

    Image321.Create(this, {.bounds = {0, 0, 703, 234}});
    Image321.SetPicture(BackgroundList[0]);
    // OK and Cancel look like the friend dialog's.
    Image322.Create(&Image321, {.bounds = {253, 195, 81, 26}, .list = &FriendDialogButtons(),
                                .looks = {skin::kOkNormal, skin::kOkOver}});
    Image323.Create(&Image321, {.bounds = {360, 195, 81, 26}, .list = &FriendDialogButtons(),
                                .looks = {skin::kCancelNormal, skin::kCancelOver}});
    // OK and Cancel share one handler, which tells them apart by sender.
    for (ui::PictureButton* b : {&Image322, &Image323}) {
        b->Show(Look::Normal);
        b->OnClick = ui::Bind(this, &TForm3::Image322Click);
    }
}

// Creates one picture button per place in gamelink::kKeyboard, each drawing its looks from the
// three key lists at its own code; the hover test reads HotkeyDialog at hover time, so it follows
// later picks.
void TForm3::BuildKeys() {
    // This runs before any key is created, since each key takes its pictures from these lists by
    // its own code.
    for (ui::PictureList* list : {&BitList1, &BitList2, &BitList3}) list->Assign(kRightCtrl, (*list)[kCtrl]);
    for (const gamelink::KeyPlace& place : gamelink::kKeyboard) {
        const int code = place.code;
        auto key = std::make_unique<ui::PictureButton>();
        // The picked key keeps its picture under the pointer.
        key->Create(this, {.bounds = {place.left, place.top, place.width, place.height}, .autoSize = true,
                           .list = &BitList1, .overList = &BitList2, .pressedList = &BitList3,
                           .looks = {code, code}, .pressed = code,
                           .hoverWhile = [code] { return !gamelink::ShowsPicked(HotkeyDialog.HotkeyPick, code); }});
        key->Show(Look::Normal);
        key->OnMouseDown = ui::Bind(this, &TForm3::Image321MouseDown);
        key->OnMouseEnter = ui::Bind(this, &TForm3::Image321MouseEnter);
        key->OnMouseLeave = ui::Bind(this, &TForm3::Image321MouseLeave);
        // Stored by code, so CodeOf, ShowKey and FormShow find a key by index; KeyImg owns it.
        KeyImg[static_cast<size_t>(place.code)] = std::move(key);
    }
}

// A linear search over the key set that compares addresses; a control that is no key gives kNoKey.
int TForm3::CodeOf(const ui::Control* key) const {
    for (int code : gamelink::kKeySet)
        if (KeyImg[static_cast<size_t>(code)].get() == key) return code;
    return gamelink::kNoKey;
}

// A code outside the key set or without a built picture is skipped, so a key with no twin changes
// alone.
void TForm3::ShowKey(int code, Look look) {
    for (int c : {code, gamelink::Twin(code)})
        if (gamelink::InKeySet(c) && KeyImg[static_cast<size_t>(c)]) KeyImg[static_cast<size_t>(c)]->Show(look);
}

// Only the twin changes here, since the key under the pointer has already changed its own look.
void TForm3::HoverTwin(ui::Control* key, bool over) {
    const int twin = gamelink::Twin(CodeOf(key));
    if (gamelink::InKeySet(twin) && KeyImg[static_cast<size_t>(twin)]) KeyImg[static_cast<size_t>(twin)]->Hover(over);
}

// ---- the main window's hotkey buttons ----

void TForm1::Image7Click(ui::Control* sender) {
    // The clicked button is found by comparing its address with each entry's member; a sender that
    // matches none opens nothing.
    for (const Target& t : kTargets) {
        if (&(this->*t.button) != sender) continue;
        DialogOpening opening(*Form3);
        Form3->SetEnabled(true);
        Form3->SetCaption(t.title);
        HotkeyDialog.HotkeyTarget = t.target;
        // The dialog opens with the target's current hotkey as the pick, so OK without a click
        // keeps it.
        HotkeyDialog.HotkeyPick = Cfg.*t.hotkey;
        Form3->Show();
        opening.Opened();
        return;
    }
}

// ---- the dialog ----

void TForm3::FormShow(ui::Control*) {
    // Every key gets its look anew, pressed when it shows the pick, which clears what an opening
    // for another hotkey left; this needs BuildKeys to have run, as each picture is used without a
    // check.
    for (int code : gamelink::kKeySet) {
        const bool picked = gamelink::ShowsPicked(HotkeyDialog.HotkeyPick, code);
        KeyImg[static_cast<size_t>(code)]->Show(picked ? Look::Pressed : Look::Normal);
    }
}

void TForm3::Image321MouseEnter(ui::Control* sender) { HoverTwin(sender, true); }
void TForm3::Image321MouseLeave(ui::Control* sender) { HoverTwin(sender, false); }

void TForm3::Image321MouseDown(ui::Control* sender, ui::MouseButton button, int, int) {
    const int code = CodeOf(sender);
    if (code == gamelink::kNoKey) return;
    const int before = HotkeyDialog.HotkeyPick;
    // gamelink::PressKey decides the new pick from the old one, the key and the mouse button; an
    // unchanged pick needs no redraw.
    const int after = gamelink::PressKey(before, code, KeyButtonOf(button));
    if (after == before) return;
    HotkeyDialog.HotkeyPick = after;
    if (after == gamelink::kNoKey) {
        // With the pick taken away, the key and its twin go to the hover look rather than normal.
        ShowKey(code, Look::Over);  // the pointer is on it
        return;
    }
    ShowKey(code, Look::Pressed);
    // Every key that does not show the new pick goes back to normal, which clears the old pick's
    // pictures.
    for (int other : gamelink::kKeySet)
        if (!gamelink::ShowsPicked(after, other)) KeyImg[static_cast<size_t>(other)]->Show(Look::Normal);
}

void TForm3::Image322Click(ui::Control* sender) {
    if (sender == &Image322) {
        // The pick is written into the settings field of the open target and the settings are
        // saved before the dialog closes; a target matching no entry writes nothing.
        for (const Target& t : kTargets)
            if (t.target == HotkeyDialog.HotkeyTarget) Cfg.*t.hotkey = HotkeyDialog.HotkeyPick;
        Form1->filesave();
        DialogOpening::CloseDialog(*this);
        return;
    }
    // Cancel takes the same steps as closing the window, leaving the settings untouched.
    bool canClose = true;
    FormCloseQuery(this, canClose);
}

void TForm3::FormCloseQuery(ui::Control*, bool& canClose) {
    // The picked key and its twin return to normal before the dialog closes; a pick outside the
    // key set is not redrawn.
    if (gamelink::InKeySet(HotkeyDialog.HotkeyPick)) ShowKey(HotkeyDialog.HotkeyPick, Look::Normal);
    DialogOpening::CloseDialog(*this);
    canClose = true;
}

