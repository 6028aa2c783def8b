/*
 * Implements the desktop seam with direct system calls. TheDesktop returns one real instance
 * unless a test has installed its own through SetDesktopForTests, which is only pointed to, never
 * owned.
 */
#include "platform/desktop.h"

namespace ui {

namespace {
Desktop* testDesktop = nullptr;
}

HWND Desktop::ForegroundWindow() { return GetForegroundWindow(); }

void Desktop::SetForeground(HWND window) { SetForegroundWindow(window); }

void Desktop::BringToFront(HWND window) {
    // Without SWP_NOACTIVATE the window would also take the foreground, and with it
    // the keyboard from the game the overlay lies over.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Desktop::PlaceBelow(HWND window, HWND above) {
    SetWindowPos(window, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool Desktop::IsAbove(HWND upper, HWND lower) {
    // GW_HWNDPREV steps toward the top of the z-order, so meeting upper before nullptr means it
    // lies above; upper equal to lower gives false.
    for (HWND h = GetWindow(lower, GW_HWNDPREV); h != nullptr; h = GetWindow(h, GW_HWNDPREV))
        if (h == upper) return true;
    return false;
}

std::uintptr_t Desktop::ForegroundKeyboardLayout() {
    const DWORD thread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    return reinterpret_cast<std::uintptr_t>(GetKeyboardLayout(thread));
}

// Bit 0 of GetKeyState is the toggle state, not whether the key is held.
bool Desktop::CapsLockOn() { return (GetKeyState(VK_CAPITAL) & 1) != 0; }

Desktop& TheDesktop() {
    static Desktop real;
    return testDesktop ? *testDesktop : real;
}

void SetDesktopForTests(Desktop* desktop) { testDesktop = desktop; }

}  // namespace ui
