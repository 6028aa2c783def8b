// Stand-in for the game "Little Fighter 2" in tests: a plain window of class "Marti"
// titled "Little Fighter 2", and game memory at the game's fixed addresses, laid out as
// an idle game of the chosen version. Tests drive its memory from outside with
// WriteProcessMemory and read back what the program wrote; the stand-in itself never
// changes it after start-up.
//
//   standin_game [--version 2.0a|2.0|1.9c|unknown] [--pos X Y]
//
// The memory is laid out before the window is created, so once the window can be
// found the memory is ready. A posted kMoveMessage (wParam x, lParam y) moves the
// window; WM_CLOSE ends the program. Exit codes: 0 closed, 1 no window, 2 bad
// arguments, 3 the memory is not at the game's addresses (a linker setting is off).
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gamelink/logic/game_memory_map.h"

using namespace gamelink;

namespace {

constexpr std::uint32_t kMemBase = 0x440000;  // must match --section-start in CMakeLists.txt
constexpr std::uint32_t kMemSize = 0x20000;
constexpr std::uint32_t kObjectBase = 0x45A000;  // player objects, 0x400 bytes each
constexpr std::uint32_t kObjectSize = 0x400;
constexpr UINT kMoveMessage = WM_APP + 1;

}  // namespace

// The game's memory: a section of our own image placed at the game's addresses by the
// linker. Initialised, so it is real data in the image and not left out as bss.
__attribute__((section(".gamemem"), used)) unsigned char gameMemory[kMemSize] = {1};

namespace {

unsigned char* At(std::uint32_t address) { return gameMemory + (address - kMemBase); }

void PutInt32(std::uint32_t address, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) At(address)[i] = static_cast<unsigned char>(value >> (8 * i));
}

void PutPlayer(int slot, const char* name, std::uint32_t team) {
    const std::uint32_t object = kObjectBase + kObjectSize * static_cast<std::uint32_t>(slot - 1);
    std::memcpy(At(PlayerNameAddress(slot)), name, std::strlen(name));
    *At(SlotUsedAddress(slot)) = 1;
    PutInt32(PlayerObjAddress(slot), object);
    PutInt32(object + kObjHitPoints, 500);
    PutInt32(object + kObjKills, 0);
    PutInt32(object + kObjTeam, team);
}

bool LayOut(const std::string& version) {
    std::memset(gameMemory, 0, sizeof gameMemory);
    std::uint32_t marker = 0;
    if (version == "2.0a") marker = GmMarker20a;
    else if (version == "2.0") marker = GmMarker20;
    else if (version == "1.9c") marker = GmMarker19c;
    else if (version != "unknown") return false;
    if (marker != 0) std::memcpy(At(marker), kVersionMarker.data(), kVersionMarker.size());
    std::memset(At(GmKeyTable), kKeyUp, kKeyCount);
    PutPlayer(1, "Alpha", 1);
    PutPlayer(2, "Bravo", 2);
    PutPlayer(5, "Echo", 1);
    return true;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kMoveMessage:
            SetWindowPos(window, nullptr, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // The linker must have put the memory where the game has it; anything else would
    // make every test read the wrong bytes, so refuse to start.
    if (reinterpret_cast<std::uintptr_t>(gameMemory) != kMemBase) return 3;

    std::string version = "2.0a";
    int x = 0;
    int y = 0;
    for (int i = 1; i < __argc; ++i) {
        const std::string arg = __argv[i];
        if (arg == "--version" && i + 1 < __argc) {
            version = __argv[++i];
        } else if (arg == "--pos" && i + 2 < __argc) {
            x = std::atoi(__argv[++i]);
            y = std::atoi(__argv[++i]);
        } else {
            return 2;
        }
    }
    if (!LayOut(version)) return 2;

    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "Marti";
    if (!RegisterClassA(&wc)) return 1;
    HWND window = CreateWindowExA(0, "Marti", "Little Fighter 2",
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, x, y,
                                  640, 480, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    ShowWindow(window, SW_SHOW);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
