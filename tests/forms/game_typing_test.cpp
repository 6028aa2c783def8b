// In-game typing: the typing switch with the players' control bytes, keys typed from
// the game's key table into the message box and the overlay's input line, sending with
// Enter, and giving the control bytes back on every way out, only into the game run in
// which they were set.
#include "app/logic/skin.h"
#include "chat/chat_state.h"
#include "forms/game_control_fixture.h"
#include "gamelink/control_bytes.h"
#include "platform/application.h"

namespace {

using namespace gamelink;
using game_control_test::kGameWindow;
using game_control_test::LinkedGame;

using Bytes = std::vector<std::uint8_t>;

// Each switch is a press of the chat hotkey through the fixture's Press, and the line under test
// is the main window's message box.
class Typing : public LinkedGame {
protected:
    void SwitchTyping() { Press(Cfg.ChatHotkey); }
    static std::string Line() { return Form1->Edit4.Text(); }
};

TEST_F(Typing, TheSwitchSetsFreeControlBytesAndGivesExactlyThoseBack) {
    StartLinked();
    SetControlBytes({0, 0, 3, 7, 0, 0, 0, 0});
    // Only the bytes that held 0 are set to 3; the 3 and the 7 already there are left as they
    // were.
    SwitchTyping();
    EXPECT_EQ(Link.TypingOn, 1);
    EXPECT_EQ(ControlBytes(), (Bytes{3, 3, 3, 7, 3, 3, 3, 3}));
    EXPECT_EQ(Line(), "");
    EXPECT_EQ(Form1->Edit4.FontColor(), skin::kWhite);
    EXPECT_TRUE(Form4->OverLab.Visible());

    game.ClearWrites();
    SwitchTyping();
    EXPECT_EQ(Link.TypingOn, 0);
    // A byte that already held 3 is given back as 0 too; other values are left alone.
    EXPECT_EQ(ControlBytes(), (Bytes{0, 0, 0, 7, 0, 0, 0, 0}));
    // Seven writes: the six bytes the switch set plus the one that already held 3, while the 7 is
    // never written.
    EXPECT_EQ(game.Writes().size(), 7u);
    EXPECT_EQ(Line(), skin::kMessagePlaceholder);
    EXPECT_EQ(Form1->Edit4.FontColor(), skin::kHintText);
    EXPECT_FALSE(Form4->OverLab.Visible());

    // Switched on again with the chat key held: it acts once per press.
    game.SetKey(Cfg.ChatHotkey, true);
    Tick();
    Tick();
    EXPECT_EQ(Link.TypingOn, 1);
}

TEST_F(Typing, ALineTypedInTheGameIsSentWithEnterAndAnEmptyEnterLeaves) {
    StartLinked();
    SwitchTyping();
    // Typed without Caps Lock, the letters arrive in lower case.
    Type("HI");
    EXPECT_EQ(Line(), "hi");
    Press(13);
    // Sending goes through the message loop, so the test pumps until the chat view shows the sent
    // line.
    EXPECT_TRUE(PumpUntil([] { return Form1->Memo1.Text().find("Me: hi") != std::string::npos; }))
        << Form1->Memo1.Text();
    EXPECT_EQ(Line(), "");
    EXPECT_EQ(Link.TypingOn, 1) << "the Enter guard of the switch was cleared by the first Enter";

    // An Enter on an empty line leaves typing: the placeholder comes back, the control bytes are
    // given back and the Enter is marked done.
    Press(13);
    EXPECT_EQ(Link.TypingOn, 0);
    EXPECT_EQ(Line(), skin::kMessagePlaceholder);
    EXPECT_EQ(ControlBytes(), Bytes(8, 0)) << "given back when Enter leaves typing";
    EXPECT_EQ(GameControl.Keys.KeyDone[13], 1) << "the Enter that left is marked done";
}

TEST_F(Typing, TheInputLineMirrorsTheLineWithABlinkingCaret) {
    StartLinked();
    SwitchTyping();  // two ticks: the switch, then the first typing tick
    Type("A");       // two more
    // From the switch the caret is off for 20 ticks, then on for 19 and off for 21.
    std::string blink;
    for (int i = 0; i < 60; ++i) {
        Tick();
        const std::string shown = Form4->OverLab.Text();
        blink += shown == "a|" ? '|' : shown == "a" ? '.' : '?';
    }
    // The switch and Type account for three typing ticks before the loop, so of the first 20 off
    // ticks 17 fall in the loop; then 19 on, 21 off, and the last 3 of the 60 are on again, 17 +
    // 19 + 21 + 3 = 60. Any other text shows as a question mark at its tick.
    EXPECT_EQ(blink, std::string(17, '.') + std::string(19, '|') + std::string(21, '.') + std::string(3, '|'));
}

TEST_F(Typing, LayoutAndCapsLockComeFromTheDesktop) {
    StartLinked();
    SwitchTyping();
    desktop.layout = 0x04190419;
    // Each F is read with the desktop's layout and Caps Lock state at the moment of typing, so the
    // three presses give three different characters.
    Type("F");
    desktop.caps = true;
    Type("F");
    desktop.layout = 0x04070407;
    Type("F");
    EXPECT_EQ(Line(), std::string("\xE0\xC0" "F")) << "Caps Lock with another layout: a Latin capital";
}

TEST_F(Typing, GivenBackAtExitWhileTypingIsOn) {
    StartLinked();
    SwitchTyping();
    ASSERT_EQ(ControlBytes(), Bytes(8, 3));
    bool canClose = false;
    // Closing the program gives the bytes back and closes the game handle, but leaves the typing
    // switch on.
    Form1->FormCloseQuery(Form1, canClose);
    EXPECT_TRUE(canClose);
    EXPECT_EQ(ControlBytes(), Bytes(8, 0));
    EXPECT_EQ(Link.TypingOn, 1) << "the exit leaves the switch as it is";
    EXPECT_EQ(game.OpenHandleCount(), 0);
}

TEST_F(Typing, GivenBackAtTheEndOfTheWindowsSession) {
    StartLinked();
    SwitchTyping();
    ASSERT_EQ(ControlBytes(), Bytes(8, 3));
    ui::Application::Instance().SetMainForm(Form1);
    const HWND main = Form1->Handle();
    // Only the end of the session gives the bytes back; the query before it changes nothing, and
    // the window is gone afterwards.
    SendMessageA(main, WM_QUERYENDSESSION, 0, 0);
    EXPECT_EQ(ControlBytes(), Bytes(8, 3)) << "asking is not ending";
    SendMessageA(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    // The application's session-ending flag is set back to false after the message, so it does not
    // carry over into later tests.
    ui::Application::Instance().SetSessionEnding(false);
    EXPECT_EQ(ControlBytes(), Bytes(8, 0));
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(game.OpenHandleCount(), 0);
}

TEST_F(Typing, GivenBackByTheLinkButtonWhichEndsTyping) {
    StartLinked();
    SwitchTyping();
    ASSERT_EQ(ControlBytes(), Bytes(8, 3));
    // With the timer running, the click counts as switching the link off, which also ends typing
    // and gives the bytes back.
    Form1->Timer3.SetEnabled(true);
    Form1->Image325Click(&Form1->Image325);
    EXPECT_EQ(Link.TypingOn, 0);
    EXPECT_EQ(ControlBytes(), Bytes(8, 0));
    EXPECT_EQ(game.OpenHandleCount(), 0);
}

// Every way typing ends, against a game that is the same run, was restarted, or is gone.
TEST_F(Typing, GivenBackOnlyIntoTheRunOfTheGameInWhichTheyWereSet) {
    enum class Way { Switch, Outside };
    enum class Game { Same, NewPid, ReusedPid, Gone, CannotOpen };
    struct Case {
        const char* what;
        Way way;
        Game game;
        bool written;
    };
    // A run is told by its process id together with its start time: a new id, or the same id with
    // another start time, counts as another run and gets no writes; a game that is gone or cannot
    // be opened gets none either.
    const Case cases[] = {
        {"switch, same run", Way::Switch, Game::Same, true},
        {"switch, restarted game", Way::Switch, Game::NewPid, false},
        {"switch, same id, another run", Way::Switch, Game::ReusedPid, false},
        {"outside, same run", Way::Outside, Game::Same, true},
        {"outside, restarted game", Way::Outside, Game::NewPid, false},
        {"outside, same id, another run", Way::Outside, Game::ReusedPid, false},
        {"outside, game gone", Way::Outside, Game::Gone, false},
        {"outside, game cannot be opened", Way::Outside, Game::CannotOpen, false},
    };
    StartLinked();
    for (const Case& c : cases) {
        game.SetWindowPresent(true);
        game.SetOpenFails(false);
        game.SetProcessId(4242);
        game.SetStartTime(1000);
        // Every case starts from the first run, id 4242 started at 1000, with free bytes and
        // typing off.
        SetControlBytes(Bytes(8, 0));
        Link.TypingOn = 0;
        SwitchTyping();
        ASSERT_EQ(ControlBytes(), Bytes(8, 3)) << c.what;
        switch (c.game) {
        case Game::Same: break;
        case Game::NewPid: game.SetProcessId(5151); game.SetStartTime(2000); break;
        case Game::ReusedPid: game.SetStartTime(2000); break;
        case Game::Gone: game.SetWindowPresent(false); break;
        case Game::CannotOpen: game.SetOpenFails(true); break;
        }
        game.ClearWrites();
        if (c.way == Way::Switch) {
            SwitchTyping();
        } else {
            // The outside give-back is reached with typing already off.
            Link.TypingOn = 0;
            GiveBackFromOutside();
        }
        EXPECT_EQ(ControlBytes(), Bytes(8, c.written ? 0 : 3)) << c.what;
        if (!c.written) {
            EXPECT_TRUE(game.Writes().empty()) << c.what;
        }
        // Saved bytes are cleared for slots 1 to kPlayerSlots in every case, written or not, so
        // nothing stays owed.
        for (int s = 1; s <= kPlayerSlots; ++s) EXPECT_EQ(GameControl.SavedCtl[static_cast<size_t>(s)], 0) << c.what;
        // Nothing is owed any more: a later give-back into the first run writes nothing.
        game.SetWindowPresent(true);
        game.SetOpenFails(false);
        game.SetProcessId(4242);
        game.SetStartTime(1000);
        game.ClearWrites();
        GiveBackFromOutside();
        EXPECT_TRUE(game.Writes().empty()) << c.what;
        EXPECT_EQ(game.OpenHandleCount(), 0) << c.what;
    }
}

TEST_F(Typing, AControlByteThatCannotBeReadIsNeitherSetNorGivenBack) {
    StartLinked();
    // Slot 2's control byte lies in a hole of the game's memory.
    const std::uint32_t hole = PlayerCtlAddress(2);
    game.UnmapRegion(SimulatedGame::kGameBase);
    game.MapRegion(SimulatedGame::kGameBase, hole - SimulatedGame::kGameBase);
    game.MapRegion(hole + 1, SimulatedGame::kGameBase + SimulatedGame::kGameSize - hole - 1);
    for (int k = 0; k < kKeyTableSize; ++k) game.SetKey(k, false);
    SwitchTyping();
    // The unreadable byte is neither saved nor set, and the give-back writes the other seven.
    EXPECT_EQ(GameControl.SavedCtl[2], 0);
    game.ClearWrites();
    SwitchTyping();
    for (const auto& w : game.Writes()) EXPECT_NE(w.address, hole);
    EXPECT_EQ(game.Writes().size(), 7u);
}

TEST_F(Typing, AGameWhoseRunCannotBeToldIsNotWrittenInto) {
    StartLinked();
    // Without the start time the run cannot be told, so no control byte is set, though typing
    // still works.
    game.SetStartTimeFails(true);
    SwitchTyping();
    EXPECT_EQ(Link.TypingOn, 1) << "typing itself works";
    EXPECT_EQ(ControlBytes(), Bytes(8, 0));
    Type("OK");
    EXPECT_EQ(Line(), "ok");
}

TEST_F(Typing, AGameThatCannotBeReadMidTickTypesNothing) {
    StartLinked();
    SwitchTyping();
    game.SetKey('A', true);
    // While the game cannot be opened the held key types nothing; the first tick after opening
    // works again types it once.
    game.SetOpenFails(true);
    Tick();
    Tick();
    EXPECT_EQ(Line(), "");
    game.SetOpenFails(false);
    Tick();
    EXPECT_EQ(Line(), "a");
}

TEST_F(Typing, WhileTheOverlayIsRaisedThePlaceholderGivesWayToTyping) {
    StartLinked();
    SwitchTyping();
    Form1->Edit4.SetText(skin::kMessagePlaceholder);
    Press(187);
    // With the game window in front, the tick clears the placeholder and leaves the line empty.
    desktop.front = kGameWindow;
    Tick();
    EXPECT_EQ(Line(), "");
}

}  // namespace
