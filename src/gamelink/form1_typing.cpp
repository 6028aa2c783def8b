// In-game typing: a line typed in the game goes into the main window's message box,
// shows in the overlay's input line with a blinking caret, and is sent with Enter. The
// keys come from the game's own key-state table, one key event per tick.
#include "gamelink/form1_typing.h"

#include "app/form1.h"
#include "app/logic/skin.h"
#include "gamelink/control_bytes.h"
#include "gamelink/control_state.h"
#include "gamelink/game.h"
#include "gamelink/link_state.h"
#include "gamelink/logic/typing_keys.h"
#include "overlay/overlay_forms.h"
#include "platform/desktop.h"

using namespace gamelink;

namespace {

constexpr int kCaretOff = 20;     // the blink count at which the caret goes off
constexpr int kCaretPeriod = 40;  // the blink count that starts the next period

// The whole key-state table in one read; a table that cannot be read holds no key
// event (each byte counts as neither down nor up).
KeyTable ReadKeyTable() {
    std::array<std::uint8_t, kKeyTableSize> bytes{};
    KeyTable table;
    if (Game().Read(Link.GameProcess, GmKeyTable, bytes.data(), bytes.size())) {
        for (int k = 0; k < kKeyTableSize; ++k) table[static_cast<std::size_t>(k)] = bytes[static_cast<std::size_t>(k)];
    } else {
        table.fill(kUnreadable);
    }
    return table;
}

Hotkeys CurrentHotkeys() { return {Cfg.ChatHotkey, Cfg.HideShowHotkey, Cfg.MarkerHotkey}; }

// The message box keeps its inner margins and shows no caret while typing switches.
void MarginsAndNoCaret(TForm1& form1) {
    form1.Edit4.SetMargins(3, 3);
    HideCaret(form1.Edit4.Handle());
}

// Typing ends: the control bytes go back, the input line hides, and an empty message
// box shows its placeholder again.
void LeaveTyping(TForm1& form1) {
    GiveBackCtl(Link.GameProcess, Link.GamePid);
    Form4->OverLab.SetVisible(false);
    MarginsAndNoCaret(form1);
    if (form1.Edit4.Text().empty()) {
        form1.Edit4.SetText(skin::kMessagePlaceholder);
        form1.Edit4.SetFontColor(skin::kHintText);
    }
}

}  // namespace

void TypingStep(TForm1& form1) {
    Shell.CaretTick += 1;
    Shell.CaretStr = Shell.CaretTick < kCaretOff ? "|" : "";
    if (Shell.CaretTick >= kCaretPeriod) Shell.CaretTick = 0;

    const std::string text = form1.Edit4.Text();
    if (text != skin::kMessagePlaceholder) Form4->OverLab.SetText(text + Shell.CaretStr);

    ui::Desktop& desktop = ui::TheDesktop();
    const LayoutTag tag = TagOfLayout(desktop.ForegroundKeyboardLayout());
    const bool capsLock = desktop.CapsLockOn();

    TypingLine line{text, text == skin::kMessagePlaceholder};
    const ScanOutcome outcome = ScanKeys(GameControl.Keys, ReadKeyTable(), line, CurrentHotkeys(), tag, capsLock);
    if (outcome.placeholderCleared) form1.Edit4.SetFontColor(skin::kWhite);
    if (outcome.lineChanged) form1.Edit4.SetText(line.text);
    if (outcome.result == ScanResult::SendLine) {
        form1.Image5Click();
    } else if (outcome.result == ScanResult::LeaveTyping) {
        Link.TypingOn = 0;
        LeaveTyping(form1);
    }
}

void TypingSwitch(TForm1& form1, std::uint8_t chatKeyByte) {
    if (!TakePress(GameControl.ChatKeyHeld, chatKeyByte)) return;
    Link.TypingOn = 1 - Link.TypingOn;
    Shell.CaretTick = kCaretOff;
    if (Link.TypingOn == 1) {
        GameControl.Keys.EnterGuard = 1;
        TakeCtl(Link.GameProcess, Link.GamePid);
        MarginsAndNoCaret(form1);
        if (form1.Edit4.Text() == skin::kMessagePlaceholder) {
            form1.Edit4.SetText("");
            form1.Edit4.SetFontColor(skin::kWhite);
        }
        Form4->OverLab.SetVisible(true);
    } else {
        GameControl.Keys.EnterGuard = 0;
        LeaveTyping(form1);
    }
}
