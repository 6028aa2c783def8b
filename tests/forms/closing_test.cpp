// Closing while in-game typing is on: whatever runs during and after the close (the
// loop of an error box, messages still queued at the end of the session), the game's
// control bytes end as they were before typing set them.
#include <gtest/gtest.h>

#include "forms/game_control_fixture.h"
#include "platform/application.h"

namespace {

using game_control_test::LinkedGame;
using namespace gamelink;

class Closing : public LinkedGame {
protected:
    void TearDown() override {
        ui::Application& app = ui::Application::Instance();
        app.SetFailureSink([](const std::string& text) { testing_support::Failures().push_back(text); });
        app.SetSessionEnding(false);
        LinkedGame::TearDown();
    }

    // The player presses the chat key in the game and lets it go; the program's own
    // ticks (Timer3) get their chance to see both.
    void PressChatKeyInTheGame() {
        game.SetKey(Cfg.ChatHotkey, true);
        PumpFor(120);
        game.SetKey(Cfg.ChatHotkey, false);
        PumpFor(120);
    }
};

TEST_F(Closing, NoTickSetsTheControlBytesAgainDuringOrAfterTheClose) {
    const std::vector<std::uint8_t> before = {0, 0, 5, 0, 0, 0, 0, 0};
    enum class Path { CloseWithErrorBox, EndOfSession };
    for (const Path path : {Path::CloseWithErrorBox, Path::EndOfSession}) {
        SCOPED_TRACE(path == Path::CloseWithErrorBox ? "closed, the configuration file held by another program"
                                                     : "the Windows session ends");
        SetControlBytes(before);
        Link = {};
        ResetGameControl();
        testing_support::Failures().clear();
        StartWith();
        ui::Application& app = ui::Application::Instance();
        app.SetMainForm(Form1);

        // Linked by the link button, and typing switched on by the chat key in the game,
        // all through the running tick.
        Form1->Image325Click(&Form1->Image325);
        ASSERT_TRUE(PumpUntil([] { return Link.GameLinked == 1; }));
        PressChatKeyInTheGame();
        ASSERT_EQ(Link.TypingOn, 1);
        ASSERT_EQ(ControlBytes(), (std::vector<std::uint8_t>{3, 3, 5, 3, 3, 3, 3, 3}));

        // The box waits for an answer while the player goes on pressing the chat key:
        // twice, which would switch typing off and on again.
        int boxes = 0;
        app.SetFailureSink([&](const std::string& text) {
            testing_support::Failures().push_back(text);
            ++boxes;
            PressChatKeyInTheGame();
            PressChatKeyInTheGame();
        });
        const HWND main = Form1->Handle();
        HANDLE held = INVALID_HANDLE_VALUE;
        if (path == Path::CloseWithErrorBox) {
            held = CreateFileA(ConfigPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
            SendMessageA(main, WM_CLOSE, 0, 0);
        } else {
            SendMessageA(main, WM_QUERYENDSESSION, 0, 0);
            SendMessageA(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        }
        EXPECT_FALSE(IsWindow(main));
        // Messages still queued after the end.
        PressChatKeyInTheGame();
        PressChatKeyInTheGame();
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);

        EXPECT_EQ(boxes, path == Path::CloseWithErrorBox ? 1 : 0);
        EXPECT_EQ(ControlBytes(), before);

        app.SetFailureSink([](const std::string& text) { testing_support::Failures().push_back(text); });
        app.SetSessionEnding(false);
        DestroyForms();
        Pump();
    }
}

}  // namespace
