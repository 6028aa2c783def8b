#include "platform/application.h"

#include "platform/control.h"
#include "platform/form.h"
#include "platform/logic/failure.h"
#include "platform/timer.h"
#include "resources/resource_ids.h"

namespace ui {

namespace {
constexpr UINT kFirstPrivateMessage = WM_APP + 0x100;
constexpr char kAppWindowClass[] = "PalaverixApplication";
constexpr char kUtilityWindowClass[] = "PalaverixUtility";
}  // namespace

Application& Application::Instance() {
    static Application app;
    return app;
}

HICON Application::Icon(bool large) const {
    const int size = GetSystemMetrics(large ? SM_CXICON : SM_CXSMICON);
    return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_PALAVERIX), IMAGE_ICON,
                                         size, size, LR_SHARED));
}

void Application::Initialize() {
    if (appWindow_) return;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &Application::AppWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kAppWindowClass;
    wc.hIcon = Icon(true);
    wc.hIconSm = Icon(false);
    RegisterClassExA(&wc);
    wc.lpfnWndProc = &Application::UtilityProc;
    wc.lpszClassName = kUtilityWindowClass;
    RegisterClassExA(&wc);
    // A hidden top-level window: found by title by a second copy, never shown.
    appWindow_ = CreateWindowExA(WS_EX_TOOLWINDOW, kAppWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 instance, nullptr);
    utilityWindow_ = CreateWindowExA(0, kUtilityWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                                     nullptr);
}

void Application::SetTitle(const std::string& title) {
    title_ = title;
    if (appWindow_) SetWindowTextA(appWindow_, title.c_str());
}

void Application::Run(Form& mainForm) {
    mainForm_ = &mainForm;
    mainForm.Show();
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void Application::Terminate() { PostQuitMessage(0); }

void Application::ShowFailure(const std::string& message) {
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
    // A second copy brings this window to the front; hand that on to the main form,
    // which is what the user sees of the program.
    if (msg == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
        Form* main = Instance().mainForm_;
        if (main && main->Handle() && IsWindowVisible(main->Handle()) && !IsIconic(main->Handle()))
            SetForegroundWindow(main->Handle());
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK Application::UtilityProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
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
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace ui
