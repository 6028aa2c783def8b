#include "platform/logic/line_keys.h"

#include <algorithm>

namespace ui {

namespace {

bool Vertical(CaretKey key, bool ctrl) {
    switch (key) {
    case CaretKey::Up:
    case CaretKey::Down:
        return !ctrl;  // with Ctrl they go by lines, to a line's start
    case CaretKey::PageUp:
    case CaretKey::PageDown:
        return true;
    default:
        return false;
    }
}

}  // namespace

CaretView MoveCaret(LineStore& store, CaretView view, CaretKey key, bool shift, bool ctrl) {
    const TextPos anchor = store.Anchor(), active = store.Active();
    const int rows = store.RowCount();
    // The end of the text, behind the last line's break, shows at the end of the last
    // row: the keys go up and down from there.
    const TextPos shown = active == store.End() ? store.CharBefore(active) : active;
    const int row = store.RowOf(shown, view.atRowEnd);
    const int page = std::max(1, view.rowsInView);
    const bool vertical = Vertical(key, ctrl);
    if (vertical && view.goalX < 0) view.goalX = store.XOf(shown, view.atRowEnd);

    TextPos to = active;
    bool atRowEnd = false;
    // The place in row `r` nearest the column kept; above the first row the start of
    // the text, below the last its end.
    auto inRow = [&](int r) {
        to = store.PosAt(r, view.goalX);
        const LineStore::RowRef ref = store.Row(r);
        atRowEnd = ref.text && !ref.lastOfLine && to.offset == ref.end;
    };
    switch (key) {
    case CaretKey::Left:
        // A selection collapses to its side first, as in a text box.
        if (!shift && anchor != active) to = std::min(anchor, active);
        else to = ctrl ? store.WordStartBefore(active) : store.CharBefore(active);
        break;
    case CaretKey::Right:
        if (!shift && anchor != active) to = std::max(anchor, active);
        else to = ctrl ? store.WordStartAfter(active) : store.CharAfter(active);
        break;
    case CaretKey::Up:
        if (!ctrl) inRow(row - 1);
        else if (active.offset > 0) to = {active.line, 0};
        else to = {store.CharBefore(active).line, 0};
        break;
    case CaretKey::Down:
        if (ctrl) to = std::min(TextPos{active.line + 1, 0}, store.End());
        else inRow(row + 1);
        break;
    case CaretKey::Home:
        if (ctrl || active == store.End()) {
            to = ctrl ? store.Start() : active;
        } else {
            const LineStore::RowRef ref = store.Row(row);
            to = {ref.line, ref.begin};
        }
        break;
    case CaretKey::End:
        if (ctrl || active == store.End()) {
            to = store.End();
        } else {
            const LineStore::RowRef ref = store.Row(row);
            to = {ref.line, ref.end};
            atRowEnd = !ref.lastOfLine;
        }
        break;
    case CaretKey::PageUp:
        view.top -= page;
        inRow(row - page);
        break;
    case CaretKey::PageDown:
        view.top += page;
        inRow(row + page);
        break;
    }
    store.Select(shift ? anchor : to, to);
    if (!vertical) view.goalX = -1;
    view.atRowEnd = atRowEnd;

    // The caret's row comes into view; the end of the text lies on the last row.
    const int caretRow = std::min(store.RowOf(store.Active(), atRowEnd), std::max(0, rows - 1));
    if (caretRow < view.top) view.top = caretRow;
    if (caretRow >= view.top + page) view.top = caretRow - page + 1;
    view.top = std::clamp(view.top, 0, std::max(0, rows - page));
    return view;
}

}  // namespace ui
