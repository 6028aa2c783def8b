#pragma once
// The options panel's slide, the day picture by date and the compact layout's shift:
// the numbers and steps, free of windows.
namespace app {

inline constexpr int kPanelShutWidth = 388;  // client width with the options panel shut
inline constexpr int kPanelOpenWidth = 579;  // client width with the options panel open
inline constexpr int kSlideStep = 7;         // pixels per slide tick
inline constexpr int kOptionsTopWhileSliding = -50;  // the options button out of view
inline constexpr int kOptionsTop = 7;
inline constexpr int kOptionsLeftShut = 332;
inline constexpr int kOptionsLeftOpen = 523;

// OptState: the panel is shut, opening, open or closing.
enum PanelState : int { kPanelShut = 0, kPanelOpening = 1, kPanelOpen = 2, kPanelClosing = 3 };

struct SlideTick {
    int optState = kPanelShut;
    int width = kPanelShutWidth;
    bool finished = false;  // the slide ends with this tick: timer off, window enabled
};
// One tick of the slide from the state and client width before it.
SlideTick NextSlideTick(int optState, int width);

// The day picture's number in BL2 for a local date (month 1..12, day 1..31).
int DayPicture(int month, int day);
// Timer1's interval for a draw r from 0 to 299: 30 to 329 whole seconds.
inline constexpr int kDayDelayDraws = 300;
inline int DayPictureDelayMs(int r) { return (r + 30) * 1000; }

// The compact layout moves the chat view up over the contact controls by this much.
inline constexpr int kCompactShift = 227;

}  // namespace app
