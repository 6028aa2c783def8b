/*
 * Panels fill their own background with their brush or the button-face colour. Labels have their
 * parent's picture painted beneath them through BackgroundSource, then draw their caption
 * transparently over it. An auto-sized label measures its caption again whenever its text or font
 * changes, invalidating its old area on the parent before it resizes. A label answers hit tests as
 * transparent, so presses fall through to what lies beneath.
 */
#include "platform/containers.h"

namespace ui {

void Panel::Create(Control* parent, const Bounds& bounds) {
    // WS_CLIPCHILDREN keeps the panel's background fill from painting over its child controls.
    CreateWindowFor(parent, RegisterOwnClass("PalaverixPanel"), WS_VISIBLE | WS_CLIPCHILDREN, 0, bounds);
}

bool Panel::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The erase fills the whole client area; returning 1 tells the system the background is done,
    // so nothing else erases it.
    if (msg == WM_ERASEBKGND) {
        RECT rc;
        GetClientRect(hwnd_, &rc);
        // brush_ exists only after SetColor; until then the system's button-face brush is used.
        FillRect(reinterpret_cast<HDC>(wParam), &rc, brush_ ? brush_ : GetSysColorBrush(COLOR_BTNFACE));
        result = 1;
        return true;
    }
    return Control::HandleMessage(msg, wParam, lParam, result);
}

void Label::Create(Control* parent, const Bounds& bounds, const std::string& caption, bool visible) {
    CreateWindowFor(parent, RegisterOwnClass("PalaverixLabel", 0), visible ? WS_VISIBLE : 0, 0, bounds,
                    caption.c_str());
}

void Label::SetText(const std::string& text) {
    // An unchanged caption returns early, so there is no resize and no repaint.
    if (Text() == text) return;
    SetWindowTextA(hwnd_, text.c_str());
    // Resize before invalidating, so the repaint covers the label's new size.
    FitToText();
    MarkForDrawing(hwnd_, nullptr, true);
}

void Label::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    FitToText();
}

void Label::FitToText() {
    // Does nothing until auto size is on and the window exists; while it is on, SetText and
    // WM_SETFONT call it again.
    if (!autoSize_ || !hwnd_) return;
    HDC dc = GetDC(hwnd_);
    // Measure in the font the caption is drawn in; before a font has been applied, the default GUI
    // font stands in.
    HGDIOBJ old = SelectObject(dc, hfont_ ? hfont_ : GetStockObject(DEFAULT_GUI_FONT));
    const std::string text = Text();
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICA metrics{};
    // Width is the measured text width and height is the font's line height. Example: a caption 57
    // pixels wide in a font with tmHeight 16 gives a 57 by 16 label.
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    const Bounds b = GetBounds();
    // The old area is repainted by the parent, the new one by the caption.
    if (HWND parent = GetParent(hwnd_)) {
        // Bounds are relative to the logical parent; adding ParentOrigin turns them into the
        // window parent's client coordinates, since a parent without a window lies at an offset
        // inside it.
        const POINT o = ParentOrigin();
        RECT old{b.left + o.x, b.top + o.y, b.left + o.x + b.width, b.top + o.y + b.height};
        MarkForDrawing(parent, &old);
    }
    // Left and top stay as they were, so the label grows or shrinks to the right and downward.
    SetBounds(b.left, b.top, size.cx, metrics.tmHeight);
}

bool Label::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case WM_ERASEBKGND:
        result = 1;
        return true;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        RECT rc;
        GetClientRect(hwnd_, &rc);
        RECT inParent = rc;
        // Maps the label's client rect into the window parent. Example: a label at 10,5 in a
        // windowless parent whose origin is 100,40 maps to 110,45; taking off the origin below
        // brings it back to 10,5.
        MapWindowPoints(hwnd_, GetParent(hwnd_), reinterpret_cast<POINT*>(&inParent), 2);
        // A parent without a window of its own lies somewhere on our window's parent.
        const POINT o = ParentOrigin();
        OffsetRect(&inParent, -o.x, -o.y);
        if (auto* source = dynamic_cast<BackgroundSource*>(parent_)) {
            const int saved = SaveDC(dc);
            // Moves the origin so the source paints in its own coordinates and the part beneath
            // the label lands at 0,0 of the label's device context.
            SetViewportOrgEx(dc, -inParent.left, -inParent.top, nullptr);
            source->PaintBackground(dc, inParent);
            // Undoes the viewport shift and whatever the source selected before the caption is
            // drawn.
            RestoreDC(dc, saved);
        } else {
            // With no BackgroundSource parent, the label shows the plain button-face colour.
            FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
        }
        // Transparent mode keeps the text cells from overwriting the background just painted.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, font_.color);
        HGDIOBJ old = SelectObject(dc, hfont_);
        const std::string text = Text();
        // DT_NOPREFIX draws ampersands as they are, not as underline marks.
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rc, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
        EndPaint(hwnd_, &ps);
        result = 0;
        return true;
    }
    case WM_SETFONT:
        // A new font changes the caption's size, so refit first, then redraw.
        FitToText();
        MarkForDrawing(hwnd_, nullptr, true);
        // Handled here, so the message does not go on to the default procedure.
        result = 0;
        return true;
    case WM_NCHITTEST:
        // HTTRANSPARENT sends the hit test on to the window beneath, which is how presses go
        // through the label.
        result = HTTRANSPARENT;
        return true;
    default:
        return Control::HandleMessage(msg, wParam, lParam, result);
    }
}

}  // namespace ui
