#pragma once
// The stand-in game, started as a separate process for a test and ended with it: a
// window of class "Marti" and memory at the game's fixed addresses, which a test
// changes through posted messages as the game would change it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace forms_testing {

constexpr UINT kStandinMove = WM_APP + 1;
constexpr UINT kStandinSetInt32 = WM_APP + 2;  // wParam address, lParam value
constexpr UINT kStandinSetByte = WM_APP + 3;

// The build folder as a Windows path; PALAVERIX_BIN may be a Unix path, which Wine
// reaches through drive Z:.
inline std::string StandinPath() {
    const char* bin = std::getenv("PALAVERIX_BIN");
    std::string dir = bin != nullptr ? bin : "";
    if (dir.empty()) {
        char exe[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, exe, MAX_PATH);
        dir = exe;
        dir.resize(dir.find_last_of("\\/"));
    }
    if (!dir.empty() && dir[0] == '/') dir = "Z:" + dir;
    for (char& c : dir) {
        if (c == '/') c = '\\';
    }
    return dir + "\\tools\\standin_game\\standin_game.exe";
}

// Polls until the condition holds or the time is up.
template <class Condition>
bool WaitFor(Condition condition, DWORD timeoutMs = 10000) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (GetTickCount64() < end) {
        if (condition()) return true;
        Sleep(20);
    }
    return condition();
}

struct FoundWindow {
    DWORD pid;
    HWND window;
};

inline BOOL CALLBACK MatchPid(HWND window, LPARAM param) {
    auto* found = reinterpret_cast<FoundWindow*>(param);
    char cls[16] = {};
    GetClassNameA(window, cls, sizeof cls);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == found->pid && std::strcmp(cls, "Marti") == 0) {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

// One running stand-in game, ended and released when the test ends.
class StandinGame {
public:
    explicit StandinGame(const std::string& args) {
        std::string command = "\"" + StandinPath() + "\" " + args;
        STARTUPINFOA si{};
        si.cb = sizeof si;
        if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &si, &pi_)) {
            ADD_FAILURE() << "cannot start " << command << ": error " << GetLastError();
            return;
        }
        // The stand-in lays out its memory before it creates the window.
        FoundWindow found{pi_.dwProcessId, nullptr};
        WaitFor([&] {
            EnumWindows(MatchPid, reinterpret_cast<LPARAM>(&found));
            return found.window != nullptr ||
                   WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0;
        });
        window_ = found.window;
        if (window_ == nullptr) {
            DWORD code = 0;
            GetExitCodeProcess(pi_.hProcess, &code);
            ADD_FAILURE() << "no stand-in window; exit code " << code;
        }
    }
    ~StandinGame() {
        if (pi_.hProcess == nullptr) return;
        if (window_ != nullptr) PostMessageA(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi_.hProcess, 5000) != WAIT_OBJECT_0) {
            TerminateProcess(pi_.hProcess, 1);
            WaitForSingleObject(pi_.hProcess, 5000);
        }
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
    }
    StandinGame(const StandinGame&) = delete;
    StandinGame& operator=(const StandinGame&) = delete;

    bool Running() const { return window_ != nullptr; }
    // Changes its memory; the stand-in applies it when it takes the message.
    void SetInt32(std::uint32_t address, std::int32_t value) const {
        PostMessageA(window_, kStandinSetInt32, address, static_cast<LPARAM>(value));
    }
    void SetByte(std::uint32_t address, std::uint8_t value) const {
        PostMessageA(window_, kStandinSetByte, address, value);
    }
    // Ends it at once, as a game that crashes.
    void Kill() {
        TerminateProcess(pi_.hProcess, 1);
        WaitForSingleObject(pi_.hProcess, 5000);
        window_ = nullptr;
    }
    HWND Window() const { return window_; }
    DWORD Pid() const { return pi_.dwProcessId; }

private:
    PROCESS_INFORMATION pi_{};
    HWND window_ = nullptr;
};

}  // namespace forms_testing
