#pragma once
// The three overlay windows laid over the game: the text window (keyed out by its
// background colour so only text shows), the black layer beneath it and the almost
// invisible mouse catcher above. When they show and where the layer and the catcher
// stand is the game link's business; what they do at each showing and with the mouse
// is here.
#include <windows.h>

#include <string>

#include "platform/edit.h"
#include "platform/form.h"
#include "platform/line_view.h"

namespace gamelink {
struct WindowRect;
}
namespace ui {
class SkinnedField;
}

// The overlay text window's two line boxes: the main box (chat, and events and notices
// unless they go aside) and the strip above it.
enum class OverlayBox { Main, Strip };

// Where the main box stands: its top and height in the text window's client area.
struct BoxSpan {
    int top, height;
};
inline constexpr BoxSpan kMainBoxAlone{16, 305};       // the strip hidden
inline constexpr BoxSpan kMainBoxBesideStrip{56, 265};  // the strip switched on while running
// At the first show the strip's box begins a little higher; both layouts end at 321.
inline constexpr BoxSpan kMainBoxBesideStripAtStart{48, 273};

class TForm4 : public ui::Form {
public:
    TForm4();
    // The one way a line enters the overlay: in `color`, into `box`. The main box keeps
    // no more rows than the overlay's line limit, wrapped lines counted per row.
    void AddLine(OverlayBox box, const std::string& text, COLORREF color);
    // Deletes top rows of the main box until it holds no more than `limit`.
    void TrimMainBox(int limit);
    ui::LineView& Box(OverlayBox box) { return box == OverlayBox::Strip ? Rich2 : Rich; }

    // The text boxes' layout and fonts are the window's own business: the strip shown
    // (with the main box below it) or hidden, and one font for all three boxes.
    void LayOutStrip(bool shown, BoxSpan main);
    void SetTextFont(int pointSize, bool bold);

    // Made ready to show over the game: the background keyed out (only text shows), the
    // window placed over the game window, the lines box made visible and the input line
    // too where `withInputLine`. False where the game window could not be found: the
    // window then stays where it was.
    bool LayOverGame(bool withInputLine);
    // Follows the game window `game`: the window stands OverlayX right of its left edge
    // and OverlayY and a fixed drop below its top edge. True when it had to move.
    bool FollowGame(const gamelink::WindowRect& game);
    // The input line mirrors the message box: its text and the blinking `caret`, or
    // nothing while the box holds its placeholder.
    void MirrorInputLine(const ui::SkinnedField& messageBox, const std::string& caret);
    void ShowInputLine(bool shown);

    ui::LineView Rich;     // chat and event lines
    ui::LineView OverLab;  // the in-game input line
    ui::Edit Ed0;          // focus sink, out of view
    ui::LineView Rich2;    // strip for status and game-event lines

    void FormShow(ui::Control* sender);
    void RichChange(ui::Control* sender);
    void RichMouseDown(ui::Control* sender, ui::MouseButton button, int x, int y);
    void RichMouseUp(ui::Control* sender, ui::MouseButton button, int x, int y);
    void OverLabMouseDown(ui::Control* sender, ui::MouseButton button, int x, int y);
    void OverLabMouseUp(ui::Control* sender, ui::MouseButton button, int x, int y);
    void RichMouseWheelDown(ui::Control* sender);
    void RichMouseWheelUp(ui::Control* sender);

private:
    void ParkFocus(ui::Control* box);
};

// The black layer and the mouse catcher: dark windows without controls, under and over
// the text window. A right click on either empties the overlay's text boxes; the wheel
// over either changes the black layer's opacity.
class OverlayBackdrop : public ui::Form {
public:
    void FormMouseDown(ui::Control* sender, ui::MouseButton button, int x, int y);
    void FormMouseWheelDown(ui::Control* sender);
    void FormMouseWheelUp(ui::Control* sender);

protected:
    // Created hidden with the window class `className` and the opacity `alpha`; the
    // show handler is the window's own.
    OverlayBackdrop(const char* className, BYTE alpha);
};

class TForm5 : public OverlayBackdrop {
public:
    TForm5();
    void FormShow(ui::Control* sender);
};

class TForm6 : public OverlayBackdrop {
public:
    TForm6();
    void FormShow(ui::Control* sender);
};

// One wheel notch over the overlay: the black layer 5 more opaque (down) or 5 less
// (up), within 1..255; the setting and the slider knob follow.
void WheelBlackLayer(bool wheelDown);
