#include "platform/rich_edit.h"

#include <richedit.h>

#include "platform/text_rows.h"

namespace ui {

void RichEdit::Create(Control* parent, const RichEditArgs& a) {
    static HMODULE library = LoadLibraryA("riched20.dll");
    (void)library;
    DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | (a.visible ? WS_VISIBLE : 0) |
                  (a.readOnly ? ES_READONLY : 0) | (a.vScroll ? WS_VSCROLL : 0);
    CreateWindowFor(parent, RICHEDIT_CLASSA, style, 0, a.bounds);
    // Chat view and overlay keep every line of a long run: lift the default limit.
    SendMessageA(hwnd_, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    SendMessageA(hwnd_, EM_SETEVENTMASK, 0, ENM_CHANGE);
}

void RichEdit::AddLine(const std::string& line) {
    CaretToEnd(hwnd_);
    CHARFORMAT2A format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_COLOR;
    format.crTextColor = nextColor_;
    SendMessageA(hwnd_, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    // A text that does not end with a line break (a layout text such as one blank)
    // keeps its last line: the new one starts on a line of its own.
    const int rows = static_cast<int>(SendMessageA(hwnd_, EM_GETLINECOUNT, 0, 0));
    const bool lastLineOpen = RowCount(hwnd_) == rows;
    ReplaceSelectionWithLine(hwnd_, lastLineOpen ? "\r" : "", line, "\r");
}

int RichEdit::LineCount() const { return RowCount(hwnd_); }

void RichEdit::DeleteFirstLine() {
    if (LineCount() <= 0) return;
    int next = static_cast<int>(SendMessageA(hwnd_, EM_LINEINDEX, 1, 0));
    if (next < 0) next = GetWindowTextLengthA(hwnd_);
    CHARRANGE range{0, next};
    SendMessageA(hwnd_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    SendMessageA(hwnd_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    CaretToEnd(hwnd_);
}

std::string RichEdit::Line(int index) const { return RowText(hwnd_, index); }

void RichEdit::Clear() { SetWindowTextA(hwnd_, ""); }

void RichEdit::SetText(const std::string& text) {
    if (Text() != text) SetWindowTextA(hwnd_, text.c_str());
}

void RichEdit::ScrollToCaret() { SendMessageA(hwnd_, EM_SCROLLCARET, 0, 0); }

void RichEdit::SetBackground(COLORREF color) {
    SendMessageA(hwnd_, EM_SETBKGNDCOLOR, 0, color);
    color_ = color;
}

void RichEdit::HandleCommand(WORD code) {
    if (code == EN_CHANGE && OnChange) OnChange(this);
}

}  // namespace ui
