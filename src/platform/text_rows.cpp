/*
 * Thin wrappers over rich-edit messages. Row queries go through EM_GETLINECOUNT, EM_LINEINDEX and
 * EM_LINELENGTH, which count wrapped rows. Edits select a range and replace it.
 */
#include "platform/text_rows.h"

#include <richedit.h>

namespace ui {

// The control also counts the empty row after a trailing break, which is dropped here:
// "a\r\nb\r\n" gives 2 rather than 3, and an empty box gives 0.
int RowCount(HWND box) {
    const int rows = static_cast<int>(SendMessageA(box, EM_GETLINECOUNT, 0, 0));
    const int lastStart = static_cast<int>(SendMessageA(box, EM_LINEINDEX, rows - 1, 0));
    const int lastLength = static_cast<int>(SendMessageA(box, EM_LINELENGTH, lastStart, 0));
    return lastLength == 0 ? rows - 1 : rows;
}

std::string RowText(HWND box, int index) {
    const int start = static_cast<int>(SendMessageA(box, EM_LINEINDEX, index, 0));
    // An index past the last row gives -1, so the result is empty.
    if (start < 0) return {};
    const int length = static_cast<int>(SendMessageA(box, EM_LINELENGTH, start, 0));
    // EM_GETLINE takes the buffer size in its first word and writes no terminator.
    std::string buffer(static_cast<size_t>(length) + 2, '\0');
    *reinterpret_cast<WORD*>(buffer.data()) = static_cast<WORD>(buffer.size());
    const int got = static_cast<int>(SendMessageA(box, EM_GETLINE, index, reinterpret_cast<LPARAM>(buffer.data())));
    // Only the copied characters stay. The two spare bytes also keep room for the size word when
    // the row is empty.
    buffer.resize(static_cast<size_t>(got));
    while (!buffer.empty() && (buffer.back() == '\r' || buffer.back() == '\n')) buffer.pop_back();
    return buffer;
}

void DeleteLastRow(HWND box) {
    const int rows = RowCount(box);
    if (rows <= 0) return;
    const int start = static_cast<int>(SendMessageA(box, EM_LINEINDEX, rows - 1, 0));
    const int next = static_cast<int>(SendMessageA(box, EM_LINEINDEX, rows, 0));  // -1: to the end
    SendMessageA(box, EM_SETSEL, start, next);
    SendMessageA(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    CaretToEnd(box);
}

void CaretToEnd(HWND box) {
    // Counted as the control counts: a line break is one character there, two in the
    // window text.
    GETTEXTLENGTHEX count{GTL_NUMCHARS, CP_ACP};
    const LONG length = static_cast<LONG>(SendMessageA(box, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&count), 0));
    CHARRANGE end{length, length};
    SendMessageA(box, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
}

void ReplaceSelectionWithLine(HWND box, const std::string& prefix, const std::string& text, const char* lineBreak) {
    std::string line = prefix;
    // find gives npos when there is no NUL, and then the whole text is appended.
    line.append(text, 0, text.find('\0'));
    line += lineBreak;
    SendMessageA(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
}

}  // namespace ui
