#include "platform/edit.h"

#include <richedit.h>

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
    // The caret after the last character, counted as the control counts (a line break
    // is one character there, two in the window text).
    GETTEXTLENGTHEX count{GTL_NUMCHARS, CP_ACP};
    const LONG length = static_cast<LONG>(SendMessageA(hwnd_, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&count), 0));
    CHARRANGE end{length, length};
    SendMessageA(hwnd_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    // The control holds no NUL: a line ends at its first one, and its break still follows.
    std::string text(line, 0, line.find('\0'));
    text += "\r\n";
    SendMessageA(hwnd_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void Memo::Clear() { SetWindowTextA(hwnd_, ""); }

void Memo::HandleCommand(WORD code) {
    if (code == EN_CHANGE && OnChange) OnChange(this);
}

}  // namespace ui
