// The selection of a line store: places from pixels, words, the selected text and the
// selected part of a row.
#include <algorithm>

#include "platform/logic/line_store.h"

namespace ui {

namespace {

// Word motion and double clicks group a run of characters of one kind.
enum class CharKind { Blank, Word, Punctuation };

// 8-bit text in the system code page: every byte above 127 but the no-break space is
// taken for a letter (the Cyrillic and Latin letters of the code pages lie there).
CharKind KindOf(char ch) {
    // Unsigned, so bytes above 127 compare as 128 to 255 and not as negative values.
    const auto c = static_cast<unsigned char>(ch);
    if (c == ' ' || c == '\t' || c == 0xA0) return CharKind::Blank;
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80)
        return CharKind::Word;
    return CharKind::Punctuation;
}

}  // namespace

// Lines above the first held one go to Start(), lines at or past EndLine() go to End(), and an
// offset past its line's length is cut to that length, e.g. offset 7 in "abc" becomes 3.
TextPos LineStore::Settle(TextPos pos) const {
    if (pos.line < firstLine_) return Start();
    if (pos.line >= EndLine()) return End();
    const std::string& text = lines_[static_cast<size_t>(pos.line - firstLine_)].text;
    pos.offset = std::min(pos.offset, static_cast<uint32_t>(text.size()));
    return pos;
}

void LineStore::SettleSelection() {
    anchor_ = Settle(anchor_);
    active_ = Settle(active_);
}

void LineStore::Select(TextPos anchor, TextPos active) {
    anchor_ = Settle(anchor);
    active_ = Settle(active);
}

// Sums character widths from the row's start; at 8 pixels a character and x = 13, nearest gives
// begin + 2 (13 is not below 8 + 4) and not-nearest gives begin + 1 (13 < 16); an x past the row's
// width gives row.end.
uint32_t LineStore::OffsetAt(const RowRef& row, int x, bool nearest) const {
    int left = 0;
    for (uint32_t i = row.begin; i < row.end; ++i) {
        const int w = metrics_.charWidth[static_cast<unsigned char>((*row.text)[i])];
        // Nearest: the boundary closer to x; otherwise the character x lies on.
        if (x < left + (nearest ? w / 2 : w)) return i;
        left += w;
    }
    return row.end;
}

TextPos LineStore::PosAt(int row, int x) const {
    if (row < 0) return Start();
    if (row >= RowCount()) return End();
    const RowRef r = Row(row);
    return {r.line, OffsetAt(r, x, true)};
}

std::pair<TextPos, TextPos> LineStore::WordAt(int row, int x) const {
    if (row < 0 || row >= RowCount()) {
        const TextPos at = PosAt(row, x);
        return {at, at};
    }
    const RowRef r = Row(row);
    const std::string& text = *r.text;
    if (text.empty()) return {TextPos{r.line, 0}, TextPos{r.line, 0}};
    // Right of a line's end, the last character of the row is the one meant.
    uint32_t at = OffsetAt(r, x, false);
    // A click past the row's text takes the row's last character; an empty row keeps its begin.
    if (at >= r.end) at = r.end > r.begin ? r.end - 1 : r.begin;
    // Keeps text[at] inside the line.
    at = std::min(at, static_cast<uint32_t>(text.size() - 1));
    const CharKind kind = KindOf(text[at]);
    uint32_t begin = at, end = at + 1;
    while (begin > 0 && KindOf(text[begin - 1]) == kind) --begin;
    while (end < text.size() && KindOf(text[end]) == kind) ++end;
    // A word or punctuation run takes the blanks after it, e.g. over 'a' in "ab  cd" the range is
    // [0, 4); a blank run takes nothing more.
    if (kind != CharKind::Blank)
        while (end < text.size() && KindOf(text[end]) == CharKind::Blank) ++end;
    return {TextPos{r.line, begin}, TextPos{r.line, end}};
}

std::pair<TextPos, TextPos> LineStore::LineAt(int row) const {
    if (row < 0 || row >= RowCount()) {
        const TextPos at = PosAt(row, 0);
        return {at, at};
    }
    const int64_t line = Row(row).line;
    // Settle turns the line after the last into End(), so the last line's range still ends on held
    // text.
    return {TextPos{line, 0}, Settle(TextPos{line + 1, 0})};
}

int LineStore::RowOf(TextPos pos, bool atRowEnd) const {
    pos = Settle(pos);
    if (pos.line >= EndLine()) return RowCount();
    const Line& line = lines_[static_cast<size_t>(pos.line - firstLine_)];
    // Rows of the line that start at or before the place.
    auto k = std::upper_bound(line.breaks.begin(), line.breaks.end(), pos.offset) - line.breaks.begin();
    if (atRowEnd && k > 0 && line.breaks[static_cast<size_t>(k - 1)] == pos.offset) --k;
    return static_cast<int>(line.firstRow + k - firstRow_);
}

int LineStore::XOf(TextPos pos, bool atRowEnd) const {
    pos = Settle(pos);
    // For End(), RowOf gives RowCount(), Row returns a RowRef with no text and the width is 0.
    const RowRef r = Row(RowOf(pos, atRowEnd));
    return r.text ? TextWidth(*r.text, r.begin, pos.offset) : 0;
}

TextPos LineStore::CharBefore(TextPos pos) const {
    pos = Settle(pos);
    if (pos.offset > 0) return {pos.line, pos.offset - 1};
    // At the start of the first held line there is nothing before, so the place stays.
    if (pos.line == firstLine_) return pos;
    const int64_t above = pos.line - 1;
    // At a line's start the step goes over the line break to the end of the line above.
    return {above, static_cast<uint32_t>(lines_[static_cast<size_t>(above - firstLine_)].text.size())};
}

TextPos LineStore::CharAfter(TextPos pos) const {
    pos = Settle(pos);
    if (pos.line >= EndLine()) return pos;
    if (pos.offset < lines_[static_cast<size_t>(pos.line - firstLine_)].text.size()) return {pos.line, pos.offset + 1};
    // Past a line's last character the step goes over the break; after the last line that is
    // End().
    return {pos.line + 1, 0};
}

TextPos LineStore::WordStartBefore(TextPos pos) const {
    pos = Settle(pos);
    // At a line's start only the line break is stepped over.
    if (pos.offset == 0) return CharBefore(pos);
    const std::string& text = lines_[static_cast<size_t>(pos.line - firstLine_)].text;
    uint32_t i = pos.offset;
    while (i > 0 && KindOf(text[i - 1]) == CharKind::Blank) --i;
    if (i > 0) {
        const CharKind kind = KindOf(text[i - 1]);
        while (i > 0 && KindOf(text[i - 1]) == kind) --i;
    }
    return {pos.line, i};
}

TextPos LineStore::WordStartAfter(TextPos pos) const {
    pos = Settle(pos);
    if (pos.line >= EndLine()) return pos;
    const std::string& text = lines_[static_cast<size_t>(pos.line - firstLine_)].text;
    uint32_t i = pos.offset;
    // At a line's end the next word starts on the next line.
    if (i >= text.size()) return {pos.line + 1, 0};
    const CharKind kind = KindOf(text[i]);
    // A blank run is not skipped as a word, only as the blanks after one: from 0 in "foo  bar" the
    // result is 5.
    if (kind != CharKind::Blank)
        while (i < text.size() && KindOf(text[i]) == kind) ++i;
    while (i < text.size() && KindOf(text[i]) == CharKind::Blank) ++i;
    return {pos.line, i};
}

std::string LineStore::SelectedText() const {
    const TextPos from = std::min(anchor_, active_);
    const TextPos to = std::max(anchor_, active_);
    std::string text;
    // The line < EndLine() test stops at End(), whose line holds no text.
    for (int64_t line = from.line; line <= to.line && line < EndLine(); ++line) {
        const std::string& whole = lines_[static_cast<size_t>(line - firstLine_)].text;
        const size_t begin = line == from.line ? from.offset : 0;
        const size_t end = line == to.line ? to.offset : whole.size();
        // The length is never negative: begin beyond end appends nothing.
        text.append(whole, begin, end - std::min(begin, end));
        // Every line but the last one taken ends with CR LF, so a selection that reaches End()
        // ends with a line break.
        if (line < to.line) text += "\r\n";
    }
    return text;
}

LineStore::RowSelection LineStore::SelectedInRow(int row) const {
    if (!HasSelection() || row < 0 || row >= RowCount()) return {};
    const TextPos from = std::min(anchor_, active_);
    const TextPos to = std::max(anchor_, active_);
    const RowRef r = Row(row);
    if (from.line > r.line || to.line < r.line) return {};
    // A selection that starts or ends in another row of the same line is clamped to this row's
    // range.
    const uint32_t begin = from.line < r.line ? r.begin : std::clamp(from.offset, r.begin, r.end);
    const uint32_t end = to.line > r.line ? r.end : std::clamp(to.offset, r.begin, r.end);
    // The break is selected when the selection goes on into the next line and starts
    // at or before it.
    const bool lineBreak = r.lastOfLine && to.line > r.line;
    // End is kept at or above begin, so the range never runs backwards.
    return {begin, std::max(begin, end), lineBreak};
}

}  // namespace ui
