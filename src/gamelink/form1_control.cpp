// The hotkeys, the overlay's control and in-game typing of a linked tick on the main
// window and the overlay: gamelink::RunControlStep decides, this file applies it to
// the windows (showing, raising, hiding, the message box, the input line); and the
// overlay button of the main window.
#include "app/form1.h"
#include "app/logic/skin.h"
#include "gamelink/control_state.h"
#include "gamelink/logic/game_control.h"
#include "gamelink/game.h"
#include "gamelink/link_state.h"
#include "overlay/overlay_forms.h"
#include "overlay/overlay_state.h"
#include "platform/desktop.h"

using namespace gamelink;

namespace {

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

// The black layer and the mouse catcher stand where the text window stands.
void LayersToTextWindow() {
    const ui::Bounds at = Form4->GetBounds();
    for (ui::Form* f : {static_cast<ui::Form*>(Form5), static_cast<ui::Form*>(Form6)}) f->SetPosition(at.left, at.top);
}

// Shows or hides the overlay. The hotkey leaves the text window in front of the other
// two; the button leaves the mouse catcher in front. Where the game window has
// vanished in this moment, the windows keep their last place.
void SwitchOverlayWindows(TForm1& form1, bool on, ToggledBy by) {
    if (!on) {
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
        // The input line shows whether or not typing is on; it is empty while the
        // message box holds its placeholder.
        if (Form4->LayOverGame(/*withInputLine=*/true)) LayersToTextWindow();
        for (ui::Form* f : {static_cast<ui::Form*>(Form5), static_cast<ui::Form*>(Form6)})
            f->SetClientSize(Form4->ClientWidth(), Form4->ClientHeight());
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

// The main window and the overlay as the control step sees them.
class WindowControlHost final : public ControlHost {
public:
    explicit WindowControlHost(TForm1& form1) : form1_(form1) {}

    void SwitchOverlay(bool on, ToggledBy by) override { SwitchOverlayWindows(form1_, on, by); }
    bool ClockVisible() override { return form1_.LaTime.Visible(); }
    void NoteLine() override { form1_.NoteLine(); }

    void FollowGame(const WindowRect& game) override {
        if (Form4->FollowGame(game)) LayersToTextWindow();
    }
    Front Foreground() override {
        const HWND front = ui::TheDesktop().ForegroundWindow();
        GameControl.FgWnd = front;
        if (front == AsWindow(Link.GameWnd)) return Front::Game;
        if (front == nullptr) return Front::Other;
        // Our own overlay windows are the ones found by their classes and titles (one
        // copy runs at a time); their handles spare the tick three window searches.
        if (front == Form4->Handle() || front == Form5->Handle() || front == Form6->Handle()) return Front::Overlay;
        if (front == form1_.Handle()) return Front::MainWindow;
        return Front::Other;
    }
    void RaiseOverlay() override {
        ui::Desktop& desktop = ui::TheDesktop();
        MakeVisible(*Form6);
        MakeVisible(*Form5);
        MakeVisible(*Form4);
        // The mouse catcher ends on top, the text window under it, the black layer lowest.
        desktop.BringToFront(Form5->Handle());
        desktop.BringToFront(Form4->Handle());
        desktop.BringToFront(Form6->Handle());
    }
    void KeepRaisedOrder() override {
        if (Form4->Visible() && Form5->Visible() && Form6->Visible()) HoldRaisedOrder(ui::TheDesktop());
    }
    void HideOverlay() override {
        MakeHidden(*Form4);
        MakeHidden(*Form5);
        MakeHidden(*Form6);
    }
    void HandFrontToGame() override { ui::TheDesktop().SetForeground(AsWindow(Link.GameWnd)); }
    bool SliderDragged() override { return Overlay.SliderDrag == 1; }
    void PreviewOverlay() override {
        MakeVisible(*Form5);
        MakeVisible(*Form6);
        MakeVisible(*Form4);
    }

    TypingLine MessageLine() override { return {form1_.Edit4.Text(), form1_.Edit4.HoldsPlaceholder()}; }
    void SetMessageText(const std::string& text) override { form1_.Edit4.SetText(text); }
    void TakeOutPlaceholder() override { form1_.Edit4.TakeOutPlaceholder(); }
    void ShowPlaceholder() override { form1_.Edit4.ShowPlaceholder(); }
    void KeepMessageMargins() override {
        form1_.Edit4.ApplyMargins();
        form1_.Edit4.HideCaret();
    }
    void MirrorInputLine() override { Form4->MirrorInputLine(form1_.Edit4, Shell.CaretStr); }
    void ShowInputLine(bool visible) override { Form4->ShowInputLine(visible); }
    void SendLine() override { form1_.Image5Click(); }

    std::uintptr_t KeyboardLayout() override { return ui::TheDesktop().ForegroundKeyboardLayout(); }
    bool CapsLockOn() override { return ui::TheDesktop().CapsLockOn(); }

private:
    TForm1& form1_;
};

ControlSwitches Switches() { return {Link.TypingOn, Link.OverlayOn, Shell.CaretTick, Shell.CaretStr}; }

}  // namespace

void TForm1::GameControlStep() {
    WindowControlHost host(*this);
    const ControlSettings settings{{Cfg.ChatHotkey, Cfg.HideShowHotkey, Cfg.MarkerHotkey}};
    RunControlStep(Game(), Link, GameControl, Switches(), settings, host);
}

void TForm1::Image324Click(ui::Control*) {
    if (Link.GameLinked != 1) return;
    // The caret blink starts again in its off phase, and the input line shows without it.
    Shell.CaretTick = kCaretOff;
    Shell.CaretStr.clear();
    Edit4Change(&Edit4);
    Link.OverlayOn = 1 - Link.OverlayOn;
    SwitchOverlayWindows(*this, Link.OverlayOn == 1, ToggledBy::Button);
}
