#pragma once
// A read-only box of coloured lines that keeps its lines in a store of its own and draws
// only the rows in view: the chat view and the overlay's line boxes. Long lines wrap at
// the box's width; counts are in displayed rows, so a wrapped line counts once per row.
// A line takes the colour set just before it is added.
//
// Adding a line costs the same at the 50,000th as at the first. Drawing is coalesced:
// changes are drawn when the message queue runs empty, and during a burst that keeps it
// full at the latest every 200 ms, so the newest line is in view between bursts.
//
// The window answers WM_GETTEXT with its lines (each followed by CR LF), EM_GETLINECOUNT
// with its displayed rows and EM_SCROLLCARET by scrolling to the newest line, as a rich
// edit would.
//
// A selectable box (the chat view) lets the user select text as in a read-only rich
// edit: a press and drag with the left button (beyond the top or bottom edge it scrolls),
// a double click takes a word, a triple click the whole line, Shift+click extends; a
// right click gives it the keyboard. The arrows, Home, End, PgUp and PgDn move its
// caret, which is never drawn, and scroll the view to it; Shift with them extends the
// selection, Ctrl goes by words, lines and the whole text (platform/logic/line_keys.h).
// Ctrl+A selects all, and Ctrl+C, Ctrl+Insert or WM_COPY put the selection on the
// clipboard as text. The selection is drawn in the system's highlight colours while the
// box has the focus, and stays on its text when lines are added or trimmed; without a
// selection the caret follows the newest line.
#include <string>

#include "platform/control.h"
#include "platform/logic/line_store.h"

namespace ui {

struct LineViewArgs {
    Bounds bounds;
    bool vScroll = false;
    bool visible = true;
    bool selectable = false;
};

class LineView : public Control {
public:
    void Create(Control* parent, const LineViewArgs& args);
    // Colour of the next added line ($BBGGRR).
    void SetSelColor(COLORREF color) { nextColor_ = color; }
    // Adds a line and scrolls to it.
    void AddLine(const std::string& line);
    // Displayed rows.
    int LineCount() const { return store_.RowCount(); }
    // Removes the top displayed row.
    void DeleteFirstLine();
    // Removes the bottom displayed row.
    void DeleteLastRow();
    // Text and colour of displayed row `index` (0-based), without a line break.
    std::string Line(int index) const { return store_.RowText(index); }
    COLORREF RowColor(int index) const { return store_.RowColor(index); }
    void Clear();
    // Replaces all lines; a text without a line break at its end keeps its last line
    // open in the text it answers (the overlay strip's single blank).
    void SetText(const std::string& text) override;
    std::string Text() const;
    void ScrollToCaret();
    void SetBackground(COLORREF color);
    // The first displayed row in view.
    int TopRow() const { return top_; }
    // Rows that fit the box's height, and the height of one in pixels.
    int RowsInView() const;
    int RowHeight() const { return rowHeight_; }
    // The selected text (lines joined by CR LF), empty without a selection.
    std::string SelectedText() const { return store_.SelectedText(); }
    void SelectAll();
    // Puts the selection on the clipboard as CF_TEXT; false when nothing is selected or
    // the clipboard cannot be had.
    bool CopySelection();
    // Bytes held by the lines, for the memory figures.
    size_t HeldBytes() const { return store_.HeldBytes(); }
    // Every drawing from the first added line on is traced for the benchmarks
    // (platform/trace.h) as "view <lines added> <bottom row>": the moment a line is on screen.
    void TracePaints() { traced_ = true; }

protected:
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Changed();  // runs OnChange, then Redraw
    void Redraw();
    void Measure();
    void ClampTop();
    void ScrollTo(int top);
    void SyncScrollBar();
    void Paint(HDC dc);
    void TracePaint();
    // Selecting with the mouse and keys (line_view_select.cpp).
    bool HandleSelecting(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    enum class Drag { None, Chars, Words, Lines };
    void PressAt(int x, int y, bool extend, Drag unit);
    // A press that follows a double click closely, in time and place, is a triple click.
    bool ThirdClick(int x, int y) const;
    bool MoveByKey(WPARAM key);
    void DragTo(int x, int y);
    void DragScroll();
    void EndDrag();
    void DrawSelection(HDC dc, int row, int y);

    static constexpr int kInset = 1;  // pixels between the box's left edge and its text

    LineStore store_;
    HFONT drawFont_ = nullptr;
    COLORREF nextColor_ = RGB(0, 0, 0);
    COLORREF background_ = RGB(255, 255, 255);
    bool openLast_ = false;      // the text ends without a line break
    bool followNewest_ = true;   // the view stands at the newest line
    int top_ = 0;
    int rowHeight_ = 13;
    int wheelRest_ = 0;
    DWORD lastPaint_ = 0;
    unsigned long long added_ = 0;
    bool traced_ = false;
    bool selectable_ = false;
    Drag drag_ = Drag::None;
    TextPos unitFrom_, unitTo_;  // the word or line a double or triple click took, while its drag goes on
    DWORD doubleClickTime_ = 0;
    POINT doubleClickPoint_{};
    bool doubleClicked_ = false;
    int goalX_ = -1;             // the caret's column kept by a run of Up and Down keys
    bool caretAtRowEnd_ = false;
    POINT dragPoint_{};          // where the pointer of a drag was last seen
};

}  // namespace ui
