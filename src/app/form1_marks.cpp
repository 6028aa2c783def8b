// The option marks: their pictures follow the settings, a click changes a setting. What
// each mark shows and does is a row of app::kOptionMarks; here the rows meet the controls.
#include "app/form1.h"
#include "app/logic/option_marks.h"
#include "overlay/overlay_forms.h"

// There is no mark 6, so 6 and any number outside 1–14 give null.
ui::PictureBox* TForm1::MarkBox(int number) {
    switch (number) {
    case 1: return &mich1;
    case 2: return &mich2;
    case 3: return &mich3;
    case 4: return &mich4;
    case 5: return &mich5;
    case 7: return &mich7;
    case 8: return &mich8;
    case 9: return &mich9;
    case 10: return &mich10;
    case 11: return &mich11;
    case 12: return &mich12;
    case 13: return &mich13;
    case 14: return &mich14;
    default: return nullptr;
    }
}

namespace {
// A reverse lookup by box address; it gives null for a control that belongs to no row of
// app::kOptionMarks.
const app::OptionMark* MarkOf(TForm1& form, ui::Control* sender) {
    for (const app::OptionMark& mark : app::kOptionMarks)
        if (form.MarkBox(mark.number) == sender) return &mark;
    return nullptr;
}
}  // namespace

// A mark for which PaintedPicture gives no value keeps the picture it has.
void TForm1::chic() {
    for (const app::OptionMark& mark : app::kOptionMarks)
        if (const std::optional<int> picture = app::PaintedPicture(Cfg, mark))
            MarkBox(mark.number)->SetPicture(BL1[*picture]);
}

void TForm1::mich1Click(ui::Control* sender) {
    const app::OptionMark* mark = MarkOf(*this, sender);
    if (!mark) return;
    app::ClickMark(Cfg, *mark);
    // The events-aside mark also lays out the overlay's strip again: 1 puts the main box beside
    // the strip, and any other value leaves it alone.
    if (mark->setting == app::MarkSetting::EventsAside) {
        if (Cfg.EventsAside == 1) Form4->LayOutStrip(true, kMainBoxBesideStrip);
        else Form4->LayOutStrip(false, kMainBoxAlone);
    }
    // This repaints every mark with its resting picture. The hover call comes after it because the
    // pointer is still on the clicked mark; reversing the two calls would leave that mark in its
    // resting look.
    chic();
    mich1MouseEnter(sender);
}

void TForm1::mich1MouseEnter(ui::Control* sender) {
    if (const app::OptionMark* mark = MarkOf(*this, sender))
        static_cast<ui::PictureBox*>(sender)->SetPicture(BL1[app::HoverPicture(Cfg, *mark)]);
}

// The picture shown once the pointer leaves comes from LeftPicture, with the settings as they are
// now.
void TForm1::mich1MouseLeave(ui::Control* sender) {
    if (const app::OptionMark* mark = MarkOf(*this, sender))
        static_cast<ui::PictureBox*>(sender)->SetPicture(BL1[app::LeftPicture(Cfg, *mark)]);
}
