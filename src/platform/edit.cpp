#include "platform/edit.h"

#include <richedit.h>

#include "platform/text_rows.h"

namespace ui {

void Edit::Create(Control* parent, const EditArgs& a) {
    DWORD style = WS_VISIBLE | ES_AUTOHSCROLL | (a.readOnly ? ES_READONLY : 0);
    CreateWindowFor(parent, "EDIT", style, a.border ? WS_EX_CLIENTEDGE : 0, a.bounds, a.text.c_str());
    if (a.maxLength > 0) SetMaxLength(a.maxLength);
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

void Memo::Create(Control* parent, const EditArgs& a) {
    static HMODULE library = LoadLibraryA("riched20.dll");
    (void)library;
    DWORD style = WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | (a.readOnly ? ES_READONLY : 0);
    CreateWindowFor(parent, RICHEDIT_CLASSA, style, a.border ? WS_EX_CLIENTEDGE : 0, a.bounds);
    // Plain text can only be chosen while the control is empty.
    SendMessageA(hwnd_, EM_SETTEXTMODE, TM_PLAINTEXT | TM_MULTILEVELUNDO | TM_MULTICODEPAGE, 0);
    // The log buffer grows for the whole run: lift the control's default limit.
    SendMessageA(hwnd_, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    SendMessageA(hwnd_, EM_SETEVENTMASK, 0, ENM_CHANGE);
    if (!a.text.empty()) SetWindowTextA(hwnd_, a.text.c_str());
}

void Memo::AddLine(const std::string& line) {
    CaretToEnd(hwnd_);
    ReplaceSelectionWithLine(hwnd_, "", line, "\r\n");
}

void Memo::Clear() { SetWindowTextA(hwnd_, ""); }

void Memo::HandleCommand(WORD code) {
    if (code == EN_CHANGE && OnChange) OnChange(this);
}

}  // namespace ui
