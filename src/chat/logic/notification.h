#pragma once
// Whether a shown line should beep or flash: only when the user is unlikely to see it.
namespace chat {

// `gameOrMainInFront`: the foreground window is the game's or the main window.
// Notify when neither is in front, or when one is but the overlay is off and the main
// window is minimised. Flashing stops at the first tick at which this gives false.
constexpr bool ShouldNotify(bool gameOrMainInFront, bool overlayOn, bool mainMinimized) {
    return !gameOrMainInFront || (!overlayOn && mainMinimized);
}

}  // namespace chat
