#pragma once
// The slider knob's drag state: process-wide, like the other state of the main
// window's module. The game link reads SliderDrag to preview the overlay while the
// knob is dragged.

struct OverlayState {
    int SliderPos = 0;             // knob offset (0..100) when the current drag began
    unsigned char SliderDrag = 0;  // 1 while the knob is dragged
    int SliderX0 = 0;              // cursor's horizontal screen position at the press
    int SliderX = 0;               // cursor's horizontal screen position at the last tick
};

extern OverlayState Overlay;
