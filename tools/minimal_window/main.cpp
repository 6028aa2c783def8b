// The baseline of the start-up benchmark: registers one window class, opens one window
// and runs the message loop until the window is closed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

// As the program does for the start-up benchmark: with PALAVERIX_TRACE naming a file,
// "<seconds since 1970> painted" once no window waits to be drawn.
void TracePainted() {
    const char* path = std::getenv("PALAVERIX_TRACE");
    if (!path) return;
    FILETIME ft;
    GetSystemTimePreciseAsFileTime(&ft);
    const unsigned long long ticks = (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    if (FILE* f = std::fopen(path, "ab")) {
        std::fprintf(f, "%.6f painted\n", static_cast<double>(ticks - 116444736000000000ULL) / 1e7);
        std::fclose(f);
    }
}

LRESULT CALLBACK WindowProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(h, msg, w, l);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "MinimalWindow";
    if (!RegisterClassA(&wc)) return 1;
    HWND h = CreateWindowExA(0, wc.lpszClassName, "Minimal Window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             400, 300, nullptr, nullptr, instance, nullptr);
    if (!h) return 1;
    ShowWindow(h, show);
    UpdateWindow(h);
    bool painted = (HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) == 0;
    if (painted) TracePainted();
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
        if (!painted && (HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) == 0) {
            painted = true;
            TracePainted();
        }
    }
    return 0;
}
