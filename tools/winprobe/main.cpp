// winprobe: looks at and drives the windows of one Wine session from outside, the way
// a user or the system would. The end-to-end tests run it in the same WINEPREFIX as the
// program under test. Every command prints exactly one line: a window handle in hex,
// "none", a number, or one JSON value. Text bytes above 127 appear in JSON as \u00XX, so
// a reader gets the 8-bit bytes back by encoding the string as Latin-1.
//
//   find <class|-> <title|->                   handle of a top-level window or "none"
//   wait <class|-> <title|-> <ms> [visible]    the same, polling until found or timeout
//   info <hwnd>                                class, title, state, geometry, styles, ...
//   list [pid]                                 top-level windows
//   children <hwnd>                            all descendant windows
//   items <hwnd>                               rows of a list box
//   post|send <hwnd> <msg> <wparam> <lparam>   send prints the result
//   close <hwnd>                               posts WM_CLOSE
//   foreground | setforeground <hwnd>
//   msgbox-wait <title> <ms> | msgbox-ok <title>
//   watch <ms>                                 top-level windows that appear meanwhile
//   launch <exe> <class|-> <title|-> <ms>      starts exe, times until the window shows
//   mkwindow <class|-> <title> <ms> [visible]  owns a window until closed or timeout
//   peek <hwnd> <address> <count>              bytes of the window's process memory
//   holdfile <path> <ms>                       opens the file without sharing it ("held"),
//                                              keeps it open until stdin ends or timeout
//   clipboard                                  the clipboard's text (CF_TEXT) or "none"
//
// Exit code: 0 done, 1 not found or timed out, 2 bad usage.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

struct Result {
    int code;
    std::string line;
};

struct Usage {};  // thrown by the argument readers; main turns it into exit code 2

const std::string& Arg(const Args& a, size_t i) {
    if (i >= a.size()) throw Usage{};
    return a[i];
}

long long Number(const std::string& s) {
    if (s.empty()) throw Usage{};
    char* end = nullptr;
    long long v = s[0] == '-' ? std::strtoll(s.c_str(), &end, 0)
                              : static_cast<long long>(std::strtoull(s.c_str(), &end, 0));
    if (*end != '\0') throw Usage{};
    return v;
}

HWND Handle(const std::string& s) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(Number(s))); }

const char* OrNull(const std::string& s) { return s == "-" ? nullptr : s.c_str(); }

std::string Hex(uintptr_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%llX", static_cast<unsigned long long>(v));
    return buf;
}

std::string Hex(HWND h) { return h ? Hex(reinterpret_cast<uintptr_t>(h)) : std::string("none"); }

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string Bool(bool b) { return b ? "true" : "false"; }

std::string Rect(const RECT& r) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "[%ld,%ld,%ld,%ld]", r.left, r.top, r.right, r.bottom);
    return buf;
}

std::string ClassOf(HWND h) {
    char buf[256] = "";
    GetClassNameA(h, buf, sizeof buf);
    return buf;
}

std::string TitleOf(HWND h) {
    char buf[1024] = "";
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
}

// WM_GETTEXT reaches child controls of another process too (the system copies the text).
std::string TextOf(HWND h) {
    DWORD_PTR len = 0;
    if (!SendMessageTimeoutA(h, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &len)) return "";
    std::string buf(len + 1, '\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutA(h, WM_GETTEXT, len + 1, reinterpret_cast<LPARAM>(buf.data()), SMTO_ABORTIFHUNG, 2000, &got);
    buf.resize(got);
    return buf;
}

DWORD PidOf(HWND h) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    return pid;
}

std::string Brief(HWND h) {
    return "{\"hwnd\":\"" + Hex(h) + "\",\"class\":" + Quote(ClassOf(h)) + ",\"title\":" + Quote(TitleOf(h)) +
           ",\"visible\":" + Bool(IsWindowVisible(h)) + ",\"pid\":" + std::to_string(PidOf(h)) + "}";
}

BOOL CALLBACK Collect(HWND h, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
    return TRUE;
}

std::vector<HWND> TopLevel() {
    std::vector<HWND> out;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&out));
    return out;
}

std::vector<HWND> Descendants(HWND parent) {
    std::vector<HWND> out;
    EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&out));
    return out;
}

std::string JoinArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + "]";
}

// Polls every few milliseconds; a deadline of 0 looks once.
HWND Poll(const char* cls, const char* title, DWORD ms, bool visible) {
    DWORD start = GetTickCount();
    for (;;) {
        HWND h = FindWindowA(cls, title);
        if (h && (!visible || IsWindowVisible(h))) return h;
        if (GetTickCount() - start >= ms) return nullptr;
        Sleep(2);
    }
}

Result Found(HWND h) { return {h ? 0 : 1, Hex(h)}; }

UINT MessageNumber(const std::string& s) {
    static const std::map<std::string, UINT> names = {
        {"WM_CLOSE", WM_CLOSE},         {"WM_COMMAND", WM_COMMAND},         {"WM_SYSCOMMAND", WM_SYSCOMMAND},
        {"WM_KEYDOWN", WM_KEYDOWN},     {"WM_KEYUP", WM_KEYUP},             {"WM_CHAR", WM_CHAR},
        {"WM_MOUSEMOVE", WM_MOUSEMOVE}, {"WM_LBUTTONDOWN", WM_LBUTTONDOWN}, {"WM_LBUTTONUP", WM_LBUTTONUP},
        {"WM_RBUTTONDOWN", WM_RBUTTONDOWN}, {"WM_RBUTTONUP", WM_RBUTTONUP}, {"WM_MOUSEWHEEL", WM_MOUSEWHEEL},
        {"WM_ACTIVATE", WM_ACTIVATE},   {"WM_GETTEXTLENGTH", WM_GETTEXTLENGTH},
    };
    auto it = names.find(s);
    return it != names.end() ? it->second : static_cast<UINT>(Number(s));
}

Result Info(HWND h) {
    if (!IsWindow(h)) return {1, "none"};
    RECT wr{}, cr{};
    GetWindowRect(h, &wr);
    GetClientRect(h, &cr);
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    std::string layered = "null";
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    if (GetLayeredWindowAttributes(h, &key, &alpha, &flags))
        layered = "{\"key\":\"" + Hex(key) + "\",\"alpha\":" + std::to_string(alpha) +
                  ",\"flags\":" + std::to_string(flags) + "}";
    LONG_PTR exstyle = GetWindowLongPtrA(h, GWL_EXSTYLE);
    return {0, "{\"hwnd\":\"" + Hex(h) + "\",\"class\":" + Quote(ClassOf(h)) + ",\"title\":" + Quote(TitleOf(h)) +
                   ",\"visible\":" + Bool(IsWindowVisible(h)) + ",\"iconic\":" + Bool(IsIconic(h)) +
                   ",\"enabled\":" + Bool(IsWindowEnabled(h)) + ",\"topmost\":" + Bool(exstyle & WS_EX_TOPMOST) +
                   ",\"rect\":" + Rect(wr) + ",\"client\":[" + std::to_string(cr.right) + "," +
                   std::to_string(cr.bottom) + "],\"origin\":[" + std::to_string(origin.x) + "," +
                   std::to_string(origin.y) + "],\"style\":\"" + Hex(GetWindowLongPtrA(h, GWL_STYLE) & 0xFFFFFFFF) +
                   "\",\"exstyle\":\"" + Hex(exstyle & 0xFFFFFFFF) + "\",\"layered\":" + layered +
                   ",\"owner\":\"" + Hex(GetWindow(h, GW_OWNER)) + "\",\"parent\":\"" + Hex(GetAncestor(h, GA_PARENT)) +
                   "\",\"pid\":" + std::to_string(PidOf(h)) + "}"};
}

Result Children(HWND top) {
    if (!IsWindow(top)) return {1, "none"};
    std::vector<std::string> items;
    for (HWND h : Descendants(top)) {
        RECT r{};
        GetWindowRect(h, &r);
        MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&r), 2);  // into top's client area
        items.push_back("{\"hwnd\":\"" + Hex(h) + "\",\"parent\":\"" + Hex(GetParent(h)) + "\",\"id\":" +
                        std::to_string(GetDlgCtrlID(h)) + ",\"class\":" + Quote(ClassOf(h)) + ",\"rect\":" + Rect(r) +
                        ",\"visible\":" + Bool(IsWindowVisible(h)) + ",\"style\":\"" +
                        Hex(GetWindowLongPtrA(h, GWL_STYLE) & 0xFFFFFFFF) + "\",\"text\":" + Quote(TextOf(h)) + "}");
    }
    return {0, JoinArray(items)};
}

// Rows are read with the wide call: Wine hands LB_GETTEXT across processes as UTF-16
// whichever call asks, so the ANSI one gets broken text. Converted back to the code page.
Result Items(HWND box) {
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutW(box, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &count) ||
        static_cast<LONG_PTR>(count) < 0)
        return {1, "none"};
    std::vector<std::string> items;
    for (DWORD_PTR i = 0; i < count; ++i) {
        DWORD_PTR len = 0;
        SendMessageTimeoutW(box, LB_GETTEXTLEN, i, 0, SMTO_ABORTIFHUNG, 2000, &len);
        std::wstring wide(len + 1, L'\0');
        DWORD_PTR got = 0;
        SendMessageTimeoutW(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide.data()), SMTO_ABORTIFHUNG, 2000, &got);
        wide.resize(static_cast<LONG_PTR>(got) < 0 ? 0 : got);
        std::string text(wide.size() * 2 + 1, '\0');
        int n = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), text.data(),
                                    static_cast<int>(text.size()), nullptr, nullptr);
        text.resize(n > 0 ? n : 0);
        items.push_back(Quote(text));
    }
    return {0, JoinArray(items)};
}

// A message box is a "#32770" dialog; its text is the static control that has text
// (the icon is a static without any).
Result MsgBoxWait(const std::string& title, DWORD ms) {
    HWND box = Poll("#32770", title.c_str(), ms, true);
    if (!box) return {1, "none"};
    std::string text;
    for (HWND h : Descendants(box)) {
        if (lstrcmpiA(ClassOf(h).c_str(), "Static") != 0) continue;
        std::string t = TextOf(h);
        if (!t.empty()) text += (text.empty() ? "" : "\n") + t;
    }
    return {0, "{\"hwnd\":\"" + Hex(box) + "\",\"text\":" + Quote(text) + "}"};
}

Result MsgBoxOk(const std::string& title) {
    HWND box = FindWindowA("#32770", title.c_str());
    if (!box) return {1, "none"};
    HWND ok = GetDlgItem(box, IDOK);
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
    return {0, "ok"};
}

// Reports every top-level window that appears while it watches, even briefly: the
// last class and title it had and whether it was ever visible.
Result Watch(DWORD ms) {
    std::set<HWND> before;
    for (HWND h : TopLevel()) before.insert(h);
    struct Seen {
        std::string cls, title;
        DWORD pid = 0;
        bool visible = false;
    };
    std::map<HWND, Seen> seen;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        for (HWND h : TopLevel()) {
            if (before.count(h) || !IsWindow(h)) continue;
            Seen& s = seen[h];
            std::string cls = ClassOf(h), title = TitleOf(h);
            if (!cls.empty()) s.cls = cls;
            if (!title.empty()) s.title = title;
            if (!s.pid) s.pid = PidOf(h);
            s.visible = s.visible || IsWindowVisible(h);
        }
        Sleep(2);
    }
    std::vector<std::string> items;
    for (const auto& [h, s] : seen)
        items.push_back("{\"hwnd\":\"" + Hex(h) + "\",\"class\":" + Quote(s.cls) + ",\"title\":" + Quote(s.title) +
                        ",\"visible\":" + Bool(s.visible) + ",\"pid\":" + std::to_string(s.pid) + "}");
    return {0, JoinArray(items)};
}

// Starts a program in its own folder and measures from CreateProcess until a window of
// that process with the given class and title is visible. The program keeps running.
Result Launch(const std::string& exe, const char* cls, const char* title, DWORD ms) {
    std::string dir = exe.substr(0, exe.find_last_of("\\/") + 1);
    std::string cmd = "\"" + exe + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    LARGE_INTEGER freq, t0, t1;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&t0);
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.empty() ? nullptr : dir.c_str(),
                        &si, &pi))
        return {1, "{\"error\":" + std::to_string(GetLastError()) + "}"};
    CloseHandle(pi.hThread);
    HWND found = nullptr;
    for (;;) {
        HWND h = nullptr;
        while ((h = FindWindowExA(nullptr, h, cls, title)) != nullptr)
            if (PidOf(h) == pi.dwProcessId && IsWindowVisible(h)) break;
        QueryPerformanceCounter(&t1);
        if (h) {
            found = h;
            break;
        }
        if ((t1.QuadPart - t0.QuadPart) * 1000 / freq.QuadPart >= ms) break;
        if (WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0) break;
    }
    CloseHandle(pi.hProcess);
    double elapsed = static_cast<double>(t1.QuadPart - t0.QuadPart) * 1000.0 / static_cast<double>(freq.QuadPart);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", elapsed);
    return {found ? 0 : 1, "{\"pid\":" + std::to_string(pi.dwProcessId) + ",\"hwnd\":\"" + Hex(found) +
                               "\",\"ms\":" + buf + "}"};
}

LRESULT CALLBACK ProbeWindowProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(h, msg, w, l);
}

// A window of this process for the program to find; prints its handle, then pumps
// messages until the window is closed or the time is up.
Result MakeWindow(const char* cls, const std::string& title, DWORD ms, bool visible) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ProbeWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = cls ? cls : "WinprobeWindow";
    RegisterClassA(&wc);
    HWND h = CreateWindowExA(0, wc.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW, 50, 50, 300, 200, nullptr,
                             nullptr, wc.hInstance, nullptr);
    if (!h) return {1, "none"};
    if (visible) ShowWindow(h, SW_SHOW);
    std::printf("%s\n", Hex(h).c_str());
    std::fflush(stdout);
    DWORD start = GetTickCount();
    for (;;) {
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) return {0, "closed"};
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
    DestroyWindow(h);
    return {0, "timeout"};
}

// `count` bytes at `address` in the memory of the process that owns the window, as a
// JSON array of numbers; "none" when the process or the bytes cannot be read.
Result Peek(HWND h, uintptr_t address, size_t count) {
    HANDLE process = OpenProcess(PROCESS_VM_READ, FALSE, PidOf(h));
    if (!process) return {1, "none"};
    std::vector<unsigned char> bytes(count);
    SIZE_T got = 0;
    const BOOL ok = ReadProcessMemory(process, reinterpret_cast<void*>(address), bytes.data(), count, &got);
    CloseHandle(process);
    if (!ok || got != count) return {1, "none"};
    std::vector<std::string> items;
    for (unsigned char b : bytes) items.push_back(std::to_string(b));
    return {0, JoinArray(items)};
}

DWORD WINAPI ReadToEnd(void* input) {
    char buffer[256];
    DWORD got = 0;
    while (ReadFile(static_cast<HANDLE>(input), buffer, sizeof buffer, &got, nullptr) && got > 0) {
    }
    return 0;
}

// Holds a file open the way a backup tool or an editor may: no other opening of it is
// shared. Prints "held" once it has the file, then waits for its stdin to end (the
// test closes it) or the time to be up.
Result HoldFile(const std::string& path, DWORD ms) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {1, "none"};
    std::printf("held\n");
    std::fflush(stdout);
    HANDLE reader = CreateThread(nullptr, 0, ReadToEnd, GetStdHandle(STD_INPUT_HANDLE), 0, nullptr);
    if (reader) {
        WaitForSingleObject(reader, ms);
        CloseHandle(reader);
    } else {
        Sleep(ms);
    }
    CloseHandle(file);
    return {0, "released"};
}

Result Clipboard() {
    if (!OpenClipboard(nullptr)) return {1, "none"};
    std::string text;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            text = bytes;
            found = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return found ? Result{0, Quote(text)} : Result{1, "none"};
}

Result Run(const Args& a) {
    const std::string& cmd = Arg(a, 0);
    auto ms = [&](size_t i) { return static_cast<DWORD>(Number(Arg(a, i))); };
    auto flag = [&](size_t i, const char* name) { return a.size() > i && a[i] == name; };
    if (cmd == "find") return Found(FindWindowA(OrNull(Arg(a, 1)), OrNull(Arg(a, 2))));
    if (cmd == "wait") return Found(Poll(OrNull(Arg(a, 1)), OrNull(Arg(a, 2)), ms(3), flag(4, "visible")));
    if (cmd == "info") return Info(Handle(Arg(a, 1)));
    if (cmd == "list") {
        DWORD pid = a.size() > 1 ? static_cast<DWORD>(Number(a[1])) : 0;
        std::vector<std::string> items;
        for (HWND h : TopLevel())
            if (!pid || PidOf(h) == pid) items.push_back(Brief(h));
        return {0, JoinArray(items)};
    }
    if (cmd == "children") return Children(Handle(Arg(a, 1)));
    if (cmd == "items") return Items(Handle(Arg(a, 1)));
    if (cmd == "post") {
        BOOL ok = PostMessageA(Handle(Arg(a, 1)), MessageNumber(Arg(a, 2)), static_cast<WPARAM>(Number(Arg(a, 3))),
                               static_cast<LPARAM>(Number(Arg(a, 4))));
        return {ok ? 0 : 1, ok ? "ok" : "failed"};
    }
    if (cmd == "send") {
        DWORD_PTR res = 0;
        BOOL ok = SendMessageTimeoutA(Handle(Arg(a, 1)), MessageNumber(Arg(a, 2)),
                                      static_cast<WPARAM>(Number(Arg(a, 3))), static_cast<LPARAM>(Number(Arg(a, 4))),
                                      SMTO_ABORTIFHUNG, 5000, &res);
        return {ok ? 0 : 1, ok ? std::to_string(static_cast<LONG_PTR>(res)) : "timeout"};
    }
    if (cmd == "close") {
        BOOL ok = PostMessageA(Handle(Arg(a, 1)), WM_CLOSE, 0, 0);
        return {ok ? 0 : 1, ok ? "ok" : "failed"};
    }
    if (cmd == "foreground") return {0, Hex(GetForegroundWindow())};
    if (cmd == "setforeground") return {0, std::to_string(SetForegroundWindow(Handle(Arg(a, 1))))};
    if (cmd == "msgbox-wait") return MsgBoxWait(Arg(a, 1), ms(2));
    if (cmd == "msgbox-ok") return MsgBoxOk(Arg(a, 1));
    if (cmd == "watch") return Watch(ms(1));
    if (cmd == "launch") return Launch(Arg(a, 1), OrNull(Arg(a, 2)), OrNull(Arg(a, 3)), ms(4));
    if (cmd == "peek")
        return Peek(Handle(Arg(a, 1)), static_cast<uintptr_t>(Number(Arg(a, 2))),
                    static_cast<size_t>(Number(Arg(a, 3))));
    if (cmd == "mkwindow") return MakeWindow(OrNull(Arg(a, 1)), Arg(a, 2), ms(3), flag(4, "visible"));
    if (cmd == "holdfile") return HoldFile(Arg(a, 1), ms(2));
    if (cmd == "clipboard") return Clipboard();
    throw Usage{};
}

Result RunChecked(const Args& a) {
    try {
        return Run(a);
    } catch (const Usage&) {
        return {2, "usage"};
    }
}

}  // namespace

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // "\n" line ends, as the tests read them
    Args a(argv + 1, argv + argc);
    if (a.empty()) {
        std::fprintf(stderr, "usage: winprobe <command> ... (see the top of main.cpp)\n");
        return 2;
    }
    Result r = RunChecked(a);
    std::printf("%s\n", r.line.c_str());
    std::fflush(stdout);
    return r.code;
}
