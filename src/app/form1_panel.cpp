// The save-logs box, the own-colour button, the compact layout, the sliding options
// panel and its day picture.
#include "app/form1.h"
#include "app/logic/panel.h"
#include "app/logic/skin.h"
#include "chat/form2.h"
#include "chat/logic/colors.h"
#include "platform/clock.h"
#include "platform/random.h"

void TForm1::Image4Click(ui::Control*) {
    Cfg.SaveLogs = !Cfg.SaveLogs;
    // The pointer is on the box: it shows the over picture of the new state.
    Image4.Show(ui::PictureButton::Look::Over);
    filesave();
}

void TForm1::Image321Click(ui::Control*) {
    if (!Form2->ColorDialog1.Execute(Handle())) return;
    Cfg.UserColor = chat::ColorToText(Form2->ColorDialog1.Color());
    filesave();
}

void TForm1::Image323Click(ui::Control*) {
    // The contact controls, hidden in the compact layout, in the order they change.
    ui::Control* const contacts[] = {&Edit0, &Edit2, &Edit3, &Image1, &Image4, &Image2, &Image6,
                                     &Image3, &Image324, &Image325, &ScrollBox1, &ScrollBox2, &ListBox1, &ListBox2};
    const bool toCompact = Shell.CompactView == 0;
    Shell.CompactView = toCompact ? 1 : 0;
    Image323.Show(ui::PictureButton::Look::Normal);  // of the new layout, not the over picture
    // Relative moves: each click takes the shift away or gives it back.
    const int shift = toCompact ? -app::kCompactShift : app::kCompactShift;
    const ui::Bounds panel = Panel1.GetBounds();
    Panel1.SetBounds(panel.left, panel.top + shift, panel.width, panel.height - shift);
    Image323.SetTop(Image323.Top() + shift);
    const ui::Bounds memo = Memo1.GetBounds();
    Memo1.SetBounds(memo.left, memo.top, memo.width, memo.height - shift);
    for (ui::Control* c : contacts) c->SetVisible(!toCompact);
    ImBg.SetPicture(BL1[toCompact ? skin::kBackgroundCompact : skin::kBackgroundExpanded]);
    SendMessageA(Memo1.Handle(), EM_SCROLLCARET, 0, 0);
}

void TForm1::ChooseDayPicture() {
    const ui::LocalTime now = ui::Now();
    ui::SeedRandom();
    Timer1.SetInterval(static_cast<UINT>(app::DayPictureDelayMs(ui::RandomBelow(app::kDayDelayDraws))));
    Timer1.SetEnabled(true);
    Image322.SetPicture(BL2[app::DayPicture(now.month, now.day)]);
}

void TForm1::Timer1Timer(ui::Control*) {
    Shell.Image322Due = 1;
    Timer1.SetEnabled(false);
}

void TForm1::ImOptClick(ui::Control*) {
    if (Shell.OptState == app::kPanelOpening || Shell.OptState == app::kPanelClosing) return;
    Timer2.SetEnabled(true);
    // No input until the slide ends; its last tick enables the window again.
    SetEnabled(false);
}

void TForm1::Timer2Timer(ui::Control*) {
    const bool opening = Shell.OptState == app::kPanelShut || Shell.OptState == app::kPanelOpening;
    if (opening && Shell.Image322Due == 1) Image322.SetVisible(true);
    const app::SlideTick tick = app::NextSlideTick(Shell.OptState, ClientWidth());
    Shell.OptState = tick.optState;
    if (!tick.finished) {
        ImOpt.SetTop(app::kOptionsTopWhileSliding);
        SetClientSize(tick.width, ClientHeight());
        return;
    }
    // The last tick: first the timer and the window, which nothing may leave disabled.
    Timer2.SetEnabled(false);
    SetEnabled(true);
    SetClientSize(tick.width, ClientHeight());
    const bool open = tick.optState == app::kPanelOpen;
    ImOpt.SetBounds(open ? app::kOptionsLeftOpen : app::kOptionsLeftShut, app::kOptionsTop, ImOpt.Width(),
                    ImOpt.Height());
}

void TForm1::ImBgMouseMove(ui::Control*, int, int) {
    if (Timer2.Enabled()) return;
    if (Shell.OptState == app::kPanelOpen && ClientWidth() != app::kPanelOpenWidth)
        SetClientSize(app::kPanelOpenWidth, ClientHeight());
    if (Shell.OptState == app::kPanelShut && ClientWidth() != app::kPanelShutWidth)
        SetClientSize(app::kPanelShutWidth, ClientHeight());
}
