#include "platform/line_view.h"

#include <algorithm>

#include "platform/trace.h"

namespace ui {

namespace {
constexpr DWORD kLongestUndrawn = 200;  // ms a change may wait for the queue to run empty
constexpr int kWheelRows = 3;
}  // namespace

void LineView::Create(Control* parent, const LineViewArgs& a) {
    const DWORD style = (a.visible ? WS_VISIBLE : 0) | (a.vScroll ? WS_VSCROLL : 0);
    selectable_ = a.selectable;
    CreateWindowFor(parent, RegisterOwnClass("PalaverixLineView"), style, 0, a.bounds);
    Measure();
    SyncScrollBar();
}

void LineView::AddLine(const std::string& line) {
    store_.Add(line, nextColor_);
    if (!store_.HasSelection()) {  // the caret went on to the end
        goalX_ = -1;
        caretAtRowEnd_ = false;
    }
    openLast_ = false;
    ++added_;
    followNewest_ = true;  // a new line is always brought into view
    Changed();
}

void LineView::DeleteFirstLine() {
    if (store_.RowCount() == 0) return;
    store_.DeleteFirstRow();
    if (top_ > 0) --top_;  // the rows in view stay in view
    Changed();
}

void LineView::DeleteLastRow() {
    if (store_.RowCount() == 0) return;
    store_.DeleteLastRow();
    Changed();
}

void LineView::Clear() {
    store_.Clear();
    openLast_ = false;
    top_ = 0;
    followNewest_ = true;
    Changed();
}

void LineView::SetText(const std::string& text) {
    if (Text() == text) return;
    store_.Clear();
    if (!text.empty()) store_.Add(text, nextColor_);
    openLast_ = !text.empty() && text.back() != '\n' && text.back() != '\r';
    top_ = 0;
    followNewest_ = true;
    Changed();
}

std::string LineView::Text() const {
    std::string text = store_.Text();
    if (openLast_ && text.size() >= 2) text.resize(text.size() - 2);
    return text;
}

void LineView::ScrollToCaret() {
    followNewest_ = true;
    Redraw();
}

void LineView::SetBackground(COLORREF color) {
    background_ = color;
    color_ = color;
    if (hwnd_) MarkForDrawing(hwnd_);
}

int LineView::RowsInView() const {
    RECT rc{};
    if (hwnd_) GetClientRect(hwnd_, &rc);
    return std::max(1, static_cast<int>(rc.bottom) / std::max(1, rowHeight_));
}

void LineView::Changed() {
    if (OnChange) OnChange(this);
    Redraw();
}

void LineView::Redraw() {
    ClampTop();
    if (!hwnd_ || !IsWindowVisible(hwnd_)) return;
    // Drawn at once when nothing else waits in the queue; a burst that keeps it full is
    // drawn now and then, and once more when it ends.
    MarkForDrawing(hwnd_);
    // (Timers do not count: they come after drawing anyway.)
    const bool queueEmpty = HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE)) == 0;
    if (queueEmpty || GetTickCount() - lastPaint_ >= kLongestUndrawn) UpdateWindow(hwnd_);
}

void LineView::ClampTop() {
    const int maxTop = std::max(0, store_.RowCount() - RowsInView());
    top_ = followNewest_ ? maxTop : std::clamp(top_, 0, maxTop);
}

void LineView::ScrollTo(int top) {
    const int maxTop = std::max(0, store_.RowCount() - RowsInView());
    top_ = std::clamp(top, 0, maxTop);
    followNewest_ = top_ == maxTop;
    MarkForDrawing(hwnd_);
    SyncScrollBar();
}

void LineView::SyncScrollBar() {
    if (!hwnd_ || !(GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_VSCROLL)) return;
    // The bar keeps its place whether or not there is anything to scroll, so the rows'
    // width never changes with the number of lines.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                    std::max(0, store_.RowCount() - 1), static_cast<UINT>(RowsInView()), top_, 0};
    // Drawing the bar is the dearest part of a change (about 11 ms under Wine): it is
    // drawn only where it can be seen, not where the parent's frame cuts it off.
    // (The box has no border: its frame is the bar alone.)
    SetScrollInfo(hwnd_, SB_VERT, &info, !FrameOutOfSight());
}

void LineView::Measure() {
    if (!hwnd_) return;
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = drawFont_ ? SelectObject(dc, drawFont_) : nullptr;
    WrapMetrics metrics;
    INT widths[256];
    if (GetCharWidth32A(dc, 0, 255, widths))
        for (int i = 0; i < 256; ++i) metrics.charWidth[static_cast<size_t>(i)] = widths[i];
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    if (old) SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    rowHeight_ = std::max(1, static_cast<int>(tm.tmHeight));
    RECT rc;
    GetClientRect(hwnd_, &rc);
    metrics.width = std::max(1, static_cast<int>(rc.right) - 2 * kInset);
    store_.SetMetrics(metrics);
    ClampTop();
    MarkForDrawing(hwnd_);
}

void LineView::Paint(HDC target) {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    // Drawn off screen first, so a burst of lines never flickers.
    HDC dc = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, std::max(1L, rc.right), std::max(1L, rc.bottom));
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(background_);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
    HGDIOBJ oldFont = drawFont_ ? SelectObject(dc, drawFont_) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    const int rows = store_.RowCount();
    const bool showSelection = selectable_ && store_.HasSelection() && GetFocus() == hwnd_;
    for (int i = top_, y = 0; i < rows && y < rc.bottom; ++i, y += rowHeight_) {
        const LineStore::RowRef row = store_.Row(i);
        SetTextColor(dc, row.color);
        TextOutA(dc, kInset, y, row.text->data() + row.begin, static_cast<int>(row.end - row.begin));
        if (showSelection) DrawSelection(dc, i, y);
    }
    if (oldFont) SelectObject(dc, oldFont);
    BitBlt(target, 0, 0, rc.right, rc.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

void LineView::TracePaint() {
    // A view that never held a line has no moment to tell (the program's first paint,
    // which the start-up benchmark times, would pay for a file write).
    if (!traced_ || added_ == 0 || !TraceOn()) return;
    const int rows = store_.RowCount();
    Trace("view " + std::to_string(added_) + " " + (rows ? store_.RowText(rows - 1) : std::string()));
}

bool LineView::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (selectable_ && HandleSelecting(msg, wParam, lParam, result)) return true;
    switch (msg) {
    case WM_ERASEBKGND:
        result = 1;
        return true;
    case WM_PAINT: {
        SyncScrollBar();
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        Paint(dc);
        EndPaint(hwnd_, &ps);
        lastPaint_ = GetTickCount();
        TracePaint();
        result = 0;
        return true;
    }
    case WM_SETFONT:
        // The font outlives the box (fonts are shared and kept for the run).
        drawFont_ = reinterpret_cast<HFONT>(wParam);
        Measure();
        result = 0;
        return true;
    case WM_GETFONT:
        result = reinterpret_cast<LRESULT>(drawFont_);
        return true;
    case WM_SIZE:
        Measure();
        SyncScrollBar();
        return false;
    case WM_VSCROLL: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(hwnd_, SB_VERT, &info);
        int top = top_;
        switch (LOWORD(wParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= RowsInView(); break;
        case SB_PAGEDOWN: top += RowsInView(); break;
        case SB_THUMBTRACK: case SB_THUMBPOSITION: top = info.nTrackPos; break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = store_.RowCount(); break;
        default: break;
        }
        ScrollTo(top);
        result = 0;
        return true;
    }
    case WM_MOUSEWHEEL: {
        Control::HandleMessage(msg, wParam, lParam, result);
        if (!hwnd_) return true;
        wheelRest_ += GET_WHEEL_DELTA_WPARAM(wParam);
        const int notches = wheelRest_ / WHEEL_DELTA;
        wheelRest_ -= notches * WHEEL_DELTA;
        if (notches != 0) ScrollTo(top_ - notches * kWheelRows);
        result = 0;
        return true;
    }
    case EM_GETLINECOUNT:  // displayed rows, as a rich edit counts them
        result = store_.RowCount();
        return true;
    case EM_SCROLLCARET:
        ScrollToCaret();
        result = 0;
        return true;
    case WM_GETTEXTLENGTH:
        result = static_cast<LRESULT>(Text().size());
        return true;
    case WM_GETTEXT:
        result = CopyTextOut(Text(), wParam, lParam);
        return true;
    case WM_SETTEXT:
        SetText(lParam ? reinterpret_cast<const char*>(lParam) : "");
        result = TRUE;
        return true;
    default:
        return Control::HandleMessage(msg, wParam, lParam, result);
    }
}

}  // namespace ui
