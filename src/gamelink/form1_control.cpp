// Hotkeys and the overlay's control in a linked tick: the three hotkeys read from the
// game's key-state table, switching the overlay, the marker note, keeping the overlay
// windows over the game window, raising them when the game comes to the front, hiding
// them behind other windows and handing the front back to the game; and the overlay
// button of the main window.
#include "app/form1.h"
#include "app/logic/skin.h"
#include "gamelink/control_state.h"
#include "gamelink/form1_typing.h"
#include "gamelink/game.h"
#include "gamelink/link_state.h"
#include "overlay/overlay_forms.h"
#include "overlay/overlay_state.h"
#include "platform/desktop.h"

using namespace gamelink;

namespace {

// How far below the game window's top edge (plus OverlayY) the overlay stands.
constexpr int kOverlayDrop = 160;

struct HotkeyBytes {
    std::uint8_t hideShow = kKeyUp;
    std::uint8_t chat = kKeyUp;
    std::uint8_t marker = kKeyUp;
};

// One byte of the key-state table per hotkey; a hotkey that names no key, or whose
// read fails, reads up.
HotkeyBytes ReadHotkeys() {
    GameAccess& game = Game();
    HotkeyBytes bytes;
    const std::pair<int, std::uint8_t*> keys[] = {
        {Cfg.HideShowHotkey, &bytes.hideShow}, {Cfg.ChatHotkey, &bytes.chat}, {Cfg.MarkerHotkey, &bytes.marker}};
    for (const auto& [hotkey, byte] : keys)
        if (IsKeyCode(hotkey)) ReadByte(game, Link.GameProcess, KeyStateAddress(hotkey), *byte);
    return bytes;
}

HWND AsWindow(WindowHandle window) { return reinterpret_cast<HWND>(window); }

// Shows a window: visible (its show handler runs when it was hidden) and at the top
// of the top-most band, without taking the keyboard from the game.
void ShowInFront(ui::Form& form) {
    form.Show();
    ui::TheDesktop().BringToFront(form.Handle());
}

void MakeVisible(ui::Form& form) {
    if (!form.Visible()) form.Show();
}

void MakeHidden(ui::Form& form) {
    if (form.Visible()) form.Hide();
}

// Where the overlay stands over the game window, if the window can be found now.
bool OverlayPlace(int& left, int& top) {
    GameAccess& game = Game();
    const WindowHandle window = game.FindGameWindow();
    WindowRect rect;
    if (window == 0 || !game.WindowRectangle(window, rect)) return false;
    left = rect.left + Cfg.OverlayX;
    top = rect.top + kOverlayDrop + Cfg.OverlayY;
    return true;
}

enum class ToggledBy { Hotkey, Button };

// Switches the overlay on or off. The hotkey leaves the text window in front of the
// other two; the button leaves the mouse catcher in front. Where the game window has
// vanished in this moment, the windows keep their last place.
void ToggleOverlay(TForm1& form1, ToggledBy by) {
    Link.OverlayOn = 1 - Link.OverlayOn;
    if (Link.OverlayOn == 0) {
        if (by == ToggledBy::Hotkey) {
            for (ui::Form* f : {static_cast<ui::Form*>(Form4), static_cast<ui::Form*>(Form5),
                                static_cast<ui::Form*>(Form6)})
                f->Hide();
        } else {
            for (ui::Form* f : {static_cast<ui::Form*>(Form5), static_cast<ui::Form*>(Form6),
                                static_cast<ui::Form*>(Form4)})
                f->Hide();
        }
    } else {
        Form4->SetTransparentColor(true, skin::kOverlayKey);
        Form4->Rich.SetBackground(skin::kOverlayKey);
        Form4->OverLab.SetBackground(skin::kOverlayKey);
        Form4->SetColor(skin::kOverlayKey);
        int left = 0, top = 0;
        const bool placed = OverlayPlace(left, top);
        if (placed) Form4->SetPosition(left, top);
        Form4->Rich.SetVisible(true);
        Form4->OverLab.SetVisible(true);
        for (ui::Form* f : {static_cast<ui::Form*>(Form5), static_cast<ui::Form*>(Form6)}) {
            if (placed) f->SetPosition(left, top);
            f->SetClientSize(Form4->ClientWidth(), Form4->ClientHeight());
        }
        if (by == ToggledBy::Hotkey) {
            ShowInFront(*Form6);
            ShowInFront(*Form5);
            ShowInFront(*Form4);
        } else {
            ShowInFront(*Form4);
            ShowInFront(*Form5);
            ShowInFront(*Form6);
        }
    }
    // Pressed by the button, the pointer is on it.
    form1.Image324.Hover(by == ToggledBy::Button);
}

// Once raised, the mouse catcher stays on top, the text window under it and the black
// layer lowest. Under Wine the colour-keyed text window lifts itself to the top whenever
// it paints, so a tick that finds the order changed sets it again. Each fix moves the
// other windows, never the text window up, since a text window uncovered paints and
// lifts itself again: the black layer goes right below the text, the catcher to the top.
void HoldRaisedOrder(ui::Desktop& desktop) {
    const HWND catcher = Form6->Handle(), text = Form4->Handle(), black = Form5->Handle();
    if (!desktop.IsAbove(text, black)) desktop.PlaceBelow(black, text);
    if (!desktop.IsAbove(catcher, text)) desktop.BringToFront(catcher);
}

// The overlay windows follow the game window, rise with it and hide behind others.
void OverlayStep(TForm1& form1) {
    GameAccess& game = Game();
    WindowRect rect;
    if (game.WindowRectangle(Link.GameWnd, rect)) {
        const ui::Bounds at = Form4->GetBounds();
        const int left = rect.left + Cfg.OverlayX;
        const int top = rect.top + kOverlayDrop + Cfg.OverlayY;
        if (left != at.left || top != at.top) {
            for (ui::Form* f : {static_cast<ui::Form*>(Form4), static_cast<ui::Form*>(Form5),
                                static_cast<ui::Form*>(Form6)})
                f->SetPosition(left, top);
        }
    }

    ui::Desktop& desktop = ui::TheDesktop();
    const HWND gameWindow = AsWindow(Link.GameWnd);
    GameControl.FgWnd = desktop.ForegroundWindow();
    if (GameControl.FgWnd == gameWindow && GameControl.OverlayRaised == 0) {
        GameControl.OverlayRaised = 1;
        if (Link.TypingOn == 1 && form1.Edit4.Text() == skin::kMessagePlaceholder) form1.Edit4.SetText("");
        MakeVisible(*Form6);
        MakeVisible(*Form5);
        MakeVisible(*Form4);
        // The mouse catcher ends on top, the text window under it, the black layer lowest.
        desktop.BringToFront(Form5->Handle());
        desktop.BringToFront(Form4->Handle());
        desktop.BringToFront(Form6->Handle());
    } else if (GameControl.FgWnd == gameWindow && Form4->Visible() && Form5->Visible() && Form6->Visible()) {
        HoldRaisedOrder(desktop);
    }
    if (GameControl.FgWnd != gameWindow) {
        // Our own overlay windows are the ones found by their classes and titles (one
        // copy runs at a time); their handles spare the tick three window searches.
        const bool overlayInFront = GameControl.FgWnd != nullptr &&
                                    (GameControl.FgWnd == Form4->Handle() || GameControl.FgWnd == Form5->Handle() ||
                                     GameControl.FgWnd == Form6->Handle());
        if (overlayInFront) {
            // A click on the overlay took the front: the game gets it back at once, and
            // the next tick with the game in front raises the windows again.
            desktop.SetForeground(gameWindow);
            GameControl.OverlayRaised = 0;
        } else if (GameControl.OverlayRaised == 1) {
            GameControl.OverlayRaised = 0;
            MakeHidden(*Form4);
            MakeHidden(*Form5);
            MakeHidden(*Form6);
        }
    }
    // While the knob of the black layer is dragged, the overlay shows as a preview.
    if (GameControl.FgWnd != nullptr && GameControl.FgWnd == form1.Handle() && Overlay.SliderDrag == 1) {
        MakeVisible(*Form5);
        MakeVisible(*Form6);
        MakeVisible(*Form4);
    }
}

}  // namespace

void TForm1::GameControlStep() {
    const HotkeyBytes keys = ReadHotkeys();
    if (TakePress(GameControl.HideShowKeyHeld, keys.hideShow)) ToggleOverlay(*this, ToggledBy::Hotkey);
    // A marker press while the game clock is hidden is used up without a note.
    if (TakePress(GameControl.MarkerKeyHeld, keys.marker) && LaTime.Visible()) NoteLine();
    TakeRelease(GameControl.HideShowKeyHeld, keys.hideShow);
    TakeRelease(GameControl.ChatKeyHeld, keys.chat);
    TakeRelease(GameControl.MarkerKeyHeld, keys.marker);

    if (Link.OverlayOn == 1) OverlayStep(*this);
    if (Link.TypingOn == 1) TypingStep(*this);
    TypingSwitch(*this, keys.chat);
}

void TForm1::Image324Click(ui::Control*) {
    if (Link.GameLinked != 1) return;
    // The caret blink starts again in its off phase, and the input line shows without it.
    Shell.CaretTick = 20;
    Shell.CaretStr.clear();
    Edit4Change(&Edit4);
    ToggleOverlay(*this, ToggledBy::Button);
}
