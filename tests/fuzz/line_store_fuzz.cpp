// Random sequences of adding, trimming, deleting, selecting and new widths on a line
// box's store, compared after every step with a plain model (fuzz_run.h: budget, seed,
// report). The model keeps only the lines' texts and wraps every line from scratch;
// the store keeps rows incrementally, so every row, count, colour, text and selection
// must agree with the model's.
#include <deque>
#include <string>
#include <vector>

#include "fuzz/fuzz_run.h"
#include "platform/logic/line_store.h"

namespace {

using fuzz::Below;
using fuzz::OneIn;
using ui::LineStore;
using ui::TextPos;
using ui::WrapMetrics;

// One logical line of the model, with the colour it was added with.
struct ModelLine {
    std::string text;
    std::uint32_t color;
};

// The lines as a box holds them, each wrapped from scratch whenever it is looked at.
struct Model {
    std::deque<ModelLine> lines;
    // This is the absolute number of lines[0]. Deleting a whole first line or clearing advances
    // it, so positions keep their line numbers as lines leave the front.
    std::int64_t firstLine = 0;
    WrapMetrics metrics;
    TextPos anchor, active;

    // Is the number one past the last held line; {EndLine(), 0} is the place after all the text.
    std::int64_t EndLine() const { return firstLine + static_cast<std::int64_t>(lines.size()); }
    // Gives the offsets where the second and later wrapped rows of the line start; an empty result
    // means the line fits in one row.
    std::vector<std::uint32_t> Breaks(const ModelLine& line) const { return ui::WrapRows(line.text, metrics); }

    TextPos Settle(TextPos p) const {
        if (p.line < firstLine) return {firstLine, 0};
        if (p.line >= EndLine()) return {EndLine(), 0};
        const auto size = static_cast<std::uint32_t>(lines[static_cast<std::size_t>(p.line - firstLine)].text.size());
        if (p.offset > size) p.offset = size;
        return p;
    }
    void SettleSelection() {
        anchor = Settle(anchor);
        active = Settle(active);
    }

    // A NUL ends the text; CR LF, CR and LF each start a new line; a break at the very
    // end starts none. Without a selection the caret follows the text's end.
    void Add(const std::string& text, std::uint32_t color) {
        // Is decided before the lines are pushed, because pushing moves EndLine().
        const bool follow = anchor == active;
        // find returns npos when there is no NUL, and substr then keeps the whole text.
        const std::string shown = text.substr(0, text.find('\0'));
        std::vector<std::string> pieces(1);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] == '\r' || shown[i] == '\n') {
                if (shown[i] == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n') ++i;
                pieces.emplace_back();
            } else {
                pieces.back().push_back(shown[i]);
            }
        }
        // Drops only the empty piece after a final break: "a\r\nb\r" gives two lines, "\n" gives
        // one empty line, and an empty text still adds one empty line.
        if (pieces.size() > 1 && pieces.back().empty()) pieces.pop_back();
        for (std::string& p : pieces) lines.push_back({std::move(p), color});
        if (follow) anchor = active = {EndLine(), 0};
    }

    // Removes the top wrapped row.
    void DeleteFirstRow() {
        if (lines.empty()) return;
        const std::vector<std::uint32_t> breaks = Breaks(lines.front());
        if (breaks.empty()) {
            lines.pop_front();
            ++firstLine;
        } else {
            // The first break is where the second row starts. Cutting the text before it leaves
            // the rest of the line in place, so positions on that line shift left by cut. With cut
            // 10, offset 14 becomes 4 and offset 6 becomes 0.
            const std::uint32_t cut = breaks.front();
            lines.front().text.erase(0, cut);
            for (TextPos* p : {&anchor, &active})
                if (p->line == firstLine) p->offset = p->offset > cut ? p->offset - cut : 0;
        }
        SettleSelection();
    }

    // Keeps the text up to the start of the last row, or drops a one-row line whole.
    // SettleSelection then pulls positions past the new end back.
    void DeleteLastRow() {
        if (lines.empty()) return;
        const std::vector<std::uint32_t> breaks = Breaks(lines.back());
        if (breaks.empty()) lines.pop_back();
        else lines.back().text.resize(breaks.back());
        SettleSelection();
    }

    void Clear() {
        // The numbering goes on after the cleared lines rather than restarting, and the selection
        // collapses to the new empty end.
        firstLine = EndLine();
        lines.clear();
        anchor = active = {firstLine, 0};
    }

    // One wrapped row as the store is expected to report it. Begin and end are byte offsets within
    // its line, and last marks the line's final row.
    struct Row {
        std::string text;
        std::uint32_t color;
        std::int64_t line;
        std::uint32_t begin, end;
        bool last;
    };
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const ModelLine& l = lines[i];
            // Putting 0 in front turns the break offsets into row starts. Each row ends at the
            // next start, and the last row ends at the text's end. A 25-byte line with breaks {10,
            // 20} gives rows [0,10), [10,20) and [20,25).
            std::vector<std::uint32_t> starts = Breaks(l);
            starts.insert(starts.begin(), 0);
            for (std::size_t k = 0; k < starts.size(); ++k) {
                const bool last = k + 1 == starts.size();
                const std::uint32_t end = last ? static_cast<std::uint32_t>(l.text.size()) : starts[k + 1];
                rows.push_back({l.text.substr(starts[k], end - starts[k]), l.color,
                                firstLine + static_cast<std::int64_t>(i), starts[k], end, last});
            }
        }
        return rows;
    }

    // Orders the two ends, then joins the covered parts of each line with CRLF after every line
    // before the last selected one.
    std::string SelectedText() const {
        const TextPos from = std::min(anchor, active), to = std::max(anchor, active);
        std::string text;
        // The loop stops at the last held line, but a selection ending at {EndLine(), 0} still
        // gets CRLF after that line. With lines "ab", "cd" from 0, {0,1}-{2,0} gives
        // "b\r\ncd\r\n".
        for (std::int64_t n = from.line; n <= to.line && n < EndLine(); ++n) {
            const std::string& whole = lines[static_cast<std::size_t>(n - firstLine)].text;
            const std::size_t begin = n == from.line ? from.offset : 0;
            const std::size_t end = n == to.line ? to.offset : whole.size();
            text += whole.substr(begin, end - begin);
            if (n < to.line) text += "\r\n";
        }
        return text;
    }
};

// Is cleared at the start of each sequence and handed to fuzz::Fail as the input, so a report
// prints the steps as text and hex.
std::string log;  // the steps of the current sequence, for the report

[[noreturn]] void Fail(const std::string& what) { fuzz::Fail(what, log); }

std::string Pos(TextPos p) { return std::to_string(p.line) + ":" + std::to_string(p.offset); }

// Fails on the first difference between the store and the model. Row count, line count and each
// row's text, colour, line and offsets are compared; a sample of rows is also probed from pixel
// positions.
void Compare(const LineStore& store, const Model& model) {
    const std::vector<Model::Row> rows = model.Rows();
    if (store.RowCount() != static_cast<int>(rows.size()))
        Fail("row count " + std::to_string(store.RowCount()) + ", model " + std::to_string(rows.size()));
    if (store.LineCount() != static_cast<int>(model.lines.size())) Fail("line count");
    // Is compared with SelectedText() at the end.
    std::string joined;  // the selected parts of the rows, as drawn
    for (int r = 0; r < store.RowCount(); ++r) {
        const Model::Row& m = rows[static_cast<std::size_t>(r)];
        const LineStore::RowRef ref = store.Row(r);
        if (store.RowText(r) != m.text) Fail("row " + std::to_string(r) + " is \"" + store.RowText(r) + "\", model \"" + m.text + "\"");
        if (store.RowColor(r) != m.color) Fail("row colour");
        if (ref.line != m.line || ref.begin != m.begin || ref.end != m.end || ref.lastOfLine != m.last)
            Fail("row " + std::to_string(r) + " place in its line");
        const LineStore::RowSelection sel = store.SelectedInRow(r);
        const bool none = sel.begin == 0 && sel.end == 0 && !sel.lineBreak;  // a row outside the selection
        if (store.HasSelection() && !none) {
            if (sel.begin < ref.begin || sel.end > ref.end || sel.begin > sel.end) Fail("row selection outside its row");
            // Selection offsets are line offsets, so subtracting the row's begin indexes the row's
            // own text.
            joined += m.text.substr(sel.begin - ref.begin, sel.end - sel.begin);
            if (sel.lineBreak) joined += "\r\n";
        }
        if (!OneIn(4)) continue;  // places from pixels: a sample of the rows
        // Ranges from -20 to 179, so some probes fall left of the row's start.
        const int x = static_cast<int>(Below(200)) - 20;
        const TextPos at = store.PosAt(r, x);
        // Any x must map to a place inside this row's range, ends included.
        if (at.line != ref.line || at.offset < ref.begin || at.offset > ref.end) Fail("place from pixels outside its row");
        const auto [wordBegin, wordEnd] = store.WordAt(r, x);
        if (wordBegin.line != ref.line || wordEnd.line != ref.line || wordBegin.offset > wordEnd.offset ||
            wordEnd.offset > ref.text->size())
            Fail("word outside its line");
    }
    // Rows -1 and RowCount() are the indices just outside the valid range.
    if (store.RowText(-1) != "" || store.RowText(store.RowCount()) != "") Fail("a row out of range has text");
    std::string text;
    // The store's full text is expected to end every line with CRLF, the last one included.
    for (const ModelLine& l : model.lines) text += l.text + "\r\n";
    if (store.Text() != text) Fail("text");
    if (store.Anchor() != model.anchor || store.Active() != model.active)
        Fail("selection " + Pos(store.Anchor()) + "-" + Pos(store.Active()) + ", model " + Pos(model.anchor) + "-" +
             Pos(model.active));
    if (store.SelectedText() != model.SelectedText()) Fail("selected text");
    // Without a selection no row adds anything to joined, so the comparison is made only when
    // there is one.
    if (store.HasSelection() && joined != store.SelectedText()) Fail("rows' selected parts differ from the selected text");
}

// Gives most character codes one shared width of 1 to 8, with about one in eight getting 0 to 29,
// zero included. About one time in ten the box width is 0, -1 or -2; otherwise it is 0 to 119.
WrapMetrics RandomMetrics() {
    WrapMetrics m;
    const int base = 1 + static_cast<int>(Below(8));
    for (int& w : m.charWidth) w = OneIn(8) ? static_cast<int>(Below(30)) : base;
    m.width = OneIn(10) ? -static_cast<int>(Below(3)) : static_cast<int>(Below(120));
    return m;
}

// Makes 0 to 69 bytes, mostly letters, spaces, tab, CR, LF, NUL and 0xE9, with about one in six
// drawn from all 256 values.
std::string RandomText() {
    const char alphabet[] = {'a', 'b', 'W', ' ', ' ', '.', '\t', '\r', '\n', '\0', '\xE9'};
    std::string text(Below(70), ' ');
    for (char& c : text) c = OneIn(6) ? fuzz::AnyByte() : alphabet[Below(sizeof alphabet)];
    return text;
}

TextPos RandomPos(const Model& m) {
    // The line runs from firstLine - 2 to EndLine() + 2 and the offset from 0 to 79. Many
    // positions lie off the text, and Settle and the store must both move them.
    const std::int64_t line = m.firstLine - 2 + static_cast<std::int64_t>(Below(m.lines.size() + 5));
    return {line, static_cast<std::uint32_t>(Below(80))};
}

std::string Hex(const std::string& s) {
    static const char digits[] = "0123456789ABCDEF";
    std::string h;
    for (unsigned char c : s) {
        h += digits[c >> 4];
        h += digits[c & 15];
    }
    return h;
}

// Runs one random sequence on a new store and model and compares the two after every step. Out of
// 100, add takes 35 draws and each row deletion 15. Select takes 13, pick 8, metrics 6, select all
// 4, and clear and trim 2 each.
void Sequence() {
    LineStore store;
    Model model;
    log.clear();
    const int steps = 1 + static_cast<int>(Below(300));
    for (int i = 0; i < steps; ++i) {
        const std::size_t op = Below(100);
        if (op < 35) {
            const std::string text = RandomText();
            const auto color = static_cast<std::uint32_t>(Below(4));
            log += "add " + Hex(text) + " " + std::to_string(color) + "\n";
            store.Add(text, color);
            model.Add(text, color);
        } else if (op < 50) {
            log += "delete first row\n";
            store.DeleteFirstRow();
            model.DeleteFirstRow();
        } else if (op < 65) {
            log += "delete last row\n";
            store.DeleteLastRow();
            model.DeleteLastRow();
        } else if (op < 78) {
            const TextPos a = RandomPos(model), b = RandomPos(model);
            log += "select " + Pos(a) + " " + Pos(b) + "\n";
            store.Select(a, b);
            model.anchor = model.Settle(a);
            model.active = model.Settle(b);
        } else if (op < 86) {
            // A drag or a double click, from pixels.
            const int row = static_cast<int>(Below(static_cast<std::size_t>(store.RowCount()) + 4)) - 2;
            const int x = static_cast<int>(Below(300)) - 20;
            log += "pick row " + std::to_string(row) + " x " + std::to_string(x) + "\n";
            const TextPos to = store.PosAt(row, x);
            if (OneIn(2)) {
                const auto word = store.WordAt(row, x);
                store.Select(word.first, word.second);
                model.anchor = model.Settle(word.first);
                model.active = model.Settle(word.second);
            } else {
                // Keeps the store's anchor. The model's anchor already equals it, as the previous
                // Compare checked, so only its active end changes.
                store.Select(store.Anchor(), to);
                model.active = model.Settle(to);
            }
        } else if (op < 90) {
            log += "select all\n";
            store.SelectAll();
            // Runs from the first held line's start to the place after the last line.
            model.anchor = {model.firstLine, 0};
            model.active = {model.EndLine(), 0};
        } else if (op < 96) {
            const WrapMetrics m = RandomMetrics();
            log += "width " + std::to_string(m.width) + "\n";
            store.SetMetrics(m);
            model.metrics = m;
        } else if (op < 98) {
            log += "clear\n";
            store.Clear();
            model.Clear();
        } else {
            // The overlay's trim: one row off the top while over the limit.
            log += "trim to 20\n";
            while (store.RowCount() > 20) store.DeleteFirstRow();
            while (static_cast<int>(model.Rows().size()) > 20) model.DeleteFirstRow();
        }
        Compare(store, model);
        // Rows above 80 are trimmed to 40, so sequences of up to 300 steps stay small, and the
        // result is compared again.
        if (store.RowCount() > 80) {
            log += "trim to 40\n";
            while (store.RowCount() > 40) store.DeleteFirstRow();
            while (static_cast<int>(model.Rows().size()) > 40) model.DeleteFirstRow();
            Compare(store, model);
        }
    }
}

}  // namespace

// Each call of Sequence is one input; fuzz::Main runs the calls in batches until the time budget
// is spent.
int main(int argc, char** argv) { return fuzz::Main("line_store", argc, argv, "sequences", Sequence); }
