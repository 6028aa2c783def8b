#pragma once
// Mouse input to a picture control as the system delivers it: to the window the picture
// lies on, at a point given in the picture's own coordinates. That window finds the
// picture under the point, so the input reaches whatever lies on top there.
#include <windows.h>

#include "platform/picture.h"

namespace testing_support {

inline LPARAM PointOn(const ui::PictureBox& box, int x, int y) {
    const POINT o = box.HostOrigin();
    return MAKELPARAM(o.x + x, o.y + y);
}

inline LRESULT SendToPicture(const ui::PictureBox& box, UINT msg, WPARAM wParam, int x, int y) {
    return SendMessageA(box.HostHandle(), msg, wParam, PointOn(box, x, y));
}

inline void ClickPicture(const ui::PictureBox& box, int x, int y) {
    SendToPicture(box, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    SendToPicture(box, WM_LBUTTONUP, 0, x, y);
}

// The second press of a double click, after a click.
inline void SecondPress(const ui::PictureBox& box, int x, int y) {
    SendToPicture(box, WM_LBUTTONDBLCLK, MK_LBUTTON, x, y);
    SendToPicture(box, WM_LBUTTONUP, 0, x, y);
}

// The pointer moves onto the picture, and off it to a point of its window where no
// picture lies.
inline void PointerOn(const ui::PictureBox& box) { SendToPicture(box, WM_MOUSEMOVE, 0, 1, 1); }
inline void PointerOff(const ui::PictureBox& box) {
    SendMessageA(box.HostHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(-1, -1));
}

// The window the picture lies on hears that the pointer left it.
inline void PointerLeft(const ui::PictureBox& box) { SendMessageA(box.HostHandle(), WM_MOUSELEAVE, 0, 0); }

// Where the picture lies on the screen.
inline RECT ScreenRectOf(const ui::PictureBox& box) {
    POINT o = box.HostOrigin();
    ClientToScreen(box.HostHandle(), &o);
    const ui::Bounds b = box.GetBounds();
    return {o.x, o.y, o.x + b.width, o.y + b.height};
}

}  // namespace testing_support
