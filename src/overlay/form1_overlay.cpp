// The main window's slider knob of the black layer's opacity: dragged with the left
// button along its track on the options panel.
#include "app/form1.h"
#include "overlay/logic/black_layer.h"
#include "overlay/overlay_forms.h"
#include "overlay/overlay_state.h"

OverlayState Overlay;

namespace {
int CursorX() {
    POINT p{};
    GetCursorPos(&p);
    return p.x;
}
}  // namespace

void TForm1::PlaceSliderKnob() {
    Overlay = {};
    Overlay.SliderPos = overlay::AlphaToOffset(Cfg.BlackLayerAlpha);
    ImA.SetLeft(overlay::kKnobTrackLeft + Overlay.SliderPos);
}

bool TForm1::KnobIdle() const { return Overlay.SliderDrag == 0; }

void TForm1::ImAMouseDown(ui::Control*, ui::MouseButton button, int, int) {
    if (button != ui::MouseButton::Left) return;
    // The drag ends on the tick that finds the left button up. The button's state is
    // the one this thread has seen, so the release must reach us wherever it happens:
    // the knob holds the mouse capture until then (also on the second press of a
    // double click, where the picture control itself takes none).
    ImA.CaptureMouse();
    ImA.Show(ui::PictureButton::Look::Pressed);
    Overlay.SliderDrag = 1;
    Timer5.SetEnabled(true);
    Overlay.SliderX0 = CursorX();
    Overlay.SliderPos = ImA.Left() - overlay::kKnobTrackLeft;
}

void TForm1::Timer5Timer(ui::Control*) {
    if (GetKeyState(VK_LBUTTON) < 0) {
        Overlay.SliderX = CursorX();
        const int offset = overlay::DragOffset(Overlay.SliderX, Overlay.SliderX0, Overlay.SliderPos);
        ImA.SetLeft(overlay::kKnobTrackLeft + offset);
        Cfg.BlackLayerAlpha = overlay::OffsetToAlpha(offset);
        Form5->SetAlphaBlend(true, static_cast<BYTE>(Cfg.BlackLayerAlpha));
        return;
    }
    Overlay.SliderDrag = 0;
    Timer5.SetEnabled(false);
    ImA.ReleaseMouseCapture();
    ImA.Show(ui::PictureButton::Look::Normal);
}
