#include "platform/application.h"

#include <utility>

#include "platform/control.h"
#include "platform/form.h"
#include "platform/logic/failure.h"
#include "platform/timer.h"
#include "platform/trace.h"

namespace ui {

namespace {
constexpr UINT kFirstPrivateMessage = WM_APP + 0x100;
constexpr char kAppWindowClass[] = "PalaverixApplication";
}  // namespace

Application& Application::Instance() {
    static Application app;
    return app;
}

HICON Application::Icon(bool large) const {
    const int size = GetSystemMetrics(large ? SM_CXICON : SM_CXSMICON);
    return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(iconId_), IMAGE_ICON,
                                         size, size, LR_SHARED));
}

void Application::Initialize(int iconId) {
    if (appWindow_) return;
    iconId_ = iconId;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &Application::AppWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kAppWindowClass;
    // The icon comes later (GiveAppWindowIcon): the window is never seen, and under Wine
    // the icon of a new top-level window costs its making some twenty round trips to
    // the server.
    RegisterClassExA(&wc);
    // A hidden top-level window: found by title by a second copy, never shown. Timers
    // and sockets post to it as well; a window of their own would cost the start some
    // twenty-five round trips to the Wine server.
    appWindow_ = CreateWindowExA(WS_EX_TOOLWINDOW, kAppWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 instance, nullptr);
}

void Application::GiveAppWindowIcon() {
    if (!appWindow_) return;
    SetClassLongPtrA(appWindow_, GCLP_HICON, reinterpret_cast<LONG_PTR>(Icon(true)));
    SetClassLongPtrA(appWindow_, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(Icon(false)));
}

void Application::SetTitle(const std::string& title) {
    title_ = title;
    if (appWindow_) SetWindowTextA(appWindow_, title.c_str());
}

namespace {
bool IsInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

void Dispatch(MSG& msg) {
    const bool key = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    if (!key) return;
    // The characters of a key are posted behind whatever already waits in the queue (a
    // storm of socket notices, say): they belong to the key and are handled with it.
    MSG c;
    while (PeekMessageA(&c, nullptr, WM_CHAR, WM_DEADCHAR, PM_REMOVE) ||
           PeekMessageA(&c, nullptr, WM_SYSCHAR, WM_SYSDEADCHAR, PM_REMOVE))
        DispatchMessageA(&c);
}

// Draws the windows that wait for it now rather than when the queue runs empty. Bounded:
// a window that does not validate itself would come back at once.
void DrawWaitingChanges() {
    MSG msg;
    for (int i = 0; i < 64 && PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) DispatchMessageA(&msg);
}

// What the user typed or clicked is handled, and what it changed drawn, before the next
// socket notice: the system hands out posted messages before input, so a peer that
// keeps the queue full would otherwise keep the user waiting until it stops.
void HandleWaitingInput() {
    // Asking also takes in what the display system holds for the program (Wine reads
    // its X events there; while the queue never runs empty it would seldom do so).
    if (HIWORD(GetQueueStatus(QS_INPUT)) == 0) return;
    MSG msg;
    bool any = false;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) {
        Dispatch(msg);
        any = true;
    }
    if (any) DrawWaitingChanges();
}
}  // namespace

void Application::Run(Form& mainForm) {
    mainForm_ = &mainForm;
    firstPaintPending_ = true;
    mainForm.Show();
    // The whole window is drawn at once, its controls with it, rather than one paint
    // message after another through the queue (each a round trip to the Wine server).
    RedrawWindow(mainForm.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    bool painted = false;
    // The first moment no window of the program waits to be drawn: the first complete
    // paint (also for the start-up benchmark), then what waited for it.
    const auto afterPaint = [&] {
        if (painted || (HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) != 0) return;
        painted = true;
        firstPaintPending_ = false;
        Trace("painted");
        for (const auto& work : std::exchange(afterFirstPaint_, {})) Guarded(work);
    };
    afterPaint();
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // Socket notices come to the application window as private messages.
        if (msg.hwnd == appWindow_ && msg.message >= kFirstPrivateMessage) HandleWaitingInput();
        Dispatch(msg);
        // The user's own action is drawn at once, whatever waits behind it.
        if (IsInput(msg.message)) DrawWaitingChanges();
        afterPaint();
    }
    firstPaintPending_ = false;
}

void Application::Terminate() { PostQuitMessage(0); }

void Application::ShowFailure(const std::string& message) {
    if (sessionEnding_) return;
    const std::string text = ErrorBoxText(message);
    if (failureSink_) {
        failureSink_(text);
        return;
    }
    HWND owner = GetActiveWindow();
    if (!owner && mainForm_) owner = mainForm_->Handle();
    MessageBoxA(owner, text.c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
}

UINT Application::RegisterMessage(std::function<void(WPARAM, LPARAM)> handler) {
    messageHandlers_.push_back(std::move(handler));
    return kFirstPrivateMessage + static_cast<UINT>(messageHandlers_.size() - 1);
}

LRESULT CALLBACK Application::AppWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Application& app = Instance();
    if (msg == WM_TIMER) {
        Timer::Dispatch(wParam);
        return 0;
    }
    if (msg >= kFirstPrivateMessage && msg < kFirstPrivateMessage + app.messageHandlers_.size()) {
        const auto& handler = app.messageHandlers_[msg - kFirstPrivateMessage];
        Guarded([&] { handler(wParam, lParam); });
        return 0;
    }
    // A second copy brings this window to the front; hand that on to the main form,
    // which is what the user sees of the program.
    if (msg == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
        Form* main = app.mainForm_;
        if (main && main->Handle() && IsWindowVisible(main->Handle()) && !IsIconic(main->Handle()))
            SetForegroundWindow(main->Handle());
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace ui
