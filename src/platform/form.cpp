#include "platform/form.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/logic/failure.h"

namespace ui {

namespace {
// The top-left corner of a window of this size centred on the screen's work area.
POINT CentredOnWorkArea(int width, int height) {
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return {work.left + (work.right - work.left - width) / 2, work.top + (work.bottom - work.top - height) / 2};
}
}  // namespace

void Form::CreateForm(const FormArgs& args) {
    kind_ = args.kind;
    owner_ = args.owner;
    DWORD style = 0, exStyle = 0;
    switch (args.kind) {
    case FormKind::Main:
        style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
        exStyle = WS_EX_APPWINDOW;
        break;
    case FormKind::Dialog:
        style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
        exStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    case FormKind::Overlay:
        style = WS_POPUP | WS_CLIPCHILDREN;
        exStyle = WS_EX_TOPMOST | WS_EX_LAYERED | WS_EX_TOOLWINDOW;
        break;
    }
    RECT rc{0, 0, args.clientWidth, args.clientHeight};
    AdjustWindowRectEx(&rc, style, FALSE, exStyle);
    RegisterOwnClass(args.className);
    HWND owner = args.owner ? args.owner->Handle() : nullptr;
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    // The main form is made where its first show centres it: moving a top-level window,
    // even a hidden one, costs a few milliseconds of the start under Wine.
    POINT place{CW_USEDEFAULT, CW_USEDEFAULT};
    if (args.kind == FormKind::Main) place = CentredOnWorkArea(width, height);
    hwnd_ = CreateWindowExA(exStyle, args.className, args.caption, style, place.x, place.y, width, height, owner,
                            nullptr, GetModuleHandleA(nullptr), static_cast<Control*>(this));
    if (!hwnd_) throw Failure(std::string("Cannot create the window ") + args.className);
    if (kind_ == FormKind::Overlay) ApplyLayered();
    ApplyFont();
}

void Form::Show() {
    if (!hwnd_ || Visible()) return;
    // A failure in the show handler is reported and the window is shown all the same.
    Guarded([this] {
        if (OnShow) OnShow(this);
    });
    if (!hwnd_) return;
    if (kind_ == FormKind::Main && !shownOnce_) {
        RECT rc;
        GetWindowRect(hwnd_, &rc);
        const POINT centre = CentredOnWorkArea(rc.right - rc.left, rc.bottom - rc.top);
        if (centre.x != rc.left || centre.y != rc.top) SetPosition(centre.x, centre.y);
    }
    if (kind_ == FormKind::Dialog) CentreOverOwner();
    shownOnce_ = true;
    ShowWindow(hwnd_, kind_ == FormKind::Overlay ? SW_SHOWNOACTIVATE : SW_SHOW);
}

void Form::CentreOverOwner() {
    if (!owner_ || !owner_->Handle()) return;
    RECT own, rc;
    GetWindowRect(owner_->Handle(), &own);
    GetWindowRect(hwnd_, &rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    int left = own.left + (own.right - own.left - w) / 2;
    int top = own.top + (own.bottom - own.top - h) / 2;
    // Kept on the owner's monitor, title bar first, so it can always be reached.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromWindow(owner_->Handle(), MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        left = std::max<int>(work.left, std::min<int>(left, work.right - w));
        top = std::max<int>(work.top, std::min<int>(top, work.bottom - h));
    }
    SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Hide() {
    if (hwnd_ && Visible()) ShowWindow(hwnd_, SW_HIDE);
}

void Form::Close() {
    if (hwnd_) SendMessageA(hwnd_, WM_CLOSE, 0, 0);
}

void Form::SetClientSize(int width, int height) {
    // Asking a top-level window for the size it has still costs a round of size messages.
    RECT client{};
    if (GetClientRect(hwnd_, &client) && client.right == width && client.bottom == height) return;
    RECT rc{0, 0, width, height};
    AdjustWindowRectEx(&rc, static_cast<DWORD>(GetWindowLongPtrA(hwnd_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(hwnd_, GWL_EXSTYLE)));
    SetWindowPos(hwnd_, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Form::ClientWidth() const {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    return rc.right;
}

int Form::ClientHeight() const {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    return rc.bottom;
}

void Form::SetPosition(int left, int top) {
    SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetActiveControl(Control* control, bool deactivating) {
    const HWND chosen = control ? control->Handle() : nullptr;
    if (deactivating) {
        chosenWhileDeactivating_ = chosen;
        return;
    }
    activeControl_ = chosen;
    if (chosen && GetActiveWindow() == hwnd_) ::SetFocus(chosen);
}

void Form::ChildFocused(HWND child) {
    if (child != hwnd_ && IsChild(hwnd_, child)) activeControl_ = child;
}

bool Form::FocusActiveControl() {
    const HWND control = activeControl_;
    if (!control || !IsWindow(control) || !IsChild(hwnd_, control) || !IsWindowVisible(control) ||
        !IsWindowEnabled(control))
        return false;
    ::SetFocus(control);
    return true;
}

void Form::SetStayOnTop(bool onTop) {
    SetWindowPos(hwnd_, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::SetAlphaBlend(bool on, BYTE alpha) {
    alphaOn_ = on;
    alpha_ = alpha;
    ApplyLayered();
}

void Form::SetTransparentColor(bool on, COLORREF key) {
    keyOn_ = on;
    key_ = key;
    ApplyLayered();
}

void Form::ApplyLayered() {
    if (!hwnd_) return;
    const LONG_PTR ex = GetWindowLongPtrA(hwnd_, GWL_EXSTYLE);
    if (!(ex & WS_EX_LAYERED)) SetWindowLongPtrA(hwnd_, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    DWORD flags = 0;
    if (alphaOn_) flags |= LWA_ALPHA;
    if (keyOn_) flags |= LWA_COLORKEY;
    SetLayeredWindowAttributes(hwnd_, key_, alphaOn_ ? alpha_ : 255, flags ? flags : LWA_ALPHA);
}

Form::~Form() {
    if (IsMainForm()) Application::Instance().SetMainForm(nullptr);
}

bool Form::IsMainForm() const { return Application::Instance().MainForm() == this; }

bool Form::QueryClose() {
    bool canClose = true;
    bool failed = true;
    Guarded([&] {
        if (OnCloseQuery) OnCloseQuery(this, canClose);
        failed = false;
    });
    return canClose && !failed;
}

void Form::HandleClose() {
    if (!IsMainForm()) {
        // A close-query handler that fails refuses the close; its error is shown.
        if (QueryClose()) Hide();
        return;
    }
    switch (closeState_) {
    case CloseState::Closing:
        // Asked again while the closing steps run (from the loop of their error box):
        // they finish first.
        return;
    case CloseState::Closed:
        EndProgram();
        return;
    case CloseState::Open:
        closeState_ = CloseState::Closing;
        if (QueryClose()) {
            closeState_ = CloseState::Closed;
            EndProgram();
        } else {
            closeState_ = CloseState::Open;
        }
        return;
    }
}

void Form::HandleEndSession() {
    // Windows may end the process as soon as this message returns, so the closing
    // steps run now, inside it; no error box waits for an answer meanwhile.
    Application::Instance().SetSessionEnding(true);
    if (closeState_ != CloseState::Open) return;  // they ran already, or are running below us
    closeState_ = CloseState::Closing;
    QueryClose();
    closeState_ = CloseState::Closed;
    EndProgram();
}

void Form::EndProgram() {
    if (hwnd_) DestroyWindow(hwnd_);
    Application::Instance().Terminate();
}

bool Form::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case WM_ERASEBKGND: {
        RECT rc;
        GetClientRect(hwnd_, &rc);
        if (brush_) FillRect(reinterpret_cast<HDC>(wParam), &rc, brush_);
        else FillRect(reinterpret_cast<HDC>(wParam), &rc, GetSysColorBrush(COLOR_BTNFACE));
        result = 1;
        return true;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (chosenWhileDeactivating_) activeControl_ = chosenWhileDeactivating_;
            chosenWhileDeactivating_ = nullptr;
            return false;
        }
        // Activated while minimised (a click on the taskbar button): the window gets
        // the focus when it is restored, and passes it on then.
        if (HIWORD(wParam) == 0 && FocusActiveControl()) {
            result = 0;
            return true;
        }
        return false;
    case WM_SETFOCUS:
        // The frame itself is never where typing goes: a restore from the minimised
        // state, or an activation the system handles, gives the frame the focus, and it
        // hands it on to the remembered control.
        if (FocusActiveControl()) {
            result = 0;
            return true;
        }
        return Control::HandleMessage(msg, wParam, lParam, result);
    case WM_CLOSE:
        HandleClose();
        result = 0;
        return true;
    case WM_QUERYENDSESSION:
        if (!IsMainForm()) return false;
        // Never refuse: the closing steps run when the session really ends, and a
        // session that another program stops goes on here untouched.
        result = TRUE;
        return true;
    case WM_ENDSESSION:
        if (!IsMainForm()) return false;
        if (wParam) HandleEndSession();
        result = 0;
        return true;
    default:
        return Control::HandleMessage(msg, wParam, lParam, result);
    }
}

}  // namespace ui
