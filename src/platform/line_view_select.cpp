// Selecting and copying text in a selectable line box, as in a read-only rich edit.
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/line_view.h"
#include "platform/logic/line_keys.h"

namespace ui {

namespace {
constexpr UINT_PTR kDragTimer = 1;     // scrolls while a drag is held beyond an edge
constexpr UINT kDragScrollEvery = 50;  // ms
}  // namespace

void LineView::SelectAll() {
    store_.SelectAll();
    if (hwnd_) MarkForDrawing(hwnd_);
}

bool LineView::CopySelection() {
    const std::string text = store_.SelectedText();
    if (text.empty() || !OpenClipboard(hwnd_)) return false;
    bool copied = false;
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        if (void* bytes = GlobalLock(memory)) {
            std::memcpy(bytes, text.c_str(), text.size() + 1);
            GlobalUnlock(memory);
            copied = SetClipboardData(CF_TEXT, memory) != nullptr;
        }
        if (!copied) GlobalFree(memory);  // the clipboard owns it only once it took it
    }
    CloseClipboard();
    return copied;
}

// Where a drag stands: a point above or below the box counts as its top or bottom row,
// which the drag timer scrolls on.
void LineView::DragTo(int x, int y) {
    dragPoint_ = {x, y};
    RECT rc;
    GetClientRect(hwnd_, &rc);
    // Below the bottom edge: the last row that is wholly in view, which the scrolling
    // brings on.
    const int row = top_ + (y < 0 ? 0 : y >= rc.bottom ? RowsInView() - 1 : y / rowHeight_);
    if (drag_ == Drag::Words || drag_ == Drag::Lines) {
        // A drag that began with a double or triple click takes whole words or lines.
        const auto [from, to] = drag_ == Drag::Words ? store_.WordAt(row, x - kInset) : store_.LineAt(row);
        if (from < unitFrom_) store_.Select(unitTo_, from);
        else store_.Select(unitFrom_, std::max(to, unitTo_));
    } else {
        store_.Select(store_.Anchor(), store_.PosAt(row, x - kInset));
    }
    MarkForDrawing(hwnd_);
    const bool beyond = y < 0 || y >= rc.bottom;
    if (beyond) SetTimer(hwnd_, kDragTimer, kDragScrollEvery, nullptr);
    else KillTimer(hwnd_, kDragTimer);
}

void LineView::DragScroll() {
    if (drag_ == Drag::None || GetCapture() != hwnd_) {
        KillTimer(hwnd_, kDragTimer);
        return;
    }
    const POINT pt = dragPoint_;
    RECT rc;
    GetClientRect(hwnd_, &rc);
    // Faster the farther the pointer is from the edge, as text boxes do.
    const int distance = pt.y < 0 ? -pt.y : static_cast<int>(pt.y - rc.bottom + 1);
    const int rows = std::min(5, 1 + distance / (2 * rowHeight_));
    if (pt.y < 0) ScrollTo(top_ - rows);
    else if (pt.y >= rc.bottom) ScrollTo(top_ + rows);
    DragTo(pt.x, pt.y);
}

void LineView::PressAt(int x, int y, bool extend, Drag unit) {
    ::SetFocus(hwnd_);  // as a text box: a click gives it the keyboard, for Ctrl+C
    const int row = top_ + (y >= 0 ? y / rowHeight_ : -1);
    if (unit == Drag::Words || unit == Drag::Lines) {
        const auto [from, to] = unit == Drag::Words ? store_.WordAt(row, x - kInset) : store_.LineAt(row);
        unitFrom_ = from;
        unitTo_ = to;
        store_.Select(from, to);
    } else {
        const TextPos at = store_.PosAt(row, x - kInset);
        store_.Select(extend ? store_.Anchor() : at, at);
    }
    drag_ = unit;
    dragPoint_ = {x, y};
    goalX_ = -1;
    caretAtRowEnd_ = false;
    SetCapture(hwnd_);
    MarkForDrawing(hwnd_);
}

bool LineView::ThirdClick(int x, int y) const {
    return doubleClicked_ && GetTickCount() - doubleClickTime_ <= GetDoubleClickTime() &&
           std::abs(x - doubleClickPoint_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(y - doubleClickPoint_.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

bool LineView::MoveByKey(WPARAM key) {
    CaretKey move;
    switch (key) {
    case VK_LEFT: move = CaretKey::Left; break;
    case VK_RIGHT: move = CaretKey::Right; break;
    case VK_UP: move = CaretKey::Up; break;
    case VK_DOWN: move = CaretKey::Down; break;
    case VK_HOME: move = CaretKey::Home; break;
    case VK_END: move = CaretKey::End; break;
    case VK_PRIOR: move = CaretKey::PageUp; break;
    case VK_NEXT: move = CaretKey::PageDown; break;
    default: return false;
    }
    if (drag_ != Drag::None) return true;  // the mouse holds the selection meanwhile
    const CaretView view = MoveCaret(store_, {top_, RowsInView(), goalX_, caretAtRowEnd_}, move,
                                     GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
    goalX_ = view.goalX;
    caretAtRowEnd_ = view.atRowEnd;
    ScrollTo(view.top);
    return true;
}

void LineView::EndDrag() {
    drag_ = Drag::None;
    KillTimer(hwnd_, kDragTimer);
}

void LineView::DrawSelection(HDC dc, int row, int y) {
    const LineStore::RowSelection part = store_.SelectedInRow(row);
    if (part.begin == part.end && !part.lineBreak) return;
    const LineStore::RowRef r = store_.Row(row);
    const int left = kInset + store_.TextWidth(*r.text, r.begin, part.begin);
    int right = left + store_.TextWidth(*r.text, part.begin, part.end);
    if (part.lineBreak) right += std::max(1, store_.TextWidth(" ", 0, 1));  // the break, one blank wide
    RECT band{left, y, right, y + rowHeight_};
    FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOutA(dc, left, y, r.text->data() + part.begin, static_cast<int>(part.end - part.begin));
}

bool LineView::HandleSelecting(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        Drag unit = Drag::Chars;
        if (msg == WM_LBUTTONDBLCLK) unit = Drag::Words;
        else if (ThirdClick(x, y)) unit = Drag::Lines;
        doubleClicked_ = msg == WM_LBUTTONDBLCLK;
        doubleClickTime_ = GetTickCount();
        doubleClickPoint_ = {x, y};
        PressAt(x, y, (wParam & MK_SHIFT) && unit == Drag::Chars, unit);
        Control::HandleMessage(msg, wParam, lParam, result);  // the box's mouse-down event
        result = 0;
        return true;
    }
    case WM_RBUTTONDOWN:
        ::SetFocus(hwnd_);  // as a rich edit: a right click gives it the keyboard
        return false;
    case WM_MOUSEMOVE:
        if (drag_ != Drag::None && GetCapture() == hwnd_) DragTo(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return false;
    case WM_LBUTTONUP:
        if (drag_ != Drag::None) {
            EndDrag();
            if (GetCapture() == hwnd_) ReleaseCapture();
        }
        return false;
    case WM_CAPTURECHANGED:
        EndDrag();
        return false;
    case WM_TIMER:
        if (wParam != kDragTimer) return false;
        DragScroll();
        result = 0;
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The selection shows only while the box has the keyboard, as in a rich edit.
        MarkForDrawing(hwnd_);
        return false;
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT) return false;
        SetCursor(LoadCursor(nullptr, IDC_IBEAM));
        result = TRUE;
        return true;
    case WM_KEYDOWN: {
        // The box's key events run first; a handler may take the key away.
        if (Control::HandleMessage(msg, wParam, lParam, result) || !hwnd_) return true;
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        if (ctrl && (wParam == 'C' || wParam == VK_INSERT)) CopySelection();
        else if (ctrl && wParam == 'A') SelectAll();
        else if (!MoveByKey(wParam)) result = DefaultProc(msg, wParam, lParam);
        return true;
    }
    case WM_COPY:
        CopySelection();
        result = 0;
        return true;
    default:
        return false;
    }
}

}  // namespace ui
