/*
 * Wraps Win32 windows in Control objects. Each window's GWLP_USERDATA points at its Control, and
 * one window procedure routes every message. That procedure is registered for own classes or
 * subclassed onto system classes. It offers the message first to a windowless host, then to the
 * virtual HandleMessage, then to the default or original procedure, and shows any failure a
 * handler throws in the error box. The base handling turns mouse, key and focus messages into the
 * On events, tracks hover through leave notices, and forwards command and colour notices to child
 * controls. Positions are kept relative to the logical parent, which may have no window and lie at
 * an offset on a window ancestor.
 */
#include "platform/control.h"

#include <windowsx.h>

#include <algorithm>
#include <exception>
#include <map>
#include <tuple>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/logic/failure.h"

namespace ui {

void Guarded(const std::function<void()>& handler) {
    // An empty handler is skipped. A std::exception shows its message in the error box, anything
    // else shows a generic text. Nothing thrown gets past this into the window procedure's caller.
    try {
        if (handler) handler();
    } catch (const std::exception& e) {
        Application::Instance().ShowFailure(e.what());
    } catch (...) {
        Application::Instance().ShowFailure("Unknown failure");
    }
}

const char* RegisterOwnClass(const char* className, UINT classStyle) {
    WNDCLASSEXA wc{};
    // Registers a class once per process; a class already known under the name is reused as it is,
    // even when its style differs from classStyle.
    if (GetClassInfoExA(GetModuleHandleA(nullptr), className, &wc)) return className;
    wc.cbSize = sizeof wc;
    wc.style = classStyle;
    wc.lpfnWndProc = &Control::WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = nullptr;  // each wrapper paints its own background
    wc.lpszClassName = className;
    // The icon is fixed when the class is registered, from the id Initialize stored.
    wc.hIcon = Application::Instance().Icon(true);
    wc.hIconSm = Application::Instance().Icon(false);
    RegisterClassExA(&wc);
    return className;
}

void MarkForDrawing(HWND hwnd, const RECT* area, bool erase) {
    // Hidden windows are skipped.
    if (IsWindowVisible(hwnd)) InvalidateRect(hwnd, area, erase);
}

namespace {
// One font object per distinct font, shared by every control that shows it and kept
// until the process ends: a window has no more than a handful of fonts, and a control
// that changes its font takes another object instead of changing the one it shares.
HFONT SharedFont(const FontSpec& spec) {
    // Screen DPI is read once per process. The point size becomes a negative pixel height, which
    // selects by character height. Example: 9 pt at 96 dpi gives -MulDiv(9, 96, 72) = -12.
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int value = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return value;
    }();
    // The colour is the control's, not the font object's.
    using Key = std::tuple<std::string, int, bool, BYTE, BYTE>;
    static std::map<Key, HFONT> fonts;
    // The colour is left out of the key, so controls that differ only in text colour share one
    // font object.
    const Key key{spec.name, spec.pointSize, spec.bold, spec.quality, spec.charset};
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    HFONT font = CreateFontA(-MulDiv(spec.pointSize, dpi, 72), 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                             FALSE, spec.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, spec.quality,
                             DEFAULT_PITCH | FF_DONTCARE, spec.name.c_str());
    // A failed CreateFontA is not cached, so the next request tries again; the caller gets null
    // meanwhile.
    if (font) fonts.emplace(key, font);
    return font;
}
}  // namespace

Control::~Control() {
    // Cuts the link before destroying: messages sent during DestroyWindow find no Control and go
    // to DefWindowProcA, and a subclassed system window gets its class procedure back first.
    if (hwnd_) {
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        if (baseProc_) SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(baseProc_));
        DestroyWindow(hwnd_);
    }
    // The brush belongs to the control; the font is shared and is not deleted here.
    if (brush_) DeleteObject(brush_);
}

Control* Control::FromHandle(HWND hwnd) {
    // Null for a window without a Control, or for one whose Control has already detached.
    return hwnd ? reinterpret_cast<Control*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)) : nullptr;
}

void Control::CreateWindowFor(Control* parent, const char* className, DWORD style, DWORD exStyle,
                              const Bounds& b, const char* text) {
    parent_ = parent;
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    // own means the class uses this window procedure, so the Control attaches during WM_NCCREATE
    // through lpCreateParams and sees its own creation. Any other class's window is subclassed
    // after it is created.
    const bool own = GetClassInfoExA(GetModuleHandleA(nullptr), className, &info) &&
                     info.lpfnWndProc == &Control::WindowProc;
    POINT origin{};
    // ChildHost gives the window that holds the child and, in origin, where the logical parent
    // lies on it; the bounds are shifted by that origin.
    HWND parentHwnd = parent ? parent->ChildHost(origin) : nullptr;
    // A control with a parent becomes a child window unless it asks to be a popup.
    if (parent && (style & WS_POPUP) == 0) style |= WS_CHILD;
    HWND hwnd = CreateWindowExA(exStyle, className, text, style, b.left + origin.x, b.top + origin.y, b.width, b.height,
                                parentHwnd, nullptr, GetModuleHandleA(nullptr), own ? this : nullptr);
    if (!hwnd) throw Failure("Cannot create a window of class " + std::string(className));
    if (!own) {
        hwnd_ = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // baseProc_ keeps the class procedure for DefaultProc and for the destructor to restore.
        baseProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Control::WindowProc)));
    }
    // Every new window gets its shared font at once, through WM_SETFONT, which already reaches the
    // control's handler.
    ApplyFont();
}

LRESULT CALLBACK Control::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Attaches on WM_NCCREATE from the pointer CreateWindowFor passed; any earlier message finds
    // no Control and goes to DefWindowProcA.
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* created = static_cast<Control*>(cs->lpCreateParams);
        if (created) {
            created->hwnd_ = hwnd;
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        }
    }
    Control* control = FromHandle(hwnd);
    if (!control) return DefWindowProcA(hwnd, msg, wParam, lParam);
    // The default procedure runs first, then the link is cut so that nothing later reaches the
    // Control; hwnd_ becomes null, as for a control without a window.
    if (msg == WM_NCDESTROY) {
        const LRESULT r = control->DefaultProc(msg, wParam, lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        control->hwnd_ = nullptr;
        return r;
    }
    LRESULT result = 0;
    bool handled = false;
    Guarded([&] {
        // The windowless host sees each message first, HandleMessage only when the host declines.
        // A throw leaves handled false, and the message goes on to the default procedure.
        handled = (control->windowless_ && control->windowless_->HostMessage(msg, wParam, lParam, result)) ||
                  control->HandleMessage(msg, wParam, lParam, result);
    });
    if (handled) return result;
    // The handler may have destroyed the window (closing the main window).
    if (!IsWindow(hwnd) || FromHandle(hwnd) != control) return 0;
    return control->DefaultProc(msg, wParam, lParam);
}

// Subclassed system windows go on to their class procedure, own classes to DefWindowProcA.
LRESULT Control::DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    return baseProc_ ? CallWindowProcA(baseProc_, hwnd_, msg, wParam, lParam)
                     : DefWindowProcA(hwnd_, msg, wParam, lParam);
}

// Every other message counts as left, which is why RaiseMouseButton filters the messages itself.
static MouseButton ButtonOf(UINT msg) {
    switch (msg) {
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: return MouseButton::Right;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: return MouseButton::Middle;
    default: return MouseButton::Left;
    }
}

void Control::RaiseMouseButton(UINT msg, POINT pt, const RECT& area) {
    const MouseButton button = ButtonOf(msg);
    switch (msg) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
        // Only a single left press arms a click. A left double-click does not, so its release
        // raises no second click.
        if (msg == WM_LBUTTONDOWN) leftPressed_ = true;
        if (OnMouseDown) OnMouseDown(this, button, pt.x, pt.y);
        // A double-click raises OnMouseDown before OnDblClick.
        if (msg == WM_LBUTTONDBLCLK) DoubleClicked();
        return;
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP: {
        // A click needs a left press on this control, then a left release inside the client area;
        // the release disarms either way. Example: press at 5,5 on a 100-wide control, drag to
        // 300,5 and release: OnMouseUp fires, OnClick does not.
        const bool click = msg == WM_LBUTTONUP && leftPressed_;
        if (msg == WM_LBUTTONUP) leftPressed_ = false;
        if (OnMouseUp) OnMouseUp(this, button, pt.x, pt.y);
        if (click && OnClick && PtInRect(&area, pt)) OnClick(this);
        return;
    }
    default:
        return;
    }
}

void Control::DoubleClicked() {
    if (OnDblClick) OnDblClick(this);
}

void Control::PointerOver(bool over) {
    NotifyEvent& event = over ? OnMouseEnter : OnMouseLeave;
    if (event) event(this);
}

bool Control::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case WM_COMMAND:
        // Notices from child controls go to the child's own HandleCommand with the notification
        // code; commands without a control handle (lParam 0) are left unhandled.
        if (lParam) {
            if (Control* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
                child->HandleCommand(HIWORD(wParam));
                result = 0;
                return true;
            }
        }
        return false;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        // The child chooses its own colours; a null brush from it lets the default colours stand.
        if (Control* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
            if (HBRUSH brush = child->HandleCtlColor(reinterpret_cast<HDC>(wParam))) {
                result = reinterpret_cast<LRESULT>(brush);
                return true;
            }
        }
        return false;
    case WM_CONTEXTMENU:
        // With noContextMenu_ set, the message is swallowed, so no parent or default procedure
        // shows a menu.
        if (noContextMenu_) {
            result = 0;
            return true;
        }
        return false;
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP: {
        RECT client{};
        if (hwnd_) GetClientRect(hwnd_, &client);
        // The events are raised, but false lets the message go on, so system controls keep their
        // own press handling.
        RaiseMouseButton(msg, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, client);
        return false;
    }
    case WM_MOUSEMOVE:
        MouseMoved(lParam);
        return false;
    case WM_MOUSELEAVE:
        // The notice ends the tracking. While we hold the capture the moves tell where
        // the pointer is; otherwise trust only where the pointer really is, since a
        // capture taken or given up can also end the tracking with a notice.
        leaveTracked_ = false;
        if (GetCapture() != hwnd_) UpdateHover(CursorOverUs());
        return false;
    case WM_CAPTURECHANGED:
        // No leave notice comes for a pointer that left while we held the capture, and
        // the tracking may be gone: settle the hover state from where the pointer is now.
        leaveTracked_ = false;
        UpdateHover(CursorOverUs());
        return false;
    case WM_MOUSEWHEEL: {
        // Only the sign of the delta counts: a 240 step raises one wheel-up event, the same as a
        // 120 step.
        const short delta = GET_WHEEL_DELTA_WPARAM(wParam);
        if (delta < 0 && OnMouseWheelDown) OnMouseWheelDown(this);
        if (delta > 0 && OnMouseWheelUp) OnMouseWheelUp(this);
        return false;
    }
    case WM_KEYDOWN:
    case WM_KEYUP: {
        KeyEvent& event = msg == WM_KEYDOWN ? OnKeyDown : OnKeyUp;
        if (!event) return false;
        // The handler gets the key as a variable it may change. 0 swallows the key, another value
        // is passed on to the default procedure in its place, and the same value leaves the
        // message to the usual handling.
        WORD key = static_cast<WORD>(wParam);
        event(this, key);
        return KeyPassedOn(msg, wParam, key, lParam, result);
    }
    case WM_CHAR: {
        if (!OnKeyPress) return false;
        char key = static_cast<char>(wParam);
        OnKeyPress(this, key);
        // The cast goes through unsigned char so that a character above 127 compares equal to
        // wParam. Example: 0xE9 as char is -23, as unsigned char 233.
        return KeyPassedOn(msg, wParam, static_cast<unsigned char>(key), lParam, result);
    }
    case WM_NCPAINT:
        // A frame nobody can see is not drawn: each drawing takes a device context, which
        // costs several round trips to the Wine server, for every control at the first show.
        if (!FrameOutOfSight()) return false;
        result = 0;
        return true;
    case WM_SETFOCUS:
        // Tells the root form which child took the focus, then lets the default procedure run
        // before OnEnter.
        if (auto* form = dynamic_cast<Form*>(FromHandle(GetAncestor(hwnd_, GA_ROOT)))) form->ChildFocused(hwnd_);
        result = DefaultProc(msg, wParam, lParam);
        if (OnEnter) OnEnter(this);
        return true;
    case WM_KILLFOCUS:
        // The default procedure runs before OnExit, so the focus has already left when the handler
        // runs.
        result = DefaultProc(msg, wParam, lParam);
        if (OnExit) OnExit(this);
        return true;
    default:
        return false;
    }
}

void Control::PlaceBehind(const Control* previous) {
    // A null previous brings the control to the top of its siblings; otherwise it goes directly
    // behind previous.
    SetWindowPos(hwnd_, previous ? previous->Handle() : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool Control::FrameOutOfSight() const {
    // Only child windows are checked; a top-level window's frame is always drawn.
    if (!hwnd_ || !(GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_CHILD)) return false;
    RECT window, client, area, seen;
    GetWindowRect(hwnd_, &window);
    GetClientRect(hwnd_, &client);
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const HWND parent = GetParent(hwnd_);
    GetClientRect(parent, &area);
    MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&area), 2);
    // What the parent lets be seen of the window lies inside its client area.
    if (!IntersectRect(&seen, &window, &area)) return true;
    // Otherwise the frame is out of sight when all that is seen lies within the window's own
    // client rect.
    return seen.left >= client.left && seen.top >= client.top && seen.right <= client.right &&
           seen.bottom <= client.bottom;
}

void Control::MouseMoved(LPARAM lParam) {
    // Without capture a move reaches us only while the pointer is over us; with
    // capture (a press on a picture button, a dragged knob) it may lie anywhere.
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Without capture, a move means the pointer is over us; with capture, only a point inside the
    // client area does.
    UpdateHover(GetCapture() != hwnd_ || ClientContains(pt));
    if (OnMouseMove && hwnd_) OnMouseMove(this, pt.x, pt.y);
}

bool Control::KeyPassedOn(UINT msg, WPARAM typed, WPARAM key, LPARAM lParam, LRESULT& result) {
    // 0 from the handler swallows the key: handled, result 0.
    if (key == 0) {
        result = 0;
        return true;
    }
    // Example: typed 'a' (97) changed to 'A' (65): the default procedure receives 65 in place of
    // 97.
    if (key != typed && hwnd_) {
        result = DefaultProc(msg, key, lParam);
        return true;
    }
    return false;
}

void Control::UpdateHover(bool inside) {
    if (!hwnd_) return;
    // A leave notice is asked for once per stay and not while this control holds the capture,
    // since the moves then tell where the pointer is.
    if (inside && !leaveTracked_ && GetCapture() != hwnd_) {
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd_, 0};
        leaveTracked_ = TrackMouseEvent(&tme) != FALSE;
    }
    // Enter and leave events fire only on a change, so repeated moves do not repeat them.
    if (inside == mouseInside_) return;
    mouseInside_ = inside;
    PointerOver(inside);
}

bool Control::ClientContains(POINT pt) const {
    RECT rc;
    return hwnd_ && GetClientRect(hwnd_, &rc) && PtInRect(&rc, pt);
}

bool Control::CursorOverUs() const {
    POINT pt;
    if (!hwnd_ || !GetCursorPos(&pt)) return false;
    // Another window on top, such as a child or a popup, counts as not over us even inside our
    // rect.
    if (WindowFromPoint(pt) != hwnd_) return false;
    ScreenToClient(hwnd_, &pt);
    return ClientContains(pt);
}

void Control::HandleCommand(WORD) {}

HBRUSH Control::HandleCtlColor(HDC dc) {
    // While color_ is CLR_INVALID the child gets no brush and keeps its default colours.
    if (color_ == CLR_INVALID) return nullptr;
    SetBkColor(dc, color_);
    SetTextColor(dc, font_.color);
    return brush_;
}

POINT Control::ParentOrigin() const {
    POINT origin{};
    // Only a parent without a window adds an offset; a parent with its own window holds its
    // children at 0,0.
    if (parent_ && !parent_->Handle()) parent_->ChildHost(origin);
    return origin;
}

void Control::SetBounds(int left, int top, int width, int height) {
    const POINT o = ParentOrigin();
    // TRUE repaints the moved window.
    if (hwnd_) MoveWindow(hwnd_, left + o.x, top + o.y, width, height, TRUE);
}

Bounds Control::GetBounds() const {
    if (!hwnd_) return {};
    RECT rc;
    GetWindowRect(hwnd_, &rc);
    // A child's screen rect is mapped into its parent's client coordinates, then the windowless
    // parent's origin is taken off, the reverse of SetBounds. A top-level window keeps its screen
    // position.
    HWND parent = (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd_) : nullptr;
    if (parent) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
    const POINT o = ParentOrigin();
    return {rc.left - o.x, rc.top - o.y, rc.right - rc.left, rc.bottom - rc.top};
}

void Control::SetLeft(int left) {
    const Bounds b = GetBounds();
    SetBounds(left, b.top, b.width, b.height);
}

void Control::SetTop(int top) {
    const Bounds b = GetBounds();
    SetBounds(b.left, top, b.width, b.height);
}

bool Control::Visible() const {
    return hwnd_ && (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Control::SetVisible(bool visible) {
    // An unchanged state does nothing. SW_SHOWNA shows the control without activating it, so
    // showing one does not take activation from its form.
    if (hwnd_ && visible != Visible()) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

bool Control::Enabled() const { return hwnd_ && IsWindowEnabled(hwnd_); }

void Control::SetEnabled(bool enabled) {
    if (hwnd_) EnableWindow(hwnd_, enabled);
}

void Control::SetFocus() {
    if (hwnd_) ::SetFocus(hwnd_);
}

bool Control::Focused() const { return hwnd_ && GetFocus() == hwnd_; }

void Control::HideCaret() {
    if (hwnd_) ::HideCaret(hwnd_);
}

void Control::SetColor(COLORREF color) {
    color_ = color;
    // The control owns its brush and replaces it on each change; the destructor frees the last
    // one.
    if (brush_) DeleteObject(brush_);
    brush_ = CreateSolidBrush(color);
    if (hwnd_) MarkForDrawing(hwnd_, nullptr, true);
}

void Control::SetFontColor(COLORREF color) {
    font_.color = color;
    if (hwnd_) MarkForDrawing(hwnd_, nullptr, true);
}

void Control::SetFont(const FontSpec& font) {
    font_ = font;
    ApplyFont();
}

void Control::SetFontSize(int pointSize) {
    font_.pointSize = pointSize;
    ApplyFont();
}

void Control::SetFontBold(bool bold) {
    font_.bold = bold;
    ApplyFont();
}

void Control::ApplyFont() {
    if (!hwnd_) return;
    // The control's own font is the new one before it hears of it, so it can measure.
    hfont_ = SharedFont(font_);
    // TRUE asks the control to redraw in the new font.
    SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(hfont_), TRUE);
}

std::string Control::Text() const {
    if (!hwnd_) return {};
    const int length = GetWindowTextLengthA(hwnd_);
    // Room for the terminating null; the string is then trimmed to the count GetWindowTextA
    // reports, which can be below the length asked first.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int got = GetWindowTextA(hwnd_, text.data(), length + 1);
    text.resize(static_cast<size_t>(got));
    return text;
}

void Control::SetText(const std::string& text) {
    // Setting the text it already has changes nothing and runs no change handler.
    if (hwnd_ && Text() != text) SetWindowTextA(hwnd_, text.c_str());
}

// Copies at most room - 1 characters and a null into the caller's buffer and returns the count
// copied. Example: "hello" with room 4 gives "hel" and returns 3; room 0 or a null buffer writes
// nothing and returns 0.
LRESULT CopyTextOut(const std::string& text, WPARAM room, LPARAM buffer) {
    if (room == 0 || !buffer) return 0;
    const size_t n = std::min(static_cast<size_t>(room) - 1, text.size());
    std::copy_n(text.data(), n, reinterpret_cast<char*>(buffer));
    reinterpret_cast<char*>(buffer)[n] = '\0';
    return static_cast<LRESULT>(n);
}

}  // namespace ui
