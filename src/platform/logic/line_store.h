#pragma once
// The lines of a line box (the chat view, the overlay's boxes): coloured lines of 8-bit
// text, wrapped into rows for a width, counted and addressed by displayed row. Every
// per-line operation is constant time, whatever the number of lines held: adding at the
// end, counting rows, deleting the top or the bottom row. Finding a row's line is a
// binary search; only a new width or font wraps everything again.
//
// The store also keeps a selection, as places in the text rather than in rows: a new
// line or a new width leaves it on the same text, and deleted rows take away only the
// part that lay in them, so it never points at freed text.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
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

// A place between two characters: the line, numbered from the first line ever added (so
// adding and trimming do not move it), and the byte offset in that line. The line after
// the last, offset 0, is the end of the text, behind the last line's break.
struct TextPos {
    int64_t line = 0;
    uint32_t offset = 0;
    auto operator<=>(const TextPos&) const = default;
};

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
        int64_t line = 0;
        bool lastOfLine = false;  // the row ends where its line ends
    };
    RowRef Row(int row) const;

    void DeleteFirstRow();  // the rest of a wrapped line stays, one row shorter
    // The bottom row; a wrapped line keeps the text of its upper rows, wrapped again
    // (a row may join the one above when what pushed it down has gone).
    void DeleteLastRow();

    // All lines, each followed by CR LF.
    std::string Text() const;
    // Bytes held by the lines (text and row starts), for the memory figures.
    size_t HeldBytes() const;
    // Pixel width of text[begin, end) in the store's font.
    int TextWidth(const std::string& text, uint32_t begin, uint32_t end) const;

    // --- Selection (line_selection.cpp) ---
    TextPos Start() const { return {firstLine_, 0}; }
    TextPos End() const { return {EndLine(), 0}; }
    // The place nearest to `x` pixels into displayed row `row`: above every row the
    // start of the text, below every row its end.
    TextPos PosAt(int row, int x) const;
    // The word under `x` pixels into row `row` with the blanks after it, as a double
    // click takes it; a run of blanks or of punctuation counts as a word of its own.
    std::pair<TextPos, TextPos> WordAt(int row, int x) const;
    // The selection runs from where it was begun (`anchor`) to where it is extended to
    // (`active`); both are moved into the text held.
    void Select(TextPos anchor, TextPos active);
    void SelectAll() { Select(Start(), End()); }
    TextPos Anchor() const { return anchor_; }
    TextPos Active() const { return active_; }
    bool HasSelection() const { return anchor_ != active_; }
    // The whole line under row `row` with its line break, as a triple click takes it.
    std::pair<TextPos, TextPos> LineAt(int row) const;
    // The displayed row that holds a place: RowCount() for the end of the text; with
    // `atRowEnd`, a place where a wrapped row breaks belongs to the row above.
    int RowOf(TextPos pos, bool atRowEnd = false) const;
    // Pixels from the start of that row to the place.
    int XOf(TextPos pos, bool atRowEnd = false) const;
    // The place one character before or after `pos`; a line break counts as one.
    TextPos CharBefore(TextPos pos) const;
    TextPos CharAfter(TextPos pos) const;
    // The start of the word at or before `pos`, and of the next word after it, as
    // Ctrl+Left and Ctrl+Right go; a line break stops both.
    TextPos WordStartBefore(TextPos pos) const;
    TextPos WordStartAfter(TextPos pos) const;
    // The selected text: lines joined by CR LF, as a rich text box copies them.
    std::string SelectedText() const;
    // What of displayed row `row` is selected: [begin, end) in its line, and whether the
    // line break after it is selected too.
    struct RowSelection {
        uint32_t begin = 0, end = 0;
        bool lineBreak = false;
    };
    RowSelection SelectedInRow(int row) const;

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
    int64_t EndLine() const { return firstLine_ + static_cast<int64_t>(lines_.size()); }
    // Moves a place that deleted text left behind to the nearest place still held.
    TextPos Settle(TextPos pos) const;
    void SettleSelection();
    uint32_t OffsetAt(const RowRef& row, int x, bool nearest) const;

    std::deque<Line> lines_;
    WrapMetrics metrics_;
    int64_t firstRow_ = 0;  // absolute number of the top row
    int64_t nextRow_ = 0;   // absolute number the next row gets
    int64_t firstLine_ = 0;  // number of the first line held
    TextPos anchor_, active_;
};

}  // namespace ui
