#include "gamelink/logic/game_control.h"

#include <array>
#include <utility>

#include "gamelink/logic/game_memory_map.h"

namespace gamelink {

namespace {

struct HotkeyBytes {
    std::uint8_t hideShow = kKeyUp;
    std::uint8_t chat = kKeyUp;
    std::uint8_t marker = kKeyUp;
};

// One byte of the key-state table per hotkey; a hotkey that names no key, or whose
// read fails, reads up.
HotkeyBytes ReadHotkeys(GameAccess& game, ProcessHandle process, const Hotkeys& hotkeys) {
    HotkeyBytes bytes;
    const std::pair<int, std::uint8_t*> keys[] = {
        {hotkeys.hideShow, &bytes.hideShow}, {hotkeys.chat, &bytes.chat}, {hotkeys.marker, &bytes.marker}};
    for (const auto& [hotkey, byte] : keys)
        if (IsKeyCode(hotkey)) ReadByte(game, process, KeyStateAddress(hotkey), *byte);
    return bytes;
}

// The overlay windows follow the game window, rise with it and hide behind others.
void OverlayStep(GameAccess& game, const LinkRun& link, ControlRun& control, const ControlSwitches& switches,
                 ControlHost& host) {
    WindowRect rect;
    if (game.WindowRectangle(link.GameWnd, rect)) host.FollowGame(rect);

    const Front front = host.Foreground();
    if (front == Front::Game && control.OverlayRaised == 0) {
        control.OverlayRaised = 1;
        if (switches.TypingOn == 1 && host.MessageLine().placeholder) host.SetMessageText("");
        host.RaiseOverlay();
    } else if (front == Front::Game) {
        host.KeepRaisedOrder();
    }
    if (front != Front::Game) {
        if (front == Front::Overlay) {
            // A click on the overlay took the front: the game gets it back at once, and
            // the next tick with the game in front raises the windows again.
            host.HandFrontToGame();
            control.OverlayRaised = 0;
        } else if (control.OverlayRaised == 1) {
            control.OverlayRaised = 0;
            host.HideOverlay();
        }
    }
    // While the knob of the black layer is dragged, the overlay shows as a preview.
    if (front == Front::MainWindow && host.SliderDragged()) host.PreviewOverlay();
}

// The whole key-state table in one read; a table that cannot be read holds no key
// event (each byte counts as neither down nor up).
KeyTable ReadKeyTable(GameAccess& game, ProcessHandle process) {
    std::array<std::uint8_t, kKeyTableSize> bytes{};
    KeyTable table;
    if (game.Read(process, GmKeyTable, bytes.data(), bytes.size())) {
        for (std::size_t k = 0; k < bytes.size(); ++k) table[k] = bytes[k];
    } else {
        table.fill(kUnreadable);
    }
    return table;
}

// Typing ends: the control bytes go back, the input line hides, and an empty message
// box shows its placeholder again.
void LeaveTyping(GameAccess& game, const LinkRun& link, ControlRun& control, ControlHost& host) {
    GiveBackCtl(game, link.GameProcess, link.GamePid, control);
    host.ShowInputLine(false);
    host.KeepMessageMargins();
    if (host.MessageLine().text.empty()) host.ShowPlaceholder();
}

// Every linked tick while typing is on: the caret blinks, the overlay's input line
// mirrors the message box, and at most one key event of the game's key table is taken.
void TypingStep(GameAccess& game, const LinkRun& link, ControlRun& control, const ControlSwitches& switches,
                const ControlSettings& settings, ControlHost& host) {
    switches.CaretTick += 1;
    switches.CaretStr = switches.CaretTick < kCaretOff ? "|" : "";
    if (switches.CaretTick >= kCaretPeriod) switches.CaretTick = 0;

    host.MirrorInputLine();
    TypingLine line = host.MessageLine();

    const LayoutTag tag = TagOfLayout(host.KeyboardLayout());
    const bool capsLock = host.CapsLockOn();
    const ScanOutcome outcome =
        ScanKeys(control.Keys, ReadKeyTable(game, link.GameProcess), line, settings.hotkeys, tag, capsLock);
    if (outcome.placeholderCleared) host.TakeOutPlaceholder();
    if (outcome.lineChanged) host.SetMessageText(line.text);
    if (outcome.result == ScanResult::SendLine) {
        host.SendLine();
    } else if (outcome.result == ScanResult::LeaveTyping) {
        switches.TypingOn = 0;
        LeaveTyping(game, link, control, host);
    }
}

// A new press of the chat hotkey switches typing.
void TypingSwitch(GameAccess& game, const LinkRun& link, ControlRun& control, const ControlSwitches& switches,
                  ControlHost& host, std::uint8_t chatKeyByte) {
    if (!TakePress(control.ChatKeyHeld, chatKeyByte)) return;
    switches.TypingOn = 1 - switches.TypingOn;
    switches.CaretTick = kCaretOff;
    if (switches.TypingOn == 1) {
        control.Keys.EnterGuard = 1;
        TakeCtl(game, link.GameProcess, link.GamePid, control);
        host.KeepMessageMargins();
        host.TakeOutPlaceholder();
        host.ShowInputLine(true);
    } else {
        control.Keys.EnterGuard = 0;
        LeaveTyping(game, link, control, host);
    }
}

// The run of the game behind `process`; unknown when its start time cannot be read.
GameRun RunOf(GameAccess& game, ProcessHandle process, ProcessId pid) {
    GameRun run;
    if (process == 0 || pid == 0) return run;
    run.known = game.ProcessStartTime(process, run.startTime);
    run.pid = pid;
    return run;
}

bool SameRun(const GameRun& a, const GameRun& b) {
    return a.known && b.known && a.pid == b.pid && a.startTime == b.startTime;
}

}  // namespace

void RunControlStep(GameAccess& game, const LinkRun& link, ControlRun& control, const ControlSwitches& switches,
                    const ControlSettings& settings, ControlHost& host) {
    const HotkeyBytes keys = ReadHotkeys(game, link.GameProcess, settings.hotkeys);
    if (TakePress(control.HideShowKeyHeld, keys.hideShow)) {
        switches.OverlayOn = 1 - switches.OverlayOn;
        host.SwitchOverlay(switches.OverlayOn == 1, ToggledBy::Hotkey);
    }
    // A marker press while the game clock is hidden is used up without a note.
    if (TakePress(control.MarkerKeyHeld, keys.marker) && host.ClockVisible()) host.NoteLine();
    TakeRelease(control.HideShowKeyHeld, keys.hideShow);
    TakeRelease(control.ChatKeyHeld, keys.chat);
    TakeRelease(control.MarkerKeyHeld, keys.marker);

    if (switches.OverlayOn == 1) OverlayStep(game, link, control, switches, host);
    if (switches.TypingOn == 1) TypingStep(game, link, control, switches, settings, host);
    TypingSwitch(game, link, control, switches, host, keys.chat);
}

void TakeCtl(GameAccess& game, ProcessHandle process, ProcessId pid, ControlRun& control) {
    control.CtlRun = RunOf(game, process, pid);
    for (int s = 1; s <= kPlayerSlots; ++s) {
        std::uint8_t& saved = control.SavedCtl[static_cast<std::size_t>(s)];
        std::uint8_t found = 0;
        saved = 0;
        // Left alone when the program could not be sure to give it back.
        if (!control.CtlRun.known || !ReadByte(game, process, PlayerCtlAddress(s), found)) continue;
        saved = found;
        if (found != kCtlFree) continue;
        // Owed back only when it was really written.
        saved = game.WriteByte(process, PlayerCtlAddress(s), kCtlTyping) ? kCtlTyping : 0;
    }
}

void GiveBackCtl(GameAccess& game, ProcessHandle process, ProcessId pid, ControlRun& control) {
    const bool sameRun = SameRun(control.CtlRun, RunOf(game, process, pid));
    for (int s = 1; s <= kPlayerSlots; ++s) {
        std::uint8_t& saved = control.SavedCtl[static_cast<std::size_t>(s)];
        if (saved != kCtlTyping) continue;
        saved = 0;
        if (sameRun) game.WriteByte(process, PlayerCtlAddress(s), kCtlFree);
    }
}

void GiveBackFromOutside(GameAccess& game, LinkRun& link, ControlRun& control) {
    link.GameWnd = game.FindGameWindow();
    if (link.GameWnd == 0) {
        // The game is gone, and with it the bytes that were owed.
        GiveBackCtl(game, 0, 0, control);
        return;
    }
    link.GamePid = game.ProcessOfWindow(link.GameWnd);
    ScopedProcess process(game, link.GamePid);
    link.GameProcess = process.Get();
    GiveBackCtl(game, process.Get(), link.GamePid, control);
    link.GameProcess = 0;
}

}  // namespace gamelink
