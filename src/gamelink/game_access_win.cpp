/*
 * Implements game access with Win32 calls: the window is found by class and title, its owning
 * process id looked up, and the process opened with just the memory and query rights. Reads go
 * through a buffer of their own and reach the destination only when every byte arrived; writes are
 * single bytes; the start time is the process's creation time. The bool operations return false
 * and leave their output as it was when a call fails.
 */
#include "gamelink/game_access_win.h"

#include <windows.h>

#include <array>
#include <cstring>
#include <vector>

namespace gamelink {

namespace {

HWND AsWindow(WindowHandle window) { return reinterpret_cast<HWND>(window); }
HANDLE AsHandle(ProcessHandle process) { return reinterpret_cast<HANDLE>(process); }
void* AsPointer(std::uint32_t address) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
}

constexpr DWORD kGameRights =
    PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_VM_OPERATION | PROCESS_QUERY_INFORMATION;

}  // namespace

WindowHandle WinGameAccess::FindGameWindow() {
    return reinterpret_cast<WindowHandle>(FindWindowA("Marti", "Little Fighter 2"));
}

bool WinGameAccess::WindowRectangle(WindowHandle window, WindowRect& rect) {
    RECT r{};
    if (!GetWindowRect(AsWindow(window), &r)) return false;
    rect = {r.left, r.top, r.right, r.bottom};
    return true;
}

ProcessId WinGameAccess::ProcessOfWindow(WindowHandle window) {
    DWORD pid = 0;
    // A zero return means no owning thread was found; the id is then reported as 0, the no-process
    // value.
    if (GetWindowThreadProcessId(AsWindow(window), &pid) == 0) return 0;
    return pid;
}

ProcessHandle WinGameAccess::OpenGameProcess(ProcessId pid) {
    return reinterpret_cast<ProcessHandle>(OpenProcess(kGameRights, FALSE, pid));
}

bool WinGameAccess::Read(ProcessHandle process, std::uint32_t address, void* destination,
                         std::size_t count) {
    // The game is a 32-bit process: nothing it has lies past 4 GB.
    if (process == 0 || destination == nullptr ||
        static_cast<std::uint64_t>(address) + count > 0x100000000ull) {
        return false;
    }
    // A failed read may still have copied part of the bytes; they go to a buffer of our
    // own, and only a complete read reaches the destination.
    std::array<unsigned char, 256> small;
    std::vector<unsigned char> large;
    unsigned char* buffer = small.data();
    // Reads of up to 256 bytes use the stack array; a longer one gets a heap buffer of exactly
    // count bytes.
    if (count > small.size()) {
        large.resize(count);
        buffer = large.data();
    }
    SIZE_T done = 0;
    if (!ReadProcessMemory(AsHandle(process), AsPointer(address), buffer, count, &done) ||
        done != count) {
        return false;
    }
    std::memcpy(destination, buffer, count);
    return true;
}

bool WinGameAccess::ProcessStartTime(ProcessHandle process, std::uint64_t& time) {
    if (process == 0) return false;
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(AsHandle(process), &created, &exited, &kernel, &user)) return false;
    // FILETIME splits its 64-bit value in two halves: the high half shifted up by 32, joined with
    // the low half.
    time = static_cast<std::uint64_t>(created.dwHighDateTime) << 32 | created.dwLowDateTime;
    return true;
}

bool WinGameAccess::WriteByte(ProcessHandle process, std::uint32_t address, std::uint8_t value) {
    if (process == 0) return false;
    SIZE_T done = 0;
    // Succeeds only when exactly the one byte was written.
    return WriteProcessMemory(AsHandle(process), AsPointer(address), &value, 1, &done) && done == 1;
}

void WinGameAccess::Close(ProcessHandle process) {
    if (process != 0) CloseHandle(AsHandle(process));
}

}  // namespace gamelink
