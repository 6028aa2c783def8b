// The linked tick's hotkeys and overlay control, and the overlay button.
#include "forms/game_control_fixture.h"
#include "forms/picture_input.h"
#include "overlay/overlay_state.h"

namespace {

using namespace gamelink;
using game_control_test::Above;
using game_control_test::LinkedGame;
using game_control_test::kGameWindow;

TEST_F(LinkedGame, HideShowHotkeyActsOncePerPress) {
    StartLinked();
    const HWND before = GetForegroundWindow();
    game.SetKey(187, true);
    for (int i = 0; i < 3; ++i) Tick();  // held: one switch
    EXPECT_EQ(Link.OverlayOn, 1);
    EXPECT_TRUE(AllOverlayVisible(true));
    EXPECT_TRUE(Form4->Rich.Visible());
    EXPECT_TRUE(Form4->OverLab.Visible());
    EXPECT_TRUE(Shows(Form1->Image324, skin::kBoxOn));
    // Shown in the order mouse catcher, black layer, text window: the text in front.
    EXPECT_EQ(desktop.raised, (std::vector<HWND>{Form6->Handle(), Form5->Handle(), Form4->Handle()}));
    EXPECT_TRUE(Above(Form4->Handle(), Form5->Handle()));
    EXPECT_TRUE(Above(Form5->Handle(), Form6->Handle()));
    // Showing never takes the front (and the keyboard) from whoever had it.
    EXPECT_FALSE(OverlayHasTheForeground());
    EXPECT_EQ(GetForegroundWindow(), before);
    EXPECT_TRUE(desktop.handedTo.empty());

    game.SetKey(187, false);
    Tick();
    EXPECT_EQ(GameControl.HideShowKeyHeld, 0);
    Press(187);
    EXPECT_EQ(Link.OverlayOn, 0);
    EXPECT_TRUE(AllOverlayVisible(false));
    EXPECT_TRUE(Shows(Form1->Image324, skin::kBoxOff));
}

TEST_F(LinkedGame, SwitchedOnTheOverlayStandsOverTheGameAndFollowsIt) {
    StartLinked();
    Press(187);
    const ui::Bounds text = Form4->GetBounds();
    EXPECT_EQ(text.left, 110);
    EXPECT_EQ(text.top, 80 + 160 + 10);
    for (ui::Form* f : {static_cast<ui::Form*>(Form5), static_cast<ui::Form*>(Form6)}) {
        EXPECT_EQ(f->GetBounds().left, 110);
        EXPECT_EQ(f->GetBounds().top, 250);
        EXPECT_EQ(f->ClientWidth(), Form4->ClientWidth());
        EXPECT_EQ(f->ClientHeight(), Form4->ClientHeight());
    }
    game.SetWindowRect({300, 40, 940, 520});
    Tick();
    for (ui::Form* f : {static_cast<ui::Form*>(Form4), static_cast<ui::Form*>(Form5), static_cast<ui::Form*>(Form6)}) {
        EXPECT_EQ(f->GetBounds().left, 310);
        EXPECT_EQ(f->GetBounds().top, 210);
    }
}

TEST_F(LinkedGame, RaisedWithTheGameHiddenBehindOthersAndTheFrontHandedBack) {
    StartLinked();
    Press(187);
    desktop.raised.clear();

    // The game comes to the front: the catcher ends on top, the black layer lowest.
    desktop.front = kGameWindow;
    Tick();
    EXPECT_EQ(GameControl.OverlayRaised, 1);
    EXPECT_EQ(desktop.raised, (std::vector<HWND>{Form5->Handle(), Form4->Handle(), Form6->Handle()}));
    EXPECT_TRUE(Above(Form6->Handle(), Form4->Handle()));
    EXPECT_TRUE(Above(Form4->Handle(), Form5->Handle()));
    Tick();
    EXPECT_EQ(desktop.raised.size(), 3u) << "raised once, on the game's coming to the front";

    // Another program in front: hidden.
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    desktop.front = other;
    Tick();
    EXPECT_EQ(GameControl.OverlayRaised, 0);
    EXPECT_TRUE(AllOverlayVisible(false));
    desktop.front = kGameWindow;
    Tick();
    EXPECT_TRUE(AllOverlayVisible(true));

    // A click on the overlay took the front: it goes back to the game at once.
    desktop.front = Form6->Handle();
    Tick();
    EXPECT_EQ(desktop.handedTo, std::vector<HWND>{kGameWindow});
    EXPECT_EQ(GameControl.OverlayRaised, 0);
    EXPECT_TRUE(AllOverlayVisible(true));
    desktop.raised.clear();
    Tick();
    EXPECT_EQ(desktop.raised.size(), 3u) << "the next tick raises them again";
    DestroyWindow(other);
}

TEST_F(LinkedGame, RaisedOverlayKeepsItsOrderOnceItHasPaintedAndWhenDisturbed) {
    StartLinked();
    const HWND before = GetForegroundWindow();
    desktop.front = kGameWindow;
    Press(187);  // switched on and raised with the game in front
    ASSERT_EQ(GameControl.OverlayRaised, 1);
    const HWND catcher = Form6->Handle(), text = Form4->Handle(), black = Form5->Handle();

    const struct {
        const char* what;
        std::vector<HWND> lifted;  // each put on top of the top-most band in turn, as Wine or another program would
    } cases[] = {
        {"the windows painted", {}},
        {"the text window lifted", {text}},
        {"the black layer lifted", {black}},
        {"the order turned upside down", {catcher, text, black}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (HWND h : c.lifted) SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // What the player sees is the order after the windows have handled their messages.
        for (int i = 0; i < 3; ++i) {
            PumpFor(100);
            Tick();
        }
        PumpFor(100);
        EXPECT_TRUE(Above(catcher, text));
        EXPECT_TRUE(Above(text, black));
        EXPECT_TRUE(AllOverlayVisible(true));
        EXPECT_FALSE(OverlayHasTheForeground());
        EXPECT_EQ(GetForegroundWindow(), before);
    }
    // A tick that finds the order as it should be moves nothing.
    ASSERT_TRUE(Above(catcher, text) && Above(text, black));
    desktop.raised.clear();
    desktop.placedBelow.clear();
    Tick();
    EXPECT_TRUE(desktop.raised.empty());
    EXPECT_TRUE(desktop.placedBelow.empty());
    EXPECT_TRUE(desktop.handedTo.empty());
}

TEST_F(LinkedGame, DraggingTheKnobPreviewsTheOverlay) {
    StartLinked();
    Press(187);
    desktop.front = kGameWindow;
    Tick();
    desktop.front = Form1->Handle();
    Tick();
    ASSERT_TRUE(AllOverlayVisible(false));
    Overlay.SliderDrag = 1;
    Tick();
    EXPECT_TRUE(AllOverlayVisible(true));
    Overlay.SliderDrag = 0;
    Tick();
    EXPECT_TRUE(AllOverlayVisible(true)) << "nothing hides them when the drag ends";
}

TEST_F(LinkedGame, HotkeysThatNameNoKeyAreNeverRead) {
    StartLinked();
    std::vector<std::uint32_t> reads;
    game.onRead = [&](std::uint32_t address, std::size_t) { reads.push_back(address); };
    struct Case {
        int hideShow, chat, marker;
        std::vector<std::uint32_t> reads;
    };
    const Case cases[] = {
        {-1, -1, -1, {}},
        {256, 1000, -2, {}},
        {187, -1, 300, {KeyStateAddress(187)}},
        {0, 255, 189, {KeyStateAddress(0), KeyStateAddress(255), KeyStateAddress(189)}},
    };
    for (const Case& c : cases) {
        Cfg.HideShowHotkey = c.hideShow;
        Cfg.ChatHotkey = c.chat;
        Cfg.MarkerHotkey = c.marker;
        reads.clear();
        Tick();
        EXPECT_EQ(reads, c.reads) << c.hideShow << " " << c.chat << " " << c.marker;
    }
}

TEST_F(LinkedGame, TwoHotkeysOnOneKeyActTogether) {
    StartLinked();
    Cfg.MarkerHotkey = 187;
    Cfg.ChatHotkey = 187;
    Press(187);
    EXPECT_EQ(Link.OverlayOn, 1);
    EXPECT_EQ(Link.TypingOn, 1);
    EXPECT_EQ(GameControl.MarkerKeyHeld, 0);
}

TEST_F(LinkedGame, TheMarkerKeyWritesANoteOnlyWhileTheGameClockRuns) {
    StartLinked();
    Cfg.MarkerHotkey = 77;
    const int before = Form1->Memo1.LineCount();
    // Pressed while the clock is hidden, and held until it shows: used up, no note.
    game.SetKey(77, true);
    Tick();
    Form1->LaTime.SetVisible(true);
    Tick();
    EXPECT_EQ(Form1->Memo1.LineCount(), before);
    game.SetKey(77, false);
    Tick();
    Press(77);
    EXPECT_EQ(Form1->Memo1.LineCount(), before + 1);
}

TEST_F(LinkedGame, OverlayButton) {
    StartWith();
    // Not linked: nothing, and the picture stays.
    Form1->Image324Click(&Form1->Image324);
    Form1->Image324.Hover(true);
    EXPECT_EQ(Link.OverlayOn, 0);
    EXPECT_TRUE(Shows(Form1->Image324, skin::kOverlayUnlinked));

    Link.GameLinked = 1;
    Shell.CaretStr = "|";
    Shell.CaretTick = 7;
    Form1->Image324Click(&Form1->Image324);
    EXPECT_EQ(Link.OverlayOn, 1);
    EXPECT_EQ(Shell.CaretTick, 20);
    EXPECT_EQ(Shell.CaretStr, "");
    EXPECT_TRUE(Shows(Form1->Image324, skin::kBoxOnOver));
    // Shown text window, black layer, catcher: the catcher in front.
    EXPECT_EQ(desktop.raised, (std::vector<HWND>{Form4->Handle(), Form5->Handle(), Form6->Handle()}));
    EXPECT_TRUE(Above(Form6->Handle(), Form5->Handle()));
    EXPECT_TRUE(Above(Form5->Handle(), Form4->Handle()));
    EXPECT_FALSE(OverlayHasTheForeground());
    Form1->Image324.Hover(false);
    EXPECT_TRUE(Shows(Form1->Image324, skin::kBoxOn));

    // A double click is a click and a double click: the overlay ends as it was.
    testing_support::ClickPicture(Form1->Image324, 3, 3);
    testing_support::SecondPress(Form1->Image324, 3, 3);
    Pump();
    EXPECT_EQ(Link.OverlayOn, 1);
    EXPECT_TRUE(AllOverlayVisible(true));
    Form1->Image324Click(&Form1->Image324);
    EXPECT_EQ(Link.OverlayOn, 0);
    EXPECT_TRUE(AllOverlayVisible(false));
    EXPECT_TRUE(Shows(Form1->Image324, skin::kBoxOffOver));
}

}  // namespace
