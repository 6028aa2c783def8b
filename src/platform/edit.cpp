/*
 * Wraps a single-line system EDIT control. Create builds the subclassed window and applies the
 * options, HandleMessage can keep left-button drags from the field, and HandleCommand turns the
 * parent's EN_CHANGE notice into OnChange.
 */
#include "platform/edit.h"

namespace ui {

void Edit::Create(Control* parent, const EditArgs& a) {
    DWORD style = WS_VISIBLE | ES_AUTOHSCROLL | (a.readOnly ? ES_READONLY : 0);
    CreateWindowFor(parent, "EDIT", style, a.border ? WS_EX_CLIENTEDGE : 0, a.bounds, a.text.c_str());
    if (a.maxLength > 0) SetMaxLength(a.maxLength);
    dragSelects_ = a.dragSelects;
}

bool Edit::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // With dragSelects off, a move with the left button held goes only to MouseMoved, never to the
    // field, so no selection grows while hover and OnMouseMove still run.
    if (msg == WM_MOUSEMOVE && !dragSelects_ && (wParam & MK_LBUTTON)) {
        MouseMoved(lParam);
        result = 0;
        return true;
    }
    return Control::HandleMessage(msg, wParam, lParam, result);
}

void Edit::SetMargins(int left, int right) {
    SendMessageA(hwnd_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, right));
}

void Edit::SetReadOnly(bool readOnly) { SendMessageA(hwnd_, EM_SETREADONLY, readOnly, 0); }

void Edit::SetMaxLength(int maxLength) { SendMessageA(hwnd_, EM_SETLIMITTEXT, maxLength, 0); }

void Edit::CaretToEnd() {
    const int length = GetWindowTextLengthA(hwnd_);
    SendMessageA(hwnd_, EM_SETSEL, length, length);
}

void Edit::HandleCommand(WORD code) {
    if (code == EN_CHANGE && OnChange) OnChange(this);
}

}  // namespace ui
