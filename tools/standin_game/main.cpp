// Stand-in for the game "Little Fighter 2" in tests: a plain window of class "Marti"
// titled "Little Fighter 2", and game memory at the game's fixed addresses, laid out as
// an idle game of the chosen version. Tests drive its memory from outside, with
// WriteProcessMemory or with the messages below, and read back what the program wrote.
//
//   standin_game [--version 2.0a|2.0|1.9c|unknown] [--pos X Y] [--replay NAME]
//
// The memory is laid out before the window is created, so once the window can be
// found the memory is ready. Messages (posted, so any process can send them):
//   kMoveMessage      wParam x, lParam y: moves the window
//   kSetInt32Message  wParam address, lParam value: a little-endian 32-bit value
//   kSetByteMessage   wParam address, lParam value: one byte
// Addresses outside the game memory are ignored. WM_CLOSE ends the program. Exit
// codes: 0 closed, 1 no window, 2 bad arguments, 3 the memory is not at the game's
// addresses (a linker setting is off).
//
// The game's addresses are written out here, from the game's own memory map, and not
// taken from the program's headers: a wrong address in the program must make a test
// fail rather than be mirrored here.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::uint32_t kMemBase = 0x440000;  // must match --section-start in CMakeLists.txt
constexpr std::uint32_t kMemSize = 0x20000;
constexpr std::uint32_t kObjectBase = 0x45A000;  // player objects, 0x400 bytes each
constexpr std::uint32_t kObjectSize = 0x400;
constexpr UINT kMoveMessage = WM_APP + 1;
constexpr UINT kSetInt32Message = WM_APP + 2;
constexpr UINT kSetByteMessage = WM_APP + 3;

// The game's memory map, as far as the stand-in lays it out.
constexpr char kMarkerText[] = "TamPikWasQuiteTallSinceTheyFedHimLots";  // and its 0 byte
constexpr std::uint32_t kMarker20a = 0x44892C;
constexpr std::uint32_t kMarker20 = 0x44891C;
constexpr std::uint32_t kMarker19c = 0x446890;
constexpr std::uint32_t kReplayName = 0x44FD98;  // 30 bytes
constexpr std::uint32_t kKeyTable = 0x455378;    // 256 bytes, 117 = up
constexpr std::uint8_t kKeyUp = 117;
constexpr std::uint32_t kPlayerNames = 0x44FCC0;  // 10 bytes each, 11 apart
constexpr std::uint32_t kSlotUsed = 0x458B04;     // 1 byte each, 1 apart
constexpr std::uint32_t kPlayerObj = 0x458C94;    // 32-bit address each, 4 apart
constexpr std::uint32_t kHitPoints = 0x2FC;       // in the object
constexpr std::uint32_t kKills = 0x358;
constexpr std::uint32_t kTeam = 0x364;

}  // namespace

// The game's memory: a section of our own image placed at the game's addresses by the
// linker. Initialised, so it is real data in the image and not left out as bss.
__attribute__((section(".gamemem"), used)) unsigned char gameMemory[kMemSize] = {1};

namespace {

unsigned char* At(std::uint32_t address) { return gameMemory + (address - kMemBase); }

bool InMemory(std::uint64_t address, std::uint64_t size) {
    return address >= kMemBase && address + size <= kMemBase + kMemSize;
}

void PutInt32(std::uint32_t address, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) At(address)[i] = static_cast<unsigned char>(value >> (8 * i));
}

void PutPlayer(int slot, const char* name, std::uint32_t team) {
    const std::uint32_t object = kObjectBase + kObjectSize * static_cast<std::uint32_t>(slot - 1);
    const std::uint32_t s = static_cast<std::uint32_t>(slot - 1);
    std::memcpy(At(kPlayerNames + 11 * s), name, std::strlen(name));
    *At(kSlotUsed + s) = 1;
    PutInt32(kPlayerObj + 4 * s, object);
    PutInt32(object + kHitPoints, 500);
    PutInt32(object + kKills, 0);
    PutInt32(object + kTeam, team);
}

bool LayOut(const std::string& version, const std::string& replay) {
    std::memset(gameMemory, 0, sizeof gameMemory);
    std::uint32_t marker = 0;
    if (version == "2.0a") marker = kMarker20a;
    else if (version == "2.0") marker = kMarker20;
    else if (version == "1.9c") marker = kMarker19c;
    else if (version != "unknown") return false;
    if (marker != 0) std::memcpy(At(marker), kMarkerText, sizeof kMarkerText);
    if (replay.size() > 30) return false;
    std::memcpy(At(kReplayName), replay.data(), replay.size());
    std::memset(At(kKeyTable), kKeyUp, 256);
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
        case kSetInt32Message:
            if (InMemory(wParam, 4)) PutInt32(static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam));
            return 0;
        case kSetByteMessage:
            if (InMemory(wParam, 1)) *At(static_cast<std::uint32_t>(wParam)) = static_cast<unsigned char>(lParam);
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
    std::string replay;
    int x = 0;
    int y = 0;
    for (int i = 1; i < __argc; ++i) {
        const std::string arg = __argv[i];
        if (arg == "--version" && i + 1 < __argc) {
            version = __argv[++i];
        } else if (arg == "--replay" && i + 1 < __argc) {
            replay = __argv[++i];
        } else if (arg == "--pos" && i + 2 < __argc) {
            x = std::atoi(__argv[++i]);
            y = std::atoi(__argv[++i]);
        } else {
            return 2;
        }
    }
    if (!LayOut(version, replay)) return 2;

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
