/*
 * LogBuffer keeps all its text in one string, appending each line followed by CR LF. It can drop a
 * last line that repeats the one before it. Its window answers WM_GETTEXTLENGTH and WM_GETTEXT
 * straight from that string.
 */
#include "platform/log_buffer.h"

#include <algorithm>
#include <string_view>

namespace ui {

void LogBuffer::Create(Control* parent, const Bounds& bounds) {
    CreateWindowFor(parent, RegisterOwnClass("PalaverixLogBuffer", 0), 0, 0, bounds);
}

void LogBuffer::AddLine(const std::string& line) {
    // When the line holds no NUL, find returns npos and the whole line is appended.
    text_.append(line, 0, line.find('\0'));
    text_ += "\r\n";
}

void LogBuffer::DropRepeatedLastLine() {
    // Lines end with CR LF: the last line lies between the last two line ends.
    const std::string_view text = text_;
    // Fewer than 4 bytes cannot hold two line ends, so there is no pair of lines to compare.
    if (text.size() < 4) return;
    const size_t lastEnd = text.size() - 2;
    // Example: "a\r\na\r\n" gives lastEnd 4 and lastStart 1, so prevBegin is 0. Both lines are
    // "a", and the text is cut to "a\r\n".
    const size_t lastStart = text.rfind("\r\n", lastEnd - 1);
    if (lastStart == std::string_view::npos) return;  // a single line
    const size_t prevStart = lastStart == 0 ? std::string_view::npos : text.rfind("\r\n", lastStart - 1);
    const size_t prevBegin = prevStart == std::string_view::npos ? 0 : prevStart + 2;
    const std::string_view last = text.substr(lastStart + 2, lastEnd - lastStart - 2);
    const std::string_view previous = text.substr(prevBegin, lastStart - prevBegin);
    // The cut keeps the previous line's CR LF.
    if (last == previous) text_.resize(lastStart + 2);
}

bool LogBuffer::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case WM_GETTEXTLENGTH:
        result = static_cast<LRESULT>(text_.size());
        return true;
    case WM_GETTEXT:
        result = CopyTextOut(text_, wParam, lParam);
        return true;
    default:
        return Control::HandleMessage(msg, wParam, lParam, result);
    }
}

}  // namespace ui
