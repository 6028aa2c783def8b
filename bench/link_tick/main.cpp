// The CPU time of one linked tick of the game link against the stand-in game, and of
// the same sequence of game reads made straight on the game access in a bare loop.
// The program's windows are created in this process as at start-up; the tick is the
// main window's own handler. Prints one JSON line.
//
//   bench_link_tick <stand-in exe> [ticks]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/project1.h"
#include "gamelink/game.h"
#include "gamelink/game_access_win.h"
#include "gamelink/link_state.h"
#include "platform/application.h"
#include "resources/resource_ids.h"

namespace {

using namespace gamelink;

// The real game access, remembering the calls of one tick so a bare loop can repeat them.
class RecordingAccess final : public GameAccess {
public:
    struct ReadCall {
        std::uint32_t address;
        std::size_t count;
    };
    bool recording = false;
    std::vector<ReadCall> reads;
    int finds = 0, opens = 0;
    WinGameAccess real;

    WindowHandle FindGameWindow() override {
        if (recording) ++finds;
        return real.FindGameWindow();
    }
    bool WindowRectangle(WindowHandle w, WindowRect& r) override { return real.WindowRectangle(w, r); }
    ProcessId ProcessOfWindow(WindowHandle w) override { return real.ProcessOfWindow(w); }
    ProcessHandle OpenGameProcess(ProcessId pid) override {
        if (recording) ++opens;
        return real.OpenGameProcess(pid);
    }
    bool Read(ProcessHandle p, std::uint32_t address, void* destination, std::size_t count) override {
        if (recording) reads.push_back({address, count});
        return real.Read(p, address, destination, count);
    }
    bool ProcessStartTime(ProcessHandle p, std::uint64_t& time) override { return real.ProcessStartTime(p, time); }
    bool WriteByte(ProcessHandle p, std::uint32_t address, std::uint8_t value) override {
        return real.WriteByte(p, address, value);
    }
    void Close(ProcessHandle p) override { real.Close(p); }
};

double ThreadCpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;
}

double WallSeconds() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Timing {
    double cpu, wall;
};

template <class Body>
Timing Measure(int rounds, Body body) {
    const double cpu0 = ThreadCpuSeconds();
    const double wall0 = WallSeconds();
    for (int i = 0; i < rounds; ++i) body();
    return {(ThreadCpuSeconds() - cpu0) / rounds, (WallSeconds() - wall0) / rounds};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_link_tick <standin_game.exe> [ticks]\n");
        return 2;
    }
    const int ticks = argc > 2 ? std::atoi(argv[2]) : 3000;

    std::string command = std::string("\"") + argv[1] + "\" --replay bench.lfr";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        std::fprintf(stderr, "cannot start the stand-in game\n");
        return 1;
    }
    RecordingAccess access;
    for (int i = 0; i < 500 && access.real.FindGameWindow() == 0; ++i) Sleep(20);

    ui::Application& app = ui::Application::Instance();
    app.Initialize(IDI_PALAVERIX);
    app.SetTitle("> Palaverix bench");
    int failures = 0;
    app.SetFailureSink([&](const std::string&) { ++failures; });
    CreateForms();
    Form1->Show();
    SetGameForTests(&access);

    // Link, then a fight in progress: the clock runs and every player is looked at.
    Form1->Image325Click(&Form1->Image325);
    Form1->Timer3.SetEnabled(false);  // the bench drives the ticks itself
    Link.GameLinked = 0;
    Form1->Timer3Timer(nullptr);
    const HWND game = reinterpret_cast<HWND>(access.real.FindGameWindow());
    PostMessageA(game, WM_APP + 2, 0x450B80, 1);  // fight flag
    PostMessageA(game, WM_APP + 2, 0x450BBC, 900);  // frames
    Sleep(200);
    Form1->Timer3Timer(nullptr);

    access.recording = true;
    Form1->Timer3Timer(nullptr);
    access.recording = false;
    const int linked = Link.GameLinked;

    // Tick and bare loop in alternating rounds, so a change of the machine's load
    // during the run weighs on both alike.
    WinGameAccess bare;
    const std::vector<RecordingAccess::ReadCall> reads = access.reads;
    unsigned char buffer[256];
    const auto bareReads = [&] {
        const WindowHandle w = bare.FindGameWindow();
        ScopedProcess p(bare, bare.ProcessOfWindow(w));
        for (const auto& r : reads) bare.Read(p.Get(), r.address, buffer, r.count);
    };
    constexpr int kRounds = 10;
    Timing tick{0, 0};
    Timing loop{0, 0};
    for (int round = 0; round < kRounds; ++round) {
        const Timing t = Measure(ticks / kRounds, [] { Form1->Timer3Timer(nullptr); });
        const Timing b = Measure(ticks / kRounds, bareReads);
        tick = {tick.cpu + t.cpu / kRounds, tick.wall + t.wall / kRounds};
        loop = {loop.cpu + b.cpu / kRounds, loop.wall + b.wall / kRounds};
    }

    std::printf(
        "{\"linked\":%d,\"ticks\":%d,\"reads_per_tick\":%zu,\"tick_cpu_us\":%.2f,\"tick_wall_us\":%.2f,"
        "\"bare_cpu_us\":%.2f,\"bare_wall_us\":%.2f,\"failures\":%d}\n",
        linked, ticks, reads.size(), tick.cpu * 1e6, tick.wall * 1e6, loop.cpu * 1e6, loop.wall * 1e6, failures);
    std::fflush(stdout);

    SetGameForTests(nullptr);
    DestroyForms();
    PostMessageA(game, WM_CLOSE, 0, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return linked == 1 ? 0 : 1;
}
