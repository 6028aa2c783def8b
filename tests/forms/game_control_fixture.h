#pragma once
// A program linked to a simulated game, with a desktop whose window in front, keyboard
// layout and Caps Lock the test sets, and the linked tick's control steps run one tick
// at a time. The overlay windows are real: their visibility, places and stacking are
// read from the system.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "app/logic/skin.h"
#include "forms/chat_fixture.h"
#include "gamelink/control_state.h"
#include "gamelink/game.h"
#include "gamelink/link_state.h"
#include "gamelink/logic/game_memory_map.h"
#include "support/simulated_game.h"
#include "overlay/overlay_forms.h"
#include "platform/desktop.h"

namespace game_control_test {

using namespace gamelink;

// The desktop as the test sets it; raising still reaches the real windows, so their
// stacking can be read back.
class TestDesktop : public ui::Desktop {
public:
    HWND front = nullptr;
    std::uintptr_t layout = 0x04090409;
    bool caps = false;
    std::vector<HWND> raised;    // BringToFront, in order
    std::vector<HWND> handedTo;  // SetForeground, in order
    std::vector<HWND> placedBelow;  // PlaceBelow's windows, in order

    HWND ForegroundWindow() override { return front; }
    void SetForeground(HWND window) override {
        handedTo.push_back(window);
        front = window;
    }
    void BringToFront(HWND window) override {
        raised.push_back(window);
        ui::Desktop::BringToFront(window);
    }
    void PlaceBelow(HWND window, HWND above) override {
        placedBelow.push_back(window);
        ui::Desktop::PlaceBelow(window, above);
    }
    std::uintptr_t ForegroundKeyboardLayout() override { return layout; }
    bool CapsLockOn() override { return caps; }
};

// Whether `upper` lies above `lower` in the stacking order.
inline bool Above(HWND upper, HWND lower) {
    for (HWND h = GetWindow(upper, GW_HWNDNEXT); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        if (h == lower) return true;
    return false;
}

inline const HWND kGameWindow = reinterpret_cast<HWND>(SimulatedGame::kWindow);

class LinkedGame : public chat_testing::ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        game.LayOutGame(GameVersion::V20a);
        game.SetWindowRect({100, 80, 100 + 640, 80 + 480});
        SetGameForTests(&game);
        ui::SetDesktopForTests(&desktop);
    }
    void TearDown() override {
        ui::SetDesktopForTests(nullptr);
        SetGameForTests(nullptr);
        Link = {};
        ResetGameControl();
        ChatFixture::TearDown();
    }

    // The program started and linked to the game, as the link step leaves it.
    void StartLinked() {
        StartWith();
        Link.GameLinked = 1;
        Form1->Image324.SetPicture(Form1->BL1[skin::kBoxOff]);
    }

    // One linked tick's control steps, with the game opened as the tick opens it.
    void Tick() {
        Link.GameWnd = game.FindGameWindow();
        Link.GamePid = game.ProcessOfWindow(Link.GameWnd);
        ScopedProcess process(game, Link.GamePid);
        Link.GameProcess = process.Get();
        Form1->GameControlStep();
        Link.GameProcess = 0;
    }
    // A key pressed for one tick and released for the next.
    void Press(int key) {
        game.SetKey(key, true);
        Tick();
        game.SetKey(key, false);
        Tick();
    }
    void Type(const std::string& keys) {
        for (char c : keys) Press(static_cast<unsigned char>(c));
    }

    std::vector<std::uint8_t> ControlBytes() const {
        std::vector<std::uint8_t> bytes;
        for (int s = 1; s <= kPlayerSlots; ++s) bytes.push_back(game.Byte(PlayerCtlAddress(s)));
        return bytes;
    }
    void SetControlBytes(const std::vector<std::uint8_t>& bytes) {
        for (int s = 1; s <= kPlayerSlots; ++s) game.SetByte(PlayerCtlAddress(s), bytes[static_cast<size_t>(s - 1)]);
    }

    static bool Shows(ui::PictureBox& box, int picture) { return box.Picture() == Form1->BL1[picture]; }
    static bool AllOverlayVisible(bool visible) {
        return Form4->Visible() == visible && Form5->Visible() == visible && Form6->Visible() == visible;
    }
    static bool OverlayHasTheForeground() {
        const HWND front = GetForegroundWindow();
        return front == Form4->Handle() || front == Form5->Handle() || front == Form6->Handle();
    }

    SimulatedGame game;
    TestDesktop desktop;
};

}  // namespace game_control_test
