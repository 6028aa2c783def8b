#pragma once
// What the program asks of the desktop beyond its own windows: which window is in
// front, handing the front to another window, the stacking of top-most windows, the
// keyboard layout of the window in front and the Caps Lock state.
// One seam, so tests drive these without a real game window or keyboard.
#include <windows.h>

#include <cstdint>

namespace ui {

// Contract: called on the UI thread only; nothing here fails loudly (the results of the
// system calls are not looked at, as none of the callers can do anything about them).
class Desktop {
public:
    virtual ~Desktop() = default;
    // The foreground window, nullptr when there is none.
    virtual HWND ForegroundWindow();
    // Asks the system to put `window` in front with the keyboard.
    virtual void SetForeground(HWND window);
    // Shows `window` at the top of the top-most band without activating it: the
    // window in front and the keyboard stay where they are.
    virtual void BringToFront(HWND window);
    // Puts `window` right below `above` in the stacking order (in the top-most band when
    // `above` is top-most), without activating it.
    virtual void PlaceBelow(HWND window, HWND above);
    // `upper` lies above `lower` in the stacking order. Walks up from `lower` only as far
    // as `upper` or the top, so reading the order of windows near the top costs little.
    virtual bool IsAbove(HWND upper, HWND lower);
    // The keyboard layout (HKL value) of the thread of the window in front.
    virtual std::uintptr_t ForegroundKeyboardLayout();
    // Caps Lock is toggled on.
    virtual bool CapsLockOn();
};

Desktop& TheDesktop();
// Tests: `desktop` answers in place of the real desktop; nullptr restores it. Not owned.
void SetDesktopForTests(Desktop* desktop);

}  // namespace ui
