#include "overlay/overlay_forms.h"

#include "app/form1.h"
#include "app/logic/skin.h"
#include "gamelink/game.h"
#include "gamelink/link_state.h"
#include "overlay/logic/black_layer.h"
#include "platform/skinned_field.h"
#include "platform/system_entry.h"

namespace {
// How far below the game window's top edge (plus OverlayY) the text window stands.
constexpr int kTextWindowDrop = 160;

ui::FontSpec OverlayFont() {
    // Letters without smoothing: a smoothed edge is blended with the box's background,
    // the colour key, which is not keyed out in that blend and leaves a dark fringe
    // around every letter over a bright scene of the game.
    return {.name = "MS Sans Serif", .pointSize = 8, .bold = true, .color = skin::kWhite,
            .quality = NONANTIALIASED_QUALITY};
}

// The text boxes' own colour, for text that is given no colour of its own (the input
// line's text); a line added without a colour set before it is white too.
void WriteInWhite(ui::LineView& box) { box.SetSelColor(skin::kWhite); }

// The overlay's text boxes never take typed text: no input method window may open
// over the game for them.
void SwitchOffInputMethod(HWND box) {
    using AssociateContext = HANDLE(WINAPI*)(HWND, HANDLE);
    static const auto associate = ui::SystemEntry<AssociateContext>("imm32.dll", "ImmAssociateContext");
    if (associate) associate(box, nullptr);
}
}  // namespace

TForm4::TForm4() {
    CreateForm({.className = "TForm4", .caption = "Palaverix Overlay", .kind = ui::FormKind::Overlay,
                .clientWidth = 393, .clientHeight = 374});
    OnShow = ui::Bind(this, &TForm4::FormShow);

    Rich.Create(this, {.bounds = {8, 56, 377, 265}, .visible = false});
    OverLab.Create(this, {.bounds = {8, 328, 377, 41}, .visible = false});
    Ed0.Create(this, {.bounds = {412, 8, 57, 21}, .readOnly = true});
    Rich2.Create(this, {.bounds = {8, 3, 377, 46}, .visible = false});
    for (ui::LineView* box : {&Rich, &OverLab, &Rich2}) {
        box->SetFont(OverlayFont());
        box->SuppressContextMenu();
        SwitchOffInputMethod(box->Handle());
        WriteInWhite(*box);
    }
    Ed0.SuppressContextMenu();

    Rich.OnChange = ui::Bind(this, &TForm4::RichChange);
    Rich2.OnChange = ui::Bind(this, &TForm4::RichChange);
    for (ui::LineView* box : {&Rich, &Rich2}) {
        box->OnMouseDown = ui::Bind(this, &TForm4::RichMouseDown);
        box->OnMouseUp = ui::Bind(this, &TForm4::RichMouseUp);
    }
    OverLab.OnMouseDown = ui::Bind(this, &TForm4::OverLabMouseDown);
    OverLab.OnMouseUp = ui::Bind(this, &TForm4::OverLabMouseUp);
    Rich.OnMouseWheelDown = ui::Bind(this, &TForm4::RichMouseWheelDown);
    Rich.OnMouseWheelUp = ui::Bind(this, &TForm4::RichMouseWheelUp);

    Rich2.SetText(" ");
}

void TForm4::AddLine(OverlayBox box, const std::string& text, COLORREF color) {
    ui::LineView& target = Box(box);
    target.SetSelColor(color);
    target.AddLine(text);
    // A line that wraps takes more than one row: as many top rows go as needed.
    if (box == OverlayBox::Main) TrimMainBox(Cfg.OverlayLinesMax);
}

void TForm4::TrimMainBox(int limit) {
    while (Rich.LineCount() > limit) Rich.DeleteFirstLine();
}

void TForm4::LayOutStrip(bool shown, BoxSpan main) {
    Rich2.SetVisible(shown);
    const ui::Bounds b = Rich.GetBounds();
    Rich.SetBounds(b.left, main.top, b.width, main.height);
    // The main box shrank under the strip: keep its newest line in view.
    if (shown) Rich.ScrollToCaret();
}

void TForm4::SetTextFont(int pointSize, bool bold) {
    for (ui::LineView* box : {&Rich2, &Rich, &OverLab}) {
        ui::FontSpec font = box->Font();
        font.pointSize = pointSize;
        font.bold = bold;
        box->SetFont(font);
    }
}

void TForm4::FormShow(ui::Control*) { LayOverGame(Link.TypingOn == 1); }

bool TForm4::LayOverGame(bool withInputLine) {
    SetTransparentColor(true, skin::kOverlayKey);
    for (ui::LineView* box : {&Rich, &Rich2, &OverLab}) box->SetBackground(skin::kOverlayKey);
    SetColor(skin::kOverlayKey);

    // The game link shows the overlay only in a tick that has just found the game, so
    // the window is gone only when the game closed in between; the text window then
    // stays where it was (the next tick hides it) rather than move by a rectangle that
    // was never read.
    gamelink::GameAccess& game = Game();
    const gamelink::WindowHandle window = game.FindGameWindow();
    gamelink::WindowRect rect;
    const bool placed = window != 0 && game.WindowRectangle(window, rect);
    if (placed) FollowGame(rect);

    Rich.SetVisible(true);
    if (withInputLine) OverLab.SetVisible(true);
    return placed;
}

bool TForm4::FollowGame(const gamelink::WindowRect& game) {
    const int left = game.left + Cfg.OverlayX;
    const int top = game.top + Cfg.OverlayY + kTextWindowDrop;
    const ui::Bounds at = GetBounds();
    if (left == at.left && top == at.top) return false;
    SetPosition(left, top);
    return true;
}

void TForm4::MirrorInputLine(const ui::SkinnedField& messageBox, const std::string& caret) {
    OverLab.SetText(messageBox.HoldsPlaceholder() ? std::string() : messageBox.Text() + caret);
}

void TForm4::ShowInputLine(bool shown) { OverLab.SetVisible(shown); }

void TForm4::RichChange(ui::Control* sender) {
    // Lines are added at the end, where the caret then stands: the newest stays in view.
    SendMessageA(sender->Handle(), EM_SCROLLCARET, 0, 0);
}

void TForm4::ParkFocus(ui::Control* box) {
    box->HideCaret();
    Ed0.SetFocus();
}

void TForm4::RichMouseDown(ui::Control* sender, ui::MouseButton, int, int) { ParkFocus(sender); }
void TForm4::RichMouseUp(ui::Control* sender, ui::MouseButton, int, int) { ParkFocus(sender); }
void TForm4::OverLabMouseDown(ui::Control*, ui::MouseButton, int, int) { ParkFocus(&OverLab); }
void TForm4::OverLabMouseUp(ui::Control*, ui::MouseButton, int, int) { ParkFocus(&OverLab); }
void TForm4::RichMouseWheelDown(ui::Control*) { WheelBlackLayer(true); }
void TForm4::RichMouseWheelUp(ui::Control*) { WheelBlackLayer(false); }

OverlayBackdrop::OverlayBackdrop(const char* className, BYTE alpha) {
    CreateForm({.className = className, .caption = "Palaverix Overlay Bg", .kind = ui::FormKind::Overlay,
                .clientWidth = 336, .clientHeight = 173});
    SetAlphaBlend(true, alpha);
    OnMouseDown = ui::Bind(this, &OverlayBackdrop::FormMouseDown);
    OnMouseWheelDown = ui::Bind(this, &OverlayBackdrop::FormMouseWheelDown);
    OnMouseWheelUp = ui::Bind(this, &OverlayBackdrop::FormMouseWheelUp);
}

void OverlayBackdrop::FormMouseDown(ui::Control*, ui::MouseButton button, int, int) {
    // A right click anywhere on the overlay empties both text boxes.
    if (button != ui::MouseButton::Right) return;
    Form4->Rich.Clear();
    Form4->Rich2.Clear();
}

void OverlayBackdrop::FormMouseWheelDown(ui::Control*) { WheelBlackLayer(true); }
void OverlayBackdrop::FormMouseWheelUp(ui::Control*) { WheelBlackLayer(false); }

// 50 until the first show applies the setting.
TForm5::TForm5() : OverlayBackdrop("TForm5", 50) { OnShow = ui::Bind(this, &TForm5::FormShow); }

void TForm5::FormShow(ui::Control*) {
    SetColor(skin::kBlackLayer);
    SetAlphaBlend(true, AlphaBlendValue());
}

TForm6::TForm6() : OverlayBackdrop("TForm6", 1) { OnShow = ui::Bind(this, &TForm6::FormShow); }

void TForm6::FormShow(ui::Control*) {
    SetColor(skin::kBlackLayer);
    SetAlphaBlend(true, 1);
}

void WheelBlackLayer(bool wheelDown) {
    // Always the black layer, whichever of the overlay windows took the wheel.
    const int alpha = overlay::WheelAlpha(Form5->AlphaBlendValue(), wheelDown);
    Form5->SetAlphaBlend(true, static_cast<BYTE>(alpha));
    Cfg.BlackLayerAlpha = alpha;
    Form1->ImA.SetLeft(overlay::kKnobTrackLeft + overlay::AlphaToOffset(alpha));
}
