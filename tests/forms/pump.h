#pragma once
// The test thread's messages, run while a test waits, as the program's own loop would
// run them; and the system's own mouse, pressed and released through SendInput.
#include <windows.h>

#include <algorithm>
#include <functional>

namespace testing_support {

// Dispatches every message waiting now.
inline void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Pumps until `done` holds or the time is up; true when it held.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        Pump();
        if (done()) return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return false;
        // Wakes for input and timers at once, and looks at `done` at least every 5 ms.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(end - now, 5)),
                                  QS_ALLINPUT);
    }
}

// Pumps for a while: timer ticks and injected input arrive meanwhile, and what must not
// happen has its chance to.
inline void PumpFor(DWORD ms) {
    PumpUntil([] { return false; }, ms);
}

// One change of the system mouse's buttons or wheel (MOUSEEVENTF_LEFTDOWN, ...).
inline void InjectMouse(DWORD flags, DWORD data = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.mouseData = data;
    SendInput(1, &input, sizeof input);
}

}  // namespace testing_support
