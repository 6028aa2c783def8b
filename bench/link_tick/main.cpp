// The CPU time of one linked tick of the game link against the stand-in game, against
// the same calls on the game made straight in a bare loop, and against the floor: one
// tick's reads made the cheapest way (the window found, the game's fixed spans read
// once and the used players' cells together, through a handle kept open). The program's
// windows are created in this process as at start-up; the tick is the main window's
// own handler, through the program's own game access. Prints one JSON line.
//
//   bench_link_tick <stand-in exe> [ticks]
//   bench_link_tick --floor-loop <seconds> [0|1|2]
//                              the floor on a 1 ms timer, as a program linked to a
//                              running stand-in would make it; with 0, 1 or 2 only the
//                              timer, the timer and the find, or those and one read
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/project1.h"
#include "gamelink/game.h"
#include "gamelink/game_access_win.h"
#include "gamelink/link_state.h"
#include "gamelink/logic/game_memory_map.h"
#include "gamelink/logic/tick_snapshot.h"
#include "platform/application.h"
#include "resources/resource_ids.h"

namespace {

using namespace gamelink;

// The real game access, remembering the calls one tick makes on it, so a bare loop can
// repeat them.
class RecordingAccess final : public GameAccess {
public:
    enum class Op { Find, Rect, Pid, Open, Read, StartTime, Write, Close };
    struct Call {
        Op op;
        std::uint32_t address;
        std::size_t count;
    };
    bool recording = false;
    std::vector<Call> calls;
    WinGameAccess real;

    WindowHandle FindGameWindow() override {
        Note(Op::Find);
        return real.FindGameWindow();
    }
    bool WindowRectangle(WindowHandle w, WindowRect& r) override {
        Note(Op::Rect);
        return real.WindowRectangle(w, r);
    }
    ProcessId ProcessOfWindow(WindowHandle w) override {
        Note(Op::Pid);
        return real.ProcessOfWindow(w);
    }
    ProcessHandle OpenGameProcess(ProcessId pid) override {
        Note(Op::Open);
        return real.OpenGameProcess(pid);
    }
    bool Read(ProcessHandle p, std::uint32_t address, void* destination, std::size_t count) override {
        Note(Op::Read, address, count);
        return real.Read(p, address, destination, count);
    }
    bool ProcessStartTime(ProcessHandle p, std::uint64_t& time) override {
        Note(Op::StartTime);
        return real.ProcessStartTime(p, time);
    }
    bool WriteByte(ProcessHandle p, std::uint32_t address, std::uint8_t value) override {
        Note(Op::Write, address, 1);
        return real.WriteByte(p, address, value);
    }
    void Close(ProcessHandle p) override {
        if (p != 0) Note(Op::Close);
        real.Close(p);
    }

    int Count(Op op) const {
        int n = 0;
        for (const Call& c : calls) n += c.op == op;
        return n;
    }

private:
    void Note(Op op, std::uint32_t address = 0, std::size_t count = 0) {
        if (recording) calls.push_back({op, address, count});
    }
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

// One tick's reads the cheapest way, through a handle the caller keeps open: the
// window found (a closed or restarted game must still be noticed in the tick), each
// fixed span in one read, and the used players' cells in one read where they lie close
// together (as the program reads them), else one read each.
class Floor {
public:
    Floor() {
        game_ = FindWindowA("Marti", "Little Fighter 2");
        DWORD pid = 0;
        GetWindowThreadProcessId(game_, &pid);
        process_ = OpenProcess(PROCESS_VM_READ, FALSE, pid);
    }
    ~Floor() {
        if (process_) CloseHandle(process_);
    }
    bool Ok() const { return process_ != nullptr; }

    // What no link can do without on a tick: the timer alone, the window found, one
    // cell read. The floor's share of a core is set against these.
    void LeastTick(int steps) {
        if (steps >= 1) FindWindowA("Marti", "Little Fighter 2");
        if (steps >= 2) {
            std::uint32_t fight = 0;
            Read(GmFightFlag, &fight, sizeof fight);
        }
    }

    // Returns the number of reads made.
    int Tick() {
        FindWindowA("Marti", "Little Fighter 2");
        int reads = 0;
        for (const MemorySpan& span : kFixedSpans) {
            buffer_.resize(span.end - span.start);
            Read(span.start, buffer_.data(), buffer_.size());
            ++reads;
            if (span.start == kFixedSpans[std::size(kFixedSpans) - 1].start) last_ = buffer_;
        }
        const std::uint32_t base = kFixedSpans[std::size(kFixedSpans) - 1].start;
        std::vector<std::uint32_t> objects;
        for (int s = 1; s <= kPlayerSlots; ++s) {
            const std::uint32_t used = SlotUsedAddress(s) - base;
            if (last_.size() <= used || last_[used] != 1) continue;
            std::uint32_t object = 0;
            std::memcpy(&object, last_.data() + (PlayerObjAddress(s) - base), 4);
            objects.push_back(object);
        }
        if (objects.empty()) return reads;
        const auto [low, high] = std::minmax_element(objects.begin(), objects.end());
        const std::uint32_t together = *high - *low + (kObjCellsEnd - kObjCellsStart);
        if (objects.size() > 1 && together <= TickSnapshot::kPlayersReadLimit) {
            buffer_.resize(together);
            Read(*low + kObjCellsStart, buffer_.data(), together);
            return reads + 1;
        }
        for (std::uint32_t object : objects) {
            std::uint8_t cells[kObjCellsEnd - kObjCellsStart];
            Read(object + kObjCellsStart, cells, sizeof cells);
            ++reads;
        }
        return reads;
    }

private:
    void Read(std::uint32_t address, void* destination, std::size_t count) {
        SIZE_T done = 0;
        ReadProcessMemory(process_, reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), destination, count,
                          &done);
    }
    HWND game_ = nullptr;
    HANDLE process_ = nullptr;
    std::vector<std::uint8_t> buffer_, last_;
};

Floor* runningFloor = nullptr;
int leastSteps = -1;  // below 0: the whole floor

void CALLBACK FloorTick(HWND, UINT, UINT_PTR, DWORD) {
    if (leastSteps < 0)
        runningFloor->Tick();
    else
        runningFloor->LeastTick(leastSteps);
}

// The floor on a 1 ms timer for `seconds`: what the cheapest link would cost a
// program at the tick rate; with `least` 0, 1 or 2 only the timer, the find, the
// find and one read.
int FloorLoop(double seconds, int least) {
    leastSteps = least;
    Floor floor;
    if (!floor.Ok()) {
        std::fprintf(stderr, "no stand-in game to read\n");
        return 1;
    }
    runningFloor = &floor;
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, FloorTick);
    const double end = WallSeconds() + seconds;
    MSG msg;
    while (WallSeconds() < end && GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    KillTimer(nullptr, timer);
    std::printf("{\"floor_loop\":1}\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--floor-loop") == 0)
        return FloorLoop(std::atof(argv[2]), argc > 3 ? std::atoi(argv[3]) : -1);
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
    SetGameForTests(&access, true);  // the program's own layers over the recorded calls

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

    // Tick, bare calls and floor in alternating rounds, so a change of the machine's
    // load during the run weighs on all alike.
    WinGameAccess bare;
    const std::vector<RecordingAccess::Call> calls = access.calls;
    ProcessHandle kept = bare.OpenGameProcess(bare.ProcessOfWindow(bare.FindGameWindow()));
    std::vector<unsigned char> buffer(0x20000);
    const auto bareCalls = [&] {
        WindowHandle w = 0;
        ProcessHandle p = kept;
        WindowRect rect;
        for (const auto& c : calls) {
            switch (c.op) {
            case RecordingAccess::Op::Find: w = bare.FindGameWindow(); break;
            case RecordingAccess::Op::Rect: bare.WindowRectangle(w, rect); break;
            case RecordingAccess::Op::Pid: bare.ProcessOfWindow(w); break;
            case RecordingAccess::Op::Open: p = bare.OpenGameProcess(bare.ProcessOfWindow(w)); break;
            case RecordingAccess::Op::Read: bare.Read(p, c.address, buffer.data(), c.count); break;
            default: break;
            }
        }
        if (p != kept) bare.Close(p);
    };
    Floor floor;
    const int floorReads = floor.Tick();
    constexpr int kRounds = 10;
    Timing tick{0, 0}, loop{0, 0}, least{0, 0};
    for (int round = 0; round < kRounds; ++round) {
        const Timing t = Measure(ticks / kRounds, [] { Form1->Timer3Timer(nullptr); });
        const Timing b = Measure(ticks / kRounds, bareCalls);
        const Timing f = Measure(ticks / kRounds, [&] { floor.Tick(); });
        tick = {tick.cpu + t.cpu / kRounds, tick.wall + t.wall / kRounds};
        loop = {loop.cpu + b.cpu / kRounds, loop.wall + b.wall / kRounds};
        least = {least.cpu + f.cpu / kRounds, least.wall + f.wall / kRounds};
    }
    bare.Close(kept);

    std::printf(
        "{\"linked\":%d,\"ticks\":%d,\"reads_per_tick\":%d,\"finds_per_tick\":%d,\"opens_per_tick\":%d,"
        "\"other_calls_per_tick\":%d,\"floor_reads\":%d,\"tick_cpu_us\":%.2f,\"tick_wall_us\":%.2f,"
        "\"bare_cpu_us\":%.2f,\"bare_wall_us\":%.2f,\"floor_cpu_us\":%.2f,\"floor_wall_us\":%.2f,\"failures\":%d}\n",
        linked, ticks, access.Count(RecordingAccess::Op::Read), access.Count(RecordingAccess::Op::Find),
        access.Count(RecordingAccess::Op::Open),
        access.Count(RecordingAccess::Op::Pid) + access.Count(RecordingAccess::Op::Rect) +
            access.Count(RecordingAccess::Op::StartTime),
        floorReads, tick.cpu * 1e6, tick.wall * 1e6, loop.cpu * 1e6, loop.wall * 1e6, least.cpu * 1e6,
        least.wall * 1e6, failures);
    std::fflush(stdout);

    SetGameForTests(nullptr);
    DestroyForms();
    PostMessageA(game, WM_CLOSE, 0, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return linked == 1 ? 0 : 1;
}
