#pragma once
// The black layer's opacity and the slider knob that shows it: the alpha (1..255) and
// the knob's offset on its 101-position track (0..100) convert into each other with
// the factor 2.55, rounded in exact decimal arithmetic. The two directions are not
// inverse: alpha 50 gives offset 20, which gives alpha 51.

namespace overlay {

inline constexpr int kMinAlpha = 1;
inline constexpr int kMaxAlpha = 255;
inline constexpr int kMaxOffset = 100;
inline constexpr int kWheelStep = 5;
// The knob's left edge in the main window's client area is kKnobTrackLeft + offset.
inline constexpr int kKnobTrackLeft = 464;

// offset = alpha * 100 / 255, rounded to the nearest whole number. With a whole alpha
// the quotient never ends in a half.
int AlphaToOffset(int alpha);

// alpha = offset * 255 / 100, rounded with a half going to the even neighbour, then
// kept within kMinAlpha..kMaxAlpha (offset 0 gives 1, offset 100 gives 255).
int OffsetToAlpha(int offset);

// One wheel notch on the overlay: towards the user (down) the layer gets 5 more
// opaque, at most 255; away from the user (up) 5 less, at least 1.
int WheelAlpha(int currentAlpha, bool wheelDown);

// The knob's offset while it is dragged: the cursor's horizontal travel since the
// press added to the offset at the press, kept within 0..kMaxOffset.
int DragOffset(int cursorX, int cursorXAtPress, int offsetAtPress);

}  // namespace overlay
