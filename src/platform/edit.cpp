#include "platform/edit.h"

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
    DWORD style = WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | (a.readOnly ? ES_READONLY : 0);
    CreateWindowFor(parent, "EDIT", style, a.border ? WS_EX_CLIENTEDGE : 0, a.bounds, a.text.c_str());
    // The log buffer grows for the whole run: lift the edit control's default limit.
    SendMessageA(hwnd_, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
}

void Memo::AddLine(const std::string& line) {
    const int length = GetWindowTextLengthA(hwnd_);
    SendMessageA(hwnd_, EM_SETSEL, length, length);
    const std::string text = line + "\r\n";
    SendMessageA(hwnd_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void Memo::Clear() { SetWindowTextA(hwnd_, ""); }

void Memo::HandleCommand(WORD code) {
    if (code == EN_CHANGE && OnChange) OnChange(this);
}

}  // namespace ui
