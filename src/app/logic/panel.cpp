/*
 * Pure arithmetic for the options panel's slide, advanced one timer tick at a time from the
 * previous state and width, and for picking the day picture from a date.
 */
#include "app/logic/panel.h"

#include "app/logic/skin.h"

namespace app {

SlideTick NextSlideTick(int optState, int width) {
    SlideTick t;
    if (optState == kPanelShut || optState == kPanelOpening) {
        t.optState = kPanelOpening;
        // Opening from 388 in steps of 7 reaches 577 after 27 ticks; the 28th would give 584, so
        // the width is clamped to 579 and the tick reports finished.
        t.width = width + kSlideStep;
        if (t.width > kPanelOpenWidth) {
            t.width = kPanelOpenWidth;
            t.optState = kPanelOpen;
            t.finished = true;
        }
    } else {
        t.optState = kPanelClosing;
        t.width = width - kSlideStep;
        if (t.width < kPanelShutWidth) {
            t.width = kPanelShutWidth;
            t.optState = kPanelShut;
            t.finished = true;
        }
    }
    return t;
}

int DayPicture(int month, int day) {
    if (month == 10 && day == 30) return skin::kDayPictureOct30;
    if ((month == 12 && day == 31) || (month == 1 && day == 1)) return skin::kDayPictureNewYear;
    // The 31st of any other month takes the 30th's picture: picture 31 is never shown.
    return day >= 31 ? 30 : day - 1;
}

}  // namespace app
