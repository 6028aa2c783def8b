// The skinned text fields and the focus reset. The fields never show a caret or a
// selection: the insertion point stays at the end, the field being edited shows its
// text in light blue, and the empty message box shows a placeholder. The focus reset
// parks the keyboard focus on the invisible sink whenever the window loses activation
// or the background is pressed.
#include "app/form1.h"
#include "app/logic/skin.h"

using skin::kMessagePlaceholder;

namespace {
// The look shared by every state: 3 px inner margins, no caret.
void Restyle(ui::Edit& field, COLORREF textColor) {
    field.SetFontColor(textColor);
    field.SetMargins(3, 3);
    HideCaret(field.Handle());
}
}  // namespace

bool TForm1::PlaceholderShown() const {
    return Edit4.Text() == kMessagePlaceholder && Edit4.FontColor() == skin::kHintText;
}

void TForm1::FocusReset(bool deactivating) {
    for (ui::Edit* field : {&Edit2, &Edit3, &Edit0}) Restyle(*field, skin::kFieldText);
    ListBox1.SetItemIndex(-1);
    ListBox2.SetItemIndex(-1);
    ListButtonLooks(false);  // with no friend selected the list buttons act on nothing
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

void TForm1::Edit2Enter(ui::Control* sender) {
    auto& field = static_cast<ui::Edit&>(*sender);
    Restyle(field, skin::kFocusedText);
    if (&field == &Edit4 && Edit4.Text() == kMessagePlaceholder) Edit4.SetText("");
}

void TForm1::Edit2Exit(ui::Control* sender) {
    auto& field = static_cast<ui::Edit&>(*sender);
    Restyle(field, skin::kFieldText);
    if (&field == &Edit4 && Edit4.Text().empty()) {
        Edit4.SetText(kMessagePlaceholder);
        Edit4.SetFontColor(skin::kHintText);
    }
}

void TForm1::Edit2KeyDown(ui::Control* sender, WORD&) { InsertionPointToEnd(sender); }
void TForm1::Edit2KeyUp(ui::Control* sender, WORD&) { InsertionPointToEnd(sender); }
void TForm1::Edit2MouseMove(ui::Control* sender, int, int) { InsertionPointToEnd(sender); }
void TForm1::Edit2MouseDown(ui::Control* sender, ui::MouseButton, int, int) { HideCaret(sender->Handle()); }

void TForm1::InsertionPointToEnd(ui::Control* sender) {
    // Key down runs before the key acts, key up after it: typing always adds at the end
    // and no key or drag leaves a selection or an insertion point elsewhere.
    static_cast<ui::Edit*>(sender)->CaretToEnd();
    HideCaret(sender->Handle());
}

void TForm1::Memo1MouseDown(ui::Control*, ui::MouseButton, int, int) { HideCaret(Memo1.Handle()); }
void TForm1::Memo1KeyDown(ui::Control*, WORD&) { HideCaret(Memo1.Handle()); }
void TForm1::Memo1KeyUp(ui::Control*, WORD&) { HideCaret(Memo1.Handle()); }
// The wheel event stays unhandled, so the view still scrolls.
void TForm1::Memo1MouseWheelDown(ui::Control*) { HideCaret(Memo1.Handle()); }
void TForm1::Memo1MouseWheelUp(ui::Control*) { HideCaret(Memo1.Handle()); }

void TForm1::Memo1KeyPress(ui::Control*, char& key) {
    key = 0;  // nothing typed reaches the chat view
    HideCaret(Memo1.Handle());
}

void TForm1::Memo1Change(ui::Control*) {
    // A new line leaves the caret at the end: bring the newest line into view.
    SendMessageA(Memo1.Handle(), EM_SCROLLCARET, 0, 0);
}
