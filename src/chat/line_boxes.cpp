/*
 * Reads and trims multi-line edit boxes row by row through edit-control messages, so every caller
 * sees rows as the box wraps them. RowCount sets the row range that DeleteLastRow works within,
 * and it skips the empty row that follows a final line break.
 */
#include "chat/line_boxes.h"

namespace chat {

int RowCount(HWND box) {
    const int rows = static_cast<int>(SendMessageA(box, EM_GETLINECOUNT, 0, 0));
    const int lastStart = static_cast<int>(SendMessageA(box, EM_LINEINDEX, rows - 1, 0));
    const int lastLength = static_cast<int>(SendMessageA(box, EM_LINELENGTH, lastStart, 0));
    // A text ending in a line break reports one more line, an empty one: "a\r\nb\r\n" gives 3
    // lines with the last of length 0, so 2 rows; an empty box gives 0.
    return lastLength == 0 ? rows - 1 : rows;
}

std::string RowText(HWND box, int index) {
    const int start = static_cast<int>(SendMessageA(box, EM_LINEINDEX, index, 0));
    // EM_LINEINDEX gives -1 for a row past the last, so such an index yields an empty text.
    if (start < 0) return {};
    const int length = static_cast<int>(SendMessageA(box, EM_LINELENGTH, start, 0));
    // EM_GETLINE takes the buffer size in its first word and writes no terminator.
    std::string buffer(static_cast<size_t>(length) + 2, '\0');
    *reinterpret_cast<WORD*>(buffer.data()) = static_cast<WORD>(buffer.size());
    const int got = static_cast<int>(SendMessageA(box, EM_GETLINE, index, reinterpret_cast<LPARAM>(buffer.data())));
    // `got` is the count of characters copied, so the unused zero tail goes and a count of 0
    // leaves an empty string.
    buffer.resize(static_cast<size_t>(got));
    while (!buffer.empty() && (buffer.back() == '\r' || buffer.back() == '\n')) buffer.pop_back();
    return buffer;
}

void DeleteLastRow(HWND box) {
    const int rows = RowCount(box);
    if (rows <= 0) return;
    const int start = static_cast<int>(SendMessageA(box, EM_LINEINDEX, rows - 1, 0));
    const int next = static_cast<int>(SendMessageA(box, EM_LINEINDEX, rows, 0));  // -1: to the end
    // Selecting from the bottom row's start to the start of the row after it and replacing that
    // with nothing removes the row together with its break.
    SendMessageA(box, EM_SETSEL, start, next);
    SendMessageA(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    // Leaves the caret, with nothing selected, after the last remaining character.
    const int end = GetWindowTextLengthA(box);
    SendMessageA(box, EM_SETSEL, end, end);
}

}  // namespace chat
