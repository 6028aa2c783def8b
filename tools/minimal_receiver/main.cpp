// The baseline of the receive benchmark: listens on a port with WSAAsyncSelect on a
// window's thread, as the chat does, and counts what it reads. Its window title says
// how many bytes it has taken in and when, in seconds since 1970 ("received <n> at <t>"),
// for the benchmark to read.
//
// Usage: minimal_receiver <port>
#include <winsock2.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr UINT kSocketMessage = WM_APP + 1;
unsigned long long received = 0;

void ShowCount(HWND h) {
    FILETIME ft;
    GetSystemTimePreciseAsFileTime(&ft);
    const unsigned long long ticks = (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    char title[96];
    std::snprintf(title, sizeof title, "received %llu at %.6f", received,
                  static_cast<double>(ticks - 116444736000000000ULL) / 1e7);
    SetWindowTextA(h, title);
}

LRESULT CALLBACK WindowProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == kSocketMessage) {
        const auto s = static_cast<SOCKET>(w);
        switch (WSAGETSELECTEVENT(l)) {
        case FD_ACCEPT: {
            const SOCKET c = accept(s, nullptr, nullptr);
            if (c != INVALID_SOCKET) WSAAsyncSelect(c, h, kSocketMessage, FD_READ | FD_CLOSE);
            break;
        }
        case FD_READ:
        case FD_CLOSE: {
            static char buffer[8192];
            int n;
            while ((n = recv(s, buffer, sizeof buffer, 0)) > 0) received += static_cast<unsigned long long>(n);
            ShowCount(h);
            if (WSAGETSELECTEVENT(l) == FD_CLOSE) closesocket(s);
            break;
        }
        default: break;
        }
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(h, msg, w, l);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command, int) {
    const int port = std::atoi(command);
    WSADATA data;
    if (port <= 0 || WSAStartup(MAKEWORD(2, 2), &data) != 0) return 1;
    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = "MinimalReceiver";
    if (!RegisterClassA(&wc)) return 1;
    HWND h = CreateWindowExA(0, wc.lpszClassName, "received 0 at 0", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100, nullptr,
                             nullptr, instance, nullptr);
    if (!h) return 1;
    const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, SOMAXCONN) != 0)
        return 1;
    WSAAsyncSelect(listener, h, kSocketMessage, FD_ACCEPT);
    ShowWindow(h, SW_SHOWNOACTIVATE);
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    closesocket(listener);
    WSACleanup();
    return 0;
}
