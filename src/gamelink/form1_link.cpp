// The game link's tick on the main window: the link states with the game-link button,
// the unlink, and game-event lines in the chat view, the overlay and the log buffer.
// The tick itself is gamelink::RunLinkTick; this file binds it to the window.
#include "app/form1.h"
#include "app/logic/skin.h"
#include "gamelink/control_bytes.h"
#include "gamelink/game.h"
#include "gamelink/link_state.h"
#include "gamelink/logic/game_events.h"
#include "gamelink/logic/link_tick.h"
#include "overlay/overlay_forms.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

// What the tick asks of the main window.
class WindowHost final : public gamelink::LinkHost {
public:
    explicit WindowHost(TForm1& form) : form_(form) {}

    void Linked() override {
        form_.Image325.Show(ui::PictureButton::Look::Pressed);
        form_.Image324.Show(ui::PictureButton::Look::Normal);  // linked, overlay off
    }
    void Unlink() override { form_.UnlinkGame(); }
    void SetClockVisible(bool visible) override { form_.LaTime.SetVisible(visible); }
    std::string ClockCaption() const override { return form_.LaTime.Text(); }
    void SetClockCaption(const std::string& caption) override { form_.LaTime.SetText(caption); }
    void SeedRandom() override { ui::SeedRandom(); }
    int RandomBelow(int range) override { return ui::RandomBelow(range); }
    void ShowEvent(const std::string& text, std::uint32_t color, bool prefixed) override {
        form_.ShowEvent(text, color, prefixed);
    }
    void MarkLogDirty() override { Shell.LogDirty = 1; }
    void ControlStep() override { form_.GameControlStep(); }

private:
    TForm1& form_;
};

}  // namespace

void TForm1::Timer3Timer(ui::Control*) {
    // A 1 ms timer must never raise: a failure would stack an error box on every tick.
    // The tick raises nothing of its own and closes the game process however it ends;
    // whatever a step below it might throw ends this tick quietly, and the next tick
    // starts afresh from the game's memory.
    try {
        WindowHost host(*this);
        gamelink::RunLinkTick(Game(), Link, host);
    } catch (...) {
    }
}

void TForm1::UnlinkGame() {
    Image325.Show(ui::PictureButton::Look::Normal);  // even with the pointer over it
    Image324.Show(ui::PictureButton::Look::Disabled);
    Link.GameLinked = 0;
    Link.OverlayOn = 0;
    Timer3.SetEnabled(false);
    LaTime.SetVisible(false);  // its caption stays
    Form5->Hide();
    Form6->Hide();
    Form4->Hide();
    ReleaseGame();  // the game's process is kept open only while the link runs
}

void TForm1::Image325Click(ui::Control*) {
    if (!Timer3.Enabled()) {
        // Waiting: the first tick decides.
        Timer3.SetEnabled(true);
        return;
    }
    if (Link.TypingOn == 1) {
        Link.TypingOn = 0;
        GiveBackFromOutside();
    }
    if (Link.GameLinked == 1) UnlinkGame();
}

void TForm1::ShowEvent(const std::string& text, COLORREF color, bool prefixed) {
    Shell.LogDirty = 1;  // whatever EventsLog says
    const gamelink::EventRoute route = gamelink::RouteEvent(Cfg.EventsLog, Cfg.EventsAside);
    std::string log;
    if (route.log) log = gamelink::EventLogLine(ui::Now(), Link.TimePrefix, prefixed, text);
    ShowLine({.display = text, .color = color, .toView = route.chatView, .toOverlay = route.overlay,
              .overlayBox = route.strip ? OverlayBox::Strip : OverlayBox::Main, .toLog = route.log, .log = log});
}

void TForm1::NoteLine() {
    ShowEvent(gamelink::NoteLine(LaTime.Text(), Link.ReplayName), skin::kYellow, true);
}
