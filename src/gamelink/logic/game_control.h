#pragma once
// What the linked tick decides after the game events: the three hotkeys read from the
// game's key-state table with their press latches, the overlay switched by its hotkey,
// the marker's note, the overlay windows following the game window, rising with it,
// hiding behind other windows and handing the front back to it; in-game typing (the
// caret, the key scan, Enter, the chat key's switch) and the players' control bytes it
// sets and gives back. The main window applies the decisions through ControlHost.
#include <cstdint>
#include <string>

#include "gamelink/logic/game_access.h"
#include "gamelink/logic/link_run.h"
#include "gamelink/logic/typing_keys.h"

namespace gamelink {

// The run of the game whose control bytes typing set: its process id and start time.
// Bytes are given back only into that same run.
struct GameRun {
    ProcessId pid = 0;
    std::uint64_t startTime = 0;
    bool known = false;
};

// The run state of the hotkeys, the overlay's control and in-game typing.
struct ControlRun {
    // Press latches of the three hotkeys.
    std::uint8_t HideShowKeyHeld = 0;
    std::uint8_t ChatKeyHeld = 0;
    std::uint8_t MarkerKeyHeld = 0;
    // The overlay windows were made visible and raised for the game in front.
    std::uint8_t OverlayRaised = 0;
    // In-game typing: Shift, the keys acted on, the Enter guard.
    TypingKeys Keys;
    // Per player slot: the control byte found when typing was switched on, 3 where the
    // program set it from 0 to 3 and owes a 0 back.
    PerSlot<std::uint8_t> SavedCtl{};
    GameRun CtlRun;  // the game run SavedCtl belongs to
};

// The switches that other parts of the program read too, and the input line's caret.
struct ControlSwitches {
    int& TypingOn;
    int& OverlayOn;
    int& CaretTick;
    std::string& CaretStr;
};

struct ControlSettings {
    Hotkeys hotkeys;
};

inline constexpr int kCaretOff = 20;     // the blink count at which the caret goes off
inline constexpr int kCaretPeriod = 40;  // the blink count that starts the next period

enum class Front { Game, Overlay, MainWindow, Other };
enum class ToggledBy { Hotkey, Button };

// What the control step asks of the main window and the overlay. Called on the UI
// thread, within the tick (or the link button's and the exit's handlers).
class ControlHost {
public:
    virtual ~ControlHost() = default;

    // The overlay was switched: its windows are shown in front or hidden, in the order
    // `by` gives, placed over the game window, and the overlay button shows the state.
    virtual void SwitchOverlay(bool on, ToggledBy by) = 0;
    virtual bool ClockVisible() = 0;
    virtual void NoteLine() = 0;

    // The overlay windows follow the game window, whose screen rectangle is `game`:
    // moved where their place over it differs from where they stand.
    virtual void FollowGame(const WindowRect& game) = 0;
    // The window in front, as the game, an overlay window, the main window or another.
    virtual Front Foreground() = 0;
    // Each overlay window made visible if hidden, then raised top-most: the mouse
    // catcher on top, the text window under it, the black layer lowest.
    virtual void RaiseOverlay() = 0;
    // The game stays in front after a raise: that order is set again where it changed.
    virtual void KeepRaisedOrder() = 0;
    virtual void HideOverlay() = 0;  // each made hidden if visible
    virtual void HandFrontToGame() = 0;
    virtual bool SliderDragged() = 0;
    virtual void PreviewOverlay() = 0;  // each made visible if hidden, without raising

    // The message box (the typing line) and the overlay's input line.
    virtual TypingLine MessageLine() = 0;
    virtual void SetMessageText(const std::string& text) = 0;  // its colour unchanged
    // Where the box holds its placeholder, it is emptied and takes the colour of text.
    virtual void TakeOutPlaceholder() = 0;
    virtual void ShowPlaceholder() = 0;  // the placeholder in its hint colour
    virtual void KeepMessageMargins() = 0;  // inner margins and no caret
    // The input line shows the message box's text and the caret (CaretStr), or nothing
    // while the box holds its placeholder.
    virtual void MirrorInputLine() = 0;
    virtual void ShowInputLine(bool visible) = 0;
    virtual void SendLine() = 0;  // the message box's line sent, or run as a command line

    virtual std::uintptr_t KeyboardLayout() = 0;  // of the window in front
    virtual bool CapsLockOn() = 0;
};

// The hotkeys, the overlay's following and raising, the typing step and the chat key's
// switch of one linked tick, through the tick's open process (`link`).
void RunControlStep(GameAccess& game, const LinkRun& link, ControlRun& control, const ControlSwitches& switches,
                    const ControlSettings& settings, ControlHost& host);

// Typing switched on: each player's control byte is read into SavedCtl and the ones
// that hold 0 are set to 3, remembering which run of the game `process` is. A byte that
// cannot be read, or a game whose run cannot be told, is left alone.
void TakeCtl(GameAccess& game, ProcessHandle process, ProcessId pid, ControlRun& control);
// Writes 0 back into every control byte typing set, through `process`, if it is the
// run in which they were set; forgets them either way.
void GiveBackCtl(GameAccess& game, ProcessHandle process, ProcessId pid, ControlRun& control);
// The give-back from outside the tick (the link button, the exit): the game is looked
// up and opened for it, and closed again. With no game window nothing is written.
void GiveBackFromOutside(GameAccess& game, LinkRun& link, ControlRun& control);

}  // namespace gamelink
