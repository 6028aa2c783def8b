// The skinned text fields and the focus reset. The fields never show a caret or a
// selection: the insertion point stays at the end, the field being edited shows its
// text in light blue, and the empty message box shows a placeholder. The focus reset
// parks the keyboard focus on the invisible sink whenever the window loses activation
// or the background is pressed.
#include "app/form1.h"

namespace {
ui::SkinnedField& FieldOf(ui::Control* sender) { return static_cast<ui::SkinnedField&>(*sender); }
}  // namespace

void TForm1::FocusReset(bool deactivating) {
    for (ui::SkinnedField* field : {&Edit2, &Edit3, &Edit0}) field->ShowNormal();
    ListBox1.SetItemIndex(-1);
    ListBox2.SetItemIndex(-1);
    ListButtonLooks(false);  // with no friend selected the list buttons act on nothing
    MakeUnseenControls();    // the sink, when the reset comes before the first paint
    // The field that had the focus runs its leaving steps as it loses it: now, or while
    // the window is being deactivated, when the system takes the focus away anyway.
    SetActiveControl(&Ed0, deactivating);
}

void TForm1::LastFocus(UINT, WPARAM wParam, LPARAM) {
    // 0: deactivated and not minimised. Minimising keeps the fields as they are.
    if (wParam == 0) FocusReset(/*deactivating=*/true);
}

bool TForm1::WndProc(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) FocusReset();
    if (msg == WM_ACTIVATE) LastFocus(msg, wParam, lParam);
    return ui::Form::HandleMessage(msg, wParam, lParam, result);
}

bool TForm1::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return WndProc(msg, wParam, lParam, result);
}

void TForm1::ImBgMouseDown(ui::Control*, ui::MouseButton, int, int) {
    // The background covers the whole client area: a press on it, of any button, is a
    // left press on the window itself.
    LRESULT ignored = 0;
    WndProc(WM_LBUTTONDOWN, 0, 0, ignored);
}

void TForm1::Edit2Enter(ui::Control* sender) { FieldOf(sender).Enter(); }
void TForm1::Edit2Exit(ui::Control* sender) { FieldOf(sender).Leave(); }

// Key down runs before the key acts, key up after it: typing always adds at the end and
// no key or drag leaves a selection or an insertion point elsewhere.
void TForm1::Edit2KeyDown(ui::Control* sender, WORD&) { FieldOf(sender).KeepInsertionAtEnd(); }
void TForm1::Edit2KeyUp(ui::Control* sender, WORD&) { FieldOf(sender).KeepInsertionAtEnd(); }
void TForm1::Edit2MouseMove(ui::Control* sender, int, int) { FieldOf(sender).KeepInsertionAtEnd(); }
void TForm1::Edit2MouseDown(ui::Control* sender, ui::MouseButton, int, int) { sender->HideCaret(); }

void TForm1::Memo1MouseDown(ui::Control*, ui::MouseButton, int, int) { Memo1.HideCaret(); }
void TForm1::Memo1KeyDown(ui::Control*, WORD&) { Memo1.HideCaret(); }
void TForm1::Memo1KeyUp(ui::Control*, WORD&) { Memo1.HideCaret(); }
// The wheel event stays unhandled, so the view still scrolls.
void TForm1::Memo1MouseWheelDown(ui::Control*) { Memo1.HideCaret(); }
void TForm1::Memo1MouseWheelUp(ui::Control*) { Memo1.HideCaret(); }

void TForm1::Memo1KeyPress(ui::Control*, char& key) {
    key = 0;  // nothing typed reaches the chat view
    Memo1.HideCaret();
}

void TForm1::Memo1Change(ui::Control*) {
    // A new line leaves the caret at the end: bring the newest line into view.
    SendMessageA(Memo1.Handle(), EM_SCROLLCARET, 0, 0);
}
