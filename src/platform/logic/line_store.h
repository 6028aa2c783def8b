#pragma once
// The lines of a line box (the chat view, the overlay's boxes): coloured lines of 8-bit
// text, wrapped into rows for a width, counted and addressed by displayed row. Every
// per-line operation is constant time, whatever the number of lines held: adding at the
// end, counting rows, deleting the top or the bottom row. Finding a row's line is a
// binary search; only a new width or font wraps everything again.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace ui {

// Pixel widths of the 256 characters of the box's font and the width rows wrap at.
struct WrapMetrics {
    std::array<int, 256> charWidth{};
    int width = 0;  // 0 or less: no wrapping
};

// Start offsets of the rows of `text` after the first, as a rich text box wraps: a row
// breaks after the last blank that fits, blanks at a row's end may run past the edge,
// and a word wider than the row breaks between characters.
std::vector<uint32_t> WrapRows(const std::string& text, const WrapMetrics& metrics);

class LineStore {
public:
    void SetMetrics(const WrapMetrics& metrics);  // wraps every line again

    // Adds one line in `color`; line breaks in the text (CR, LF, CR LF) start new
    // lines, and a NUL ends the text, as a text box shows it.
    void Add(const std::string& text, uint32_t color);
    void Clear();

    int RowCount() const { return static_cast<int>(nextRow_ - firstRow_); }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    std::string RowText(int row) const;  // without a line break; empty out of range
    uint32_t RowColor(int row) const;    // 0 out of range
    // The line a row belongs to and the row's start and end in it (for drawing).
    struct RowRef {
        const std::string* text = nullptr;
        uint32_t color = 0;
        uint32_t begin = 0, end = 0;
    };
    RowRef Row(int row) const;

    void DeleteFirstRow();  // the rest of a wrapped line stays, one row shorter
    void DeleteLastRow();   // the bottom row; a wrapped line keeps its upper rows

    // All lines, each followed by CR LF.
    std::string Text() const;
    // Bytes held by the lines (text and row starts), for the memory figures.
    size_t HeldBytes() const;

private:
    struct Line {
        std::string text;
        std::vector<uint32_t> breaks;  // starts of rows 2, 3, ...
        uint32_t color = 0;
        int64_t firstRow = 0;          // absolute number of its first row
        int rows() const { return 1 + static_cast<int>(breaks.size()); }
    };
    void AddOne(std::string text, uint32_t color);
    size_t LineOfRow(int64_t absoluteRow) const;

    std::deque<Line> lines_;
    WrapMetrics metrics_;
    int64_t firstRow_ = 0;  // absolute number of the top row
    int64_t nextRow_ = 0;   // absolute number the next row gets
};

}  // namespace ui
