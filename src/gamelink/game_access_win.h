#pragma once
// GameAccess over the Win32 calls: the real game's window and process memory.
#include "gamelink/logic/game_access.h"

namespace gamelink {

class WinGameAccess final : public GameAccess {
public:
    WindowHandle FindGameWindow() override;
    bool WindowRectangle(WindowHandle window, WindowRect& rect) override;
    ProcessId ProcessOfWindow(WindowHandle window) override;
    // Opens with only the rights the program uses (read, write and operate on the
    // memory, query) rather than all access: it touches the game's memory and nothing
    // else of the process.
    ProcessHandle OpenGameProcess(ProcessId pid) override;
    bool Read(ProcessHandle process, std::uint32_t address, void* destination,
              std::size_t count) override;
    bool ProcessStartTime(ProcessHandle process, std::uint64_t& time) override;
    bool WriteByte(ProcessHandle process, std::uint32_t address, std::uint8_t value) override;
    void Close(ProcessHandle process) override;
};

}  // namespace gamelink
