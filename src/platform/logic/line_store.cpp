#include "platform/logic/line_store.h"

#include <algorithm>

namespace ui {

std::vector<uint32_t> WrapRows(const std::string& text, const WrapMetrics& m) {
    std::vector<uint32_t> breaks;
    if (m.width <= 0) return breaks;
    const size_t n = text.size();
    size_t start = 0;
    while (start < n) {
        int x = 0;
        size_t i = start;
        size_t afterBlank = start;  // where the row may break, after its last blank
        bool broke = false;
        while (i < n) {
            const auto c = static_cast<unsigned char>(text[i]);
            const int w = m.charWidth[c];
            if (c == ' ') {  // blanks hang past the edge rather than start a row
                x += w;
                afterBlank = ++i;
                continue;
            }
            if (x + w > m.width && i > start) {
                if (afterBlank > start) i = afterBlank;
                broke = true;
                break;
            }
            x += w;
            ++i;
        }
        if (!broke) break;
        breaks.push_back(static_cast<uint32_t>(i));
        start = i;
    }
    return breaks;
}

void LineStore::SetMetrics(const WrapMetrics& metrics) {
    metrics_ = metrics;
    nextRow_ = firstRow_;
    for (Line& line : lines_) {
        line.breaks = WrapRows(line.text, metrics_);
        line.firstRow = nextRow_;
        nextRow_ += line.rows();
    }
}

void LineStore::Add(const std::string& text, uint32_t color) {
    // Without a selection the caret follows the text's end, as it does in a text box
    // that lines are appended to; a selection stays on its text.
    const bool follow = !HasSelection();
    const std::string shown = text.substr(0, text.find('\0'));
    size_t start = 0;
    while (true) {
        const size_t end = shown.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            AddOne(shown.substr(start), color);
            break;
        }
        AddOne(shown.substr(start, end - start), color);
        start = end + ((shown[end] == '\r' && end + 1 < shown.size() && shown[end + 1] == '\n') ? 2 : 1);
        if (start >= shown.size()) break;  // a break at the end starts no further line
    }
    if (follow) anchor_ = active_ = End();
}

void LineStore::AddOne(std::string text, uint32_t color) {
    Line line;
    line.breaks = WrapRows(text, metrics_);
    line.text = std::move(text);
    line.text.shrink_to_fit();
    line.color = color;
    line.firstRow = nextRow_;
    nextRow_ += line.rows();
    lines_.push_back(std::move(line));
}

void LineStore::Clear() {
    firstLine_ = EndLine();
    lines_.clear();
    firstRow_ = nextRow_;
    anchor_ = active_ = End();
}

size_t LineStore::LineOfRow(int64_t absoluteRow) const {
    // The last line whose first row is at or above the row.
    auto it = std::upper_bound(lines_.begin(), lines_.end(), absoluteRow,
                               [](int64_t row, const Line& line) { return row < line.firstRow; });
    return static_cast<size_t>(it - lines_.begin()) - 1;
}

LineStore::RowRef LineStore::Row(int row) const {
    if (row < 0 || row >= RowCount()) return {};
    const int64_t absolute = firstRow_ + row;
    const size_t index = LineOfRow(absolute);
    const Line& line = lines_[index];
    const size_t k = static_cast<size_t>(absolute - line.firstRow);
    const bool last = k == line.breaks.size();
    const uint32_t begin = k == 0 ? 0 : line.breaks[k - 1];
    const uint32_t end = last ? static_cast<uint32_t>(line.text.size()) : line.breaks[k];
    return {&line.text, line.color, begin, end, firstLine_ + static_cast<int64_t>(index), last};
}

std::string LineStore::RowText(int row) const {
    const RowRef r = Row(row);
    return r.text ? r.text->substr(r.begin, r.end - r.begin) : std::string();
}

uint32_t LineStore::RowColor(int row) const { return Row(row).color; }

void LineStore::DeleteFirstRow() {
    if (lines_.empty()) return;
    Line& first = lines_.front();
    if (first.breaks.empty()) {
        lines_.pop_front();
        ++firstLine_;
    } else {
        // The rows below keep their starts: wrapping goes from a row's start onwards.
        const uint32_t cut = first.breaks.front();
        first.text.erase(0, cut);
        first.breaks.erase(first.breaks.begin());
        for (uint32_t& b : first.breaks) b -= cut;
        ++first.firstRow;
        for (TextPos* p : {&anchor_, &active_})
            if (p->line == firstLine_) p->offset = p->offset > cut ? p->offset - cut : 0;
    }
    ++firstRow_;
    SettleSelection();
}

void LineStore::DeleteLastRow() {
    if (lines_.empty()) return;
    Line& last = lines_.back();
    if (last.breaks.empty()) {
        lines_.pop_back();
        --nextRow_;
    } else {
        // The shortened line wraps again: the character that pushed an upper row's end
        // down may have gone with the bottom row, and then the line has fewer rows.
        last.text.resize(last.breaks.back());
        last.breaks = WrapRows(last.text, metrics_);
        nextRow_ = last.firstRow + last.rows();
    }
    SettleSelection();
}

std::string LineStore::Text() const {
    std::string text;
    for (const Line& line : lines_) {
        text += line.text;
        text += "\r\n";
    }
    return text;
}

int LineStore::TextWidth(const std::string& text, uint32_t begin, uint32_t end) const {
    int width = 0;
    for (uint32_t i = begin; i < end && i < text.size(); ++i) width += metrics_.charWidth[static_cast<unsigned char>(text[i])];
    return width;
}

size_t LineStore::HeldBytes() const {
    size_t bytes = 0;
    for (const Line& line : lines_)
        bytes += sizeof(Line) + line.text.capacity() + line.breaks.capacity() * sizeof(uint32_t);
    return bytes;
}

}  // namespace ui
