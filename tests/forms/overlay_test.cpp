// The three overlay windows and the black layer's transparency, in-process: the
// windows as other programs find them, their showing over a simulated game, the right
// click, the focus sink, the mouse wheel and the slider knob driven by real input.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/form1.h"
#include "app/logic/config_file.h"
#include "forms/app_fixture.h"
#include "forms/picture_input.h"
#include "forms/pump.h"
#include "gamelink/game.h"
#include "gamelink/link_state.h"
#include "support/simulated_game.h"
#include "overlay/overlay_forms.h"
#include "overlay/overlay_state.h"

namespace {

// The text window's colour key; window keys, box backgrounds and drawn pixels are all compared
// against this one value.
constexpr COLORREF kKey = RGB(0x15, 0x15, 0x15);

// The configuration text as created, with line `number` holding `value` before its comment.
std::string ConfigWithLine(int number, const std::string& value) {
    // Replaces the part of line `number` before its first blank and joins the lines again with
    // CRLF, e.g. "50 //x" with value "80" becomes "80 //x". Numbers count from 1, and the chosen
    // line must contain a blank: otherwise find gives npos and substr throws std::out_of_range.
    std::vector<std::string> lines = SplitLines(app::CreatedConfigText());
    std::string& line = lines[static_cast<size_t>(number - 1)];
    line = value + line.substr(line.find(' '));
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

// The value of a setting line: up to the first blank.
std::string ValueOfLine(const std::string& configText, int number) {
    // Returns "<missing>" when the text has fewer than `number` lines; a line without a blank
    // comes back whole, because substr up to npos keeps everything.
    const std::vector<std::string> lines = SplitLines(configText);
    if (lines.size() < static_cast<size_t>(number)) return "<missing>";
    const std::string& line = lines[static_cast<size_t>(number - 1)];
    return line.substr(0, line.find(' '));
}

// Key, alpha and flags as GetLayeredWindowAttributes reports them, zeroed so a failed query leaves
// known values.
struct Layered {
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
};

Layered LayeredOf(HWND hwnd) {
    Layered l;
    // The query fails for a window with no layered attributes set, which fails the calling test
    // here rather than letting it compare the zeros.
    EXPECT_TRUE(GetLayeredWindowAttributes(hwnd, &l.key, &l.alpha, &l.flags));
    return l;
}

RECT ScreenRect(HWND hwnd) {
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    return rc;
}

// Reads WS_VISIBLE from the style bits, which reflects the control's own flag even while its
// parent window is hidden.
bool StyleVisible(HWND hwnd) { return (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

// Packs client coordinates into a mouse message's lParam, x in the low word and y in the high
// word.
LPARAM Point(int x, int y) { return MAKELPARAM(x, y); }

// Each test runs against the simulated game held in `game`, so where the overlay lands depends
// only on the rectangle and presence set here.
class OverlayTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The game starts at 100,50 with a size of 794 by 579; Link is reset so typing state from
        // another test cannot change what Show does.
        game.SetWindowRect({100, 50, 100 + 794, 50 + 579});
        SetGameForTests(&game);
        Link = {};
    }
    void TearDown() override {
        // A failed drag test may leave the mouse captured; releasing it here keeps the next test's
        // input from going to a stale window.
        if (GetCapture()) ReleaseCapture();
        Link = {};
        SetGameForTests(nullptr);
        AppFixture::TearDown();
    }

    // The black layer at `alpha` as the wheel and the slider leave it.
    static void SetLayer(int alpha) {
        // Sets the window alpha and the setting together, the state both the wheel and the slider
        // leave, so a test can start from any alpha.
        Form5->SetAlphaBlend(true, static_cast<BYTE>(alpha));
        Cfg.BlackLayerAlpha = alpha;
    }

    // In every expectation below the knob's left is 464 plus the slider offset of 0 to 100, e.g.
    // 484 for offset 20.
    static int KnobLeft() { return Form1->ImA.Left(); }
    // Going by the tests below, BL1 picture 42 is the idle knob, 43 the hover picture and 44 the
    // pressed one.
    static bool KnobShows(int picture) { return Form1->ImA.Picture() == Form1->BL1[picture]; }

    gamelink::SimulatedGame game;
};

TEST_F(OverlayTest, OtherProgramsFindTheWindowsByClassAndTitle) {
    Start();
    // Other programs look these windows up by class and title; the two background windows share
    // one title and differ only by class.
    EXPECT_EQ(FindWindowA("TForm4", "Palaverix Overlay"), Form4->Handle());
    EXPECT_EQ(FindWindowA("TForm5", "Palaverix Overlay Bg"), Form5->Handle());
    EXPECT_EQ(FindWindowA("TForm6", "Palaverix Overlay Bg"), Form6->Handle());
    for (ui::Form* form : std::initializer_list<ui::Form*>{Form4, Form5, Form6}) {
        const LONG_PTR style = GetWindowLongPtrA(form->Handle(), GWL_STYLE);
        const LONG_PTR ex = GetWindowLongPtrA(form->Handle(), GWL_EXSTYLE);
        EXPECT_TRUE(style & WS_POPUP);
        EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER));
        EXPECT_TRUE(ex & WS_EX_TOPMOST);
        EXPECT_FALSE(form->Visible()) << "the overlay starts hidden";
    }
    RECT client{};
    GetClientRect(Form4->Handle(), &client);
    // The text window's client area is 393 by 374; the focus sink is checked against this width
    // below.
    EXPECT_EQ(client.right, 393);
    EXPECT_EQ(client.bottom, 374);
}

TEST_F(OverlayTest, TextWindowControlsAsLaidOut) {
    CreateForms();  // the layout, before the first show moves Rich beside the strip
    struct Box {
        ui::Control* box;
        ui::Bounds bounds;
    };
    // These are the bounds before the first show; Rich's top of 56 matches the layout of the strip
    // switched on while running.
    const Box boxes[] = {{&Form4->Rich, {8, 56, 377, 265}}, {&Form4->OverLab, {8, 328, 377, 41}},
                         {&Form4->Rich2, {8, 3, 377, 46}}};
    for (const Box& b : boxes) {
        const HWND h = b.box->Handle();
        const ui::Bounds got = b.box->GetBounds();
        EXPECT_EQ(got.left, b.bounds.left);
        EXPECT_EQ(got.top, b.bounds.top);
        EXPECT_EQ(got.width, b.bounds.width);
        EXPECT_EQ(got.height, b.bounds.height);
        const LONG_PTR style = GetWindowLongPtrA(h, GWL_STYLE);
        EXPECT_FALSE(style & (WS_BORDER | WS_TABSTOP | WS_VISIBLE));
        EXPECT_FALSE(GetWindowLongPtrA(h, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        EXPECT_EQ(b.box->Font().name, "MS Sans Serif");
        EXPECT_EQ(b.box->Font().pointSize, 8);
        EXPECT_TRUE(b.box->Font().bold);
    }
    // Every box draws its letters unsmoothed (no fringe against the colour key).
    for (const Box& b : boxes) EXPECT_EQ(b.box->Font().quality, NONANTIALIASED_QUALITY);
    // The strip starts with one blank as its text, which the right-click test later expects to be
    // cleared too.
    EXPECT_EQ(Form4->Rich2.Text(), " ");
    EXPECT_EQ(Form4->Rich.Text(), "");
    const ui::Bounds sink = Form4->Ed0.GetBounds();
    // The read-only sink lies at or right of x 393, outside the client width, so it can hold the
    // focus out of sight.
    EXPECT_GE(sink.left, 393) << "the focus sink lies right of the client area";
    EXPECT_TRUE(GetWindowLongPtrA(Form4->Ed0.Handle(), GWL_STYLE) & ES_READONLY);
}

// Rows added without a colour set before them must come out white in both the typing line and the
// main box.
TEST_F(OverlayTest, TextWithoutAColourOfItsOwnIsWhite) {
    Start();  // the first show gives the boxes their font size
    Form4->OverLab.SetText("> hello");
    Form4->Rich.AddLine("no colour set before it");
    EXPECT_EQ(Form4->OverLab.RowColor(0), RGB(255, 255, 255));
    EXPECT_EQ(Form4->Rich.RowColor(0), RGB(255, 255, 255));
}

// Left is the game's left plus OverlayX, top is the game's top plus 160 plus OverlayY: for the
// first case 100+10 = 110 and 50+160+10 = 220, and an OverlayX of -20 puts the window 20 pixels
// left of the game, at 280.
TEST_F(OverlayTest, ShowingPlacesTheTextWindowOverTheGame) {
    Start();
    struct Case {
        gamelink::WindowRect game;
        int overlayX, overlayY;
        int left, top;
    };
    const Case cases[] = {
        {{100, 50, 894, 629}, 10, 10, 110, 220},
        {{0, 0, 640, 480}, 0, 0, 0, 160},
        {{300, 200, 940, 680}, -20, 35, 280, 395},
    };
    for (const Case& c : cases) {
        game.SetWindowRect(c.game);
        Cfg.OverlayX = c.overlayX;
        Cfg.OverlayY = c.overlayY;
        Form4->Show();
        const RECT rc = ScreenRect(Form4->Handle());
        EXPECT_EQ(rc.left, c.left);
        EXPECT_EQ(rc.top, c.top);
        Form4->Hide();
    }
}

TEST_F(OverlayTest, WithoutTheGameWindowTheTextWindowStaysWhereItWas) {
    Start();
    Form4->SetPosition(333, 222);
    // With no game window, Show keeps the position set before and still shows the window and its
    // main box.
    game.SetWindowPresent(false);
    Form4->Show();
    const RECT rc = ScreenRect(Form4->Handle());
    EXPECT_EQ(rc.left, 333);
    EXPECT_EQ(rc.top, 222);
    EXPECT_TRUE(Form4->Visible());
    EXPECT_TRUE(Form4->Rich.Visible());
}

TEST_F(OverlayTest, ShowingSetsColourKeyBackgroundsAndAlphas) {
    WriteConfig(ConfigWithLine(12, "80"));
    Start();
    // Something changed the catcher's alpha and the text window's key meanwhile.
    Form6->SetAlphaBlend(true, 200);
    // The catcher's alpha and the text window's key are changed before the show, so the checks
    // below prove Show applies both again each time.
    Form4->SetTransparentColor(false, 0);
    for (ui::Form* form : std::initializer_list<ui::Form*>{Form5, Form4, Form6}) form->Show();

    const Layered text = LayeredOf(Form4->Handle());
    EXPECT_TRUE(text.flags & LWA_COLORKEY);
    EXPECT_EQ(text.key, kKey);
    for (ui::LineView* box : {&Form4->Rich, &Form4->Rich2, &Form4->OverLab}) EXPECT_EQ(box->Color(), kKey);
    EXPECT_EQ(Form4->Color(), kKey);

    const Layered layer = LayeredOf(Form5->Handle());
    EXPECT_TRUE(layer.flags & LWA_ALPHA);
    EXPECT_EQ(layer.alpha, 80) << "the setting read at start";
    EXPECT_EQ(Form5->Color(), RGB(5, 5, 5));

    const Layered catcher = LayeredOf(Form6->Handle());
    EXPECT_TRUE(catcher.flags & LWA_ALPHA);
    // The catcher comes up at alpha 1 whatever alpha it had before.
    EXPECT_EQ(catcher.alpha, 1);
    EXPECT_EQ(Form6->Color(), RGB(5, 5, 5));
}

TEST_F(OverlayTest, ShowingMakesRichVisibleAndOverLabOnlyWhileTyping) {
    Start();
    struct Case {
        int typingOn;
        bool overLabBefore;
        bool overLabAfter;
    };
    // Each case is TypingOn, OverLab's visibility before Show and after it: with typing on OverLab
    // always shows, with typing off Show leaves it as it was.
    const Case cases[] = {{0, true, true}, {0, false, false}, {1, false, true}, {1, true, true}};
    for (const Case& c : cases) {
        Link.TypingOn = c.typingOn;
        Form4->OverLab.SetVisible(c.overLabBefore);
        // Rich is hidden first, so its visibility afterwards proves Show turned it on.
        Form4->Rich.SetVisible(false);
        const bool strip = Form4->Rich2.Visible();
        Form4->Show();
        EXPECT_TRUE(StyleVisible(Form4->Rich.Handle()));
        EXPECT_EQ(StyleVisible(Form4->OverLab.Handle()), c.overLabAfter) << "TypingOn " << c.typingOn;
        EXPECT_EQ(Form4->Rich2.Visible(), strip) << "the strip is not touched";
        Form4->Hide();
    }
}

TEST_F(OverlayTest, RightClickOnTheCatcherOrTheLayerClearsBothBoxes) {
    Start();
    for (ui::Form* target : std::initializer_list<ui::Form*>{Form6, Form5}) {
        Form4->Rich.Clear();
        Form4->Rich2.SetText(" ");  // the strip's single blank from the layout
        Form4->Rich.AddLine("Alpha: hi");
        Form4->Rich2.AddLine("Bravo join you!");
        const std::string rich = Form4->Rich.Text(), rich2 = Form4->Rich2.Text();
        const HWND h = target->Handle();
        // down + 1 is the matching button-up message; left and middle clicks must leave both boxes
        // as they were.
        for (UINT down : {WM_LBUTTONDOWN, WM_MBUTTONDOWN}) {
            SendMessageA(h, down, 0, Point(20, 20));
            SendMessageA(h, down + 1, 0, Point(20, 20));
            EXPECT_EQ(Form4->Rich.Text(), rich);
            EXPECT_EQ(Form4->Rich2.Text(), rich2);
        }
        // Both boxes are empty as soon as the right button goes down, before its release is sent.
        SendMessageA(h, WM_RBUTTONDOWN, MK_RBUTTON, Point(20, 20));
        EXPECT_EQ(Form4->Rich.Text(), "");
        EXPECT_EQ(Form4->Rich2.Text(), "");
        SendMessageA(h, WM_RBUTTONUP, 0, Point(20, 20));
    }
    // The strip's blank from the layout goes too.
    Form4->Rich.Clear();
    Form4->Rich2.SetText(" ");
    // The corner point 1,1 shows the click position inside the catcher does not matter.
    SendMessageA(Form6->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, Point(1, 1));
    EXPECT_EQ(Form4->Rich2.Text(), "");
}

// The last row of a box stands inside the rows it shows.
void ExpectNewestInView(const ui::LineView& box) {
    // The last row index must lie from TopRow up to TopRow + RowsInView - 1.
    const int last = box.LineCount() - 1;
    EXPECT_GE(last, box.TopRow());
    EXPECT_LT(last, box.TopRow() + box.RowsInView()) << "the last line stands inside the box";
}

TEST_F(OverlayTest, TheNewestLineIsInView) {
    Start();
    // Lines arrive while the overlay is shown and while it is hidden (the game is not in
    // front); either way the newest is in view when the overlay shows.
    for (bool shownWhileAdding : {true, false}) {
        // Each box is emptied, made visible and filled with 40 lines; when shownWhileAdding is
        // false the lines arrive while the window is hidden, and only the Show afterwards can
        // bring the newest into view.
        for (ui::LineView* box : {&Form4->Rich, &Form4->Rich2}) {
            box->Clear();
            box->SetVisible(true);
            if (shownWhileAdding) Form4->Show();
            for (int i = 1; i <= 40; ++i) box->AddLine("line " + std::to_string(i));
            Form4->Show();
            // Pump lets queued messages run, so any scrolling triggered by Show has happened
            // before TopRow is read.
            Pump();
            EXPECT_GT(box->TopRow(), 0) << "the box has scrolled";
            ASSERT_EQ(box->Line(box->LineCount() - 1), "line 40");
            ExpectNewestInView(*box);
            Form4->Hide();
        }
    }
}

TEST_F(OverlayTest, AChangeScrollsTheBoxBackToItsNewestLine) {
    Start();
    Form4->Show();
    for (ui::LineView* box : {&Form4->Rich, &Form4->Rich2}) {
        box->SetVisible(true);
        for (int i = 1; i <= 40; ++i) box->AddLine("line " + std::to_string(i));
        const HWND h = box->Handle();
        // Scrolled up by the wheel, away from the newest line.
        for (int notch = 0; notch < 20; ++notch) SendMessageA(h, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        // Twenty wheel notches up take a box of 40 lines back to row 0.
        ASSERT_EQ(box->TopRow(), 0);
        // The change handler brings it back.
        Form4->RichChange(box);
        // RichChange, called directly with the box, scrolls it down so the newest line is in view
        // again.
        EXPECT_GT(box->TopRow(), 0);
        ExpectNewestInView(*box);
        // So does a line added while scrolled up.
        SendMessageA(h, WM_VSCROLL, SB_TOP, 0);
        // SB_TOP scrolls to the first row again, so the following AddLine has to scroll down by
        // itself.
        ASSERT_EQ(box->TopRow(), 0);
        box->AddLine("line 41");
        ExpectNewestInView(*box);
        EXPECT_EQ(box->Line(box->LineCount() - 1), "line 41");
    }
}

TEST_F(OverlayTest, AClickOnATextBoxParksTheFocusInTheSink) {
    Start();
    Form4->Show();
    for (ui::Control* box : std::initializer_list<ui::Control*>{&Form4->Rich, &Form4->Rich2, &Form4->OverLab}) {
        box->SetVisible(true);
        // Both the left and the right press must move the focus; the box gets the focus back
        // before each press so each move is observed.
        for (UINT down : {WM_LBUTTONDOWN, WM_RBUTTONDOWN}) {
            box->SetFocus();
            ASSERT_EQ(GetFocus(), box->Handle());
            SendMessageA(box->Handle(), down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, Point(5, 5));
            SendMessageA(box->Handle(), down + 1, 0, Point(5, 5));
            // Pump so that any focus change posted by the handler runs before GetFocus is read.
            Pump();
            EXPECT_EQ(GetFocus(), Form4->Ed0.Handle());
            // cbSize must be set before GetGUIThreadInfo fills the structure; hwndCaret names the
            // window holding this thread's caret.
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            GetGUIThreadInfo(GetCurrentThreadId(), &info);
            EXPECT_NE(info.hwndCaret, box->Handle()) << "no caret is left in the box";
        }
    }
}

// Each notch changes the alpha by 5: a delta of -120, towards the user, raises it, and +120 lowers
// it. The result is held from 1 to 255, so 3 minus 5 becomes 1 and 252 plus 5 becomes 255. The
// same holds whether the catcher, the black layer or the main text box receives the wheel.
TEST_F(OverlayTest, WheelOverTheOverlayStepsTheBlackLayer) {
    Start();
    struct Case {
        int alpha;
        short delta;  // negative: towards the user
        int expected;
    };
    const Case cases[] = {{3, 120, 1}, {1, 120, 1}, {252, -120, 255}, {255, -120, 255},
                          {50, -120, 55}, {50, 120, 45}};
    for (ui::Control* target : std::initializer_list<ui::Control*>{Form6, Form5, &Form4->Rich}) {
        for (const Case& c : cases) {
            SetLayer(c.alpha);
            // SliderPos is set to 7 beforehand to show the wheel moves the knob without writing
            // the drag's start offset.
            Overlay.SliderPos = 7;
            SendMessageA(target->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, c.delta), Point(0, 0));
            EXPECT_EQ(Form5->AlphaBlendValue(), c.expected) << c.alpha << " " << c.delta;
            EXPECT_EQ(LayeredOf(Form5->Handle()).alpha, c.expected);
            EXPECT_EQ(Cfg.BlackLayerAlpha, c.expected);
            EXPECT_EQ(Overlay.SliderPos, 7) << "the wheel leaves the drag's start alone";
        }
    }
    SetLayer(50);
    SendMessageA(Form6->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    // After a wheel step the knob follows the new alpha: 55 sits at 486 = 464 + 22, alpha 1 at
    // offset 0 and 255 at offset 100.
    EXPECT_EQ(KnobLeft(), 486) << "alpha 55 is offset 22";
    SetLayer(3);
    SendMessageA(Form5->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(KnobLeft(), 464);
    SetLayer(252);
    SendMessageA(Form4->Rich.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(KnobLeft(), 564);
}

TEST_F(OverlayTest, TheWheelChangesTheFileOnlyAtTheNextRewrite) {
    Start();  // creates the file with alpha 50
    // The wheel changes only Cfg and the layer; the file keeps 50 until filesave rewrites it with
    // 55.
    SendMessageA(Form6->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    ASSERT_EQ(Cfg.BlackLayerAlpha, 55);
    EXPECT_EQ(ValueOfLine(ReadConfig(), 12), "50");
    Form1->filesave();
    EXPECT_EQ(ValueOfLine(ReadConfig(), 12), "55");
}

TEST_F(OverlayTest, FirstShowPlacesTheKnobFromTheSetting) {
    struct Case {
        std::string line12;
        int offset;
    };
    // File alpha to offset: 50 gives 20, 128 gives 50, 255 gives 100; 300 stops at 100 and 0 at 0,
    // the ends of the track.
    const Case cases[] = {{"50", 20}, {"1", 0}, {"128", 50}, {"255", 100}, {"300", 100}, {"0", 0}};
    for (const Case& c : cases) {
        WriteConfig(ConfigWithLine(12, c.line12));
        // Each case starts a fresh program so the first show reads its own file; the knob must
        // come up idle, with no drag and Timer5 off.
        Start();
        EXPECT_EQ(KnobLeft(), 464 + c.offset) << "line 12 " << c.line12;
        EXPECT_EQ(Overlay.SliderPos, c.offset);
        EXPECT_EQ(Overlay.SliderDrag, 0);
        EXPECT_FALSE(Form1->Timer5.Enabled());
        EXPECT_TRUE(KnobShows(42));
        DestroyForms();
    }
}

TEST_F(OverlayTest, OnlyTheLeftButtonStartsADrag) {
    Start();
    // Right and middle presses with their releases leave the knob idle.
    for (UINT down : {WM_RBUTTONDOWN, WM_MBUTTONDOWN}) {
        testing_support::SendToPicture(Form1->ImA, down, 0, 2, 2);
        testing_support::SendToPicture(Form1->ImA, down + 1, 0, 2, 2);
        EXPECT_EQ(Overlay.SliderDrag, 0);
        EXPECT_FALSE(Form1->Timer5.Enabled());
        EXPECT_TRUE(KnobShows(42));
    }
    // The left press starts the drag: SliderDrag becomes 1, Timer5 runs and the pressed picture
    // shows; SliderPos records 20, the offset for alpha 50.
    testing_support::SendToPicture(Form1->ImA, WM_LBUTTONDOWN, MK_LBUTTON, 2, 2);
    EXPECT_EQ(Overlay.SliderDrag, 1);
    EXPECT_TRUE(Form1->Timer5.Enabled());
    EXPECT_TRUE(KnobShows(44));
    EXPECT_EQ(Overlay.SliderPos, 20);
    // Hovering does not change the pressed look.
    Form1->ImA.Hover(true);
    Form1->ImA.Hover(false);
    EXPECT_TRUE(KnobShows(44));
}

TEST_F(OverlayTest, TheSecondPressOfADoubleClickAlsoDragsAndHoldsTheMouse) {
    Start();
    // The capture is released first, so a capture seen afterwards must come from the double-click
    // press itself.
    ReleaseCapture();
    // The second press of a double click arrives as WM_LBUTTONDBLCLK, not as WM_LBUTTONDOWN, and
    // must start the drag the same way.
    testing_support::SendToPicture(Form1->ImA, WM_LBUTTONDBLCLK, MK_LBUTTON, 2, 2);
    EXPECT_EQ(Overlay.SliderDrag, 1);
    EXPECT_TRUE(Form1->Timer5.Enabled());
    // The release must reach the knob wherever it happens, or the drag would not end.
    EXPECT_TRUE(Form1->ImA.HasMouseCapture());
}

TEST_F(OverlayTest, HoverPicturesWhileIdle) {
    Start();
    Form1->ImA.Hover(true);
    EXPECT_TRUE(KnobShows(43));
    Form1->ImA.Hover(false);
    EXPECT_TRUE(KnobShows(42));
}

// ---- Real input: the system's own mouse, injected with SendInput. ----

using testing_support::InjectMouse;

// Presses and releases go to whatever window the system routes them to, as a real mouse's would.
void Button(DWORD flags) { InjectMouse(flags); }
// The delta travels as a DWORD, so -120 is passed as its two's-complement bit pattern, the form
// mouse input's wheel data takes.
void Wheel(int delta) { InjectMouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(delta)); }

POINT Cursor() {
    POINT p{};
    GetCursorPos(&p);
    return p;
}

// A window of another thread, with its own input queue, as another program's window
// would be: mouse input over it goes to that thread, not to ours.
class ForeignWindow {
public:
    // The thread registers a class, creates a topmost popup at `where` and runs its own message
    // loop; the constructor spins until ready_ is set, so Handle is valid once it returns.
    explicit ForeignWindow(const RECT& where) {
        thread_ = std::thread([this, where] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = DefWindowProcA;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "OverlayTestForeign";
            // In a later test this registration fails because the class is still registered for
            // the module, and the creation below uses the existing class.
            RegisterClassA(&wc);
            hwnd_ = CreateWindowExA(WS_EX_TOPMOST, "OverlayTestForeign", "foreign", WS_POPUP | WS_VISIBLE, where.left,
                                    where.top, where.right - where.left, where.bottom - where.top, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
            threadId_ = GetCurrentThreadId();
            // ready_ is stored only after hwnd_ and threadId_ are written, and the atomic store
            // and load order those writes before the constructor returns.
            ready_ = true;
            MSG msg;
            while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
            // The window is destroyed on the thread that created it, after WM_QUIT ends the loop,
            // since only that thread may destroy it.
            DestroyWindow(hwnd_);
        });
        while (!ready_) Sleep(1);
    }
    ~ForeignWindow() {
        // WM_QUIT in the thread's queue makes GetMessageA return 0 and ends the loop; join waits
        // until the window is gone.
        PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    HWND Handle() const { return hwnd_; }

private:
    std::thread thread_;
    // Atomic because the constructor polls it from another thread.
    std::atomic<bool> ready_{false};
    HWND hwnd_ = nullptr;
    DWORD threadId_ = 0;
};

class OverlayInputTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        Start();
        // The options panel open: the knob's track is inside the client area (and the
        // background keeps that width when the pointer moves over it).
        Shell.OptState = 2;
        // OptState 2 with this client size puts the knob's track inside the main window, so a
        // screen point on the knob is really over it.
        Form1->SetClientSize(579, 465);
        // The main window comes to the front and gets 100 ms to settle before any input is
        // injected.
        SetForegroundWindow(Form1->Handle());
        PumpFor(100);
        // A left button still held from earlier is released, so each test starts with the button
        // up.
        if (GetKeyState(VK_LBUTTON) < 0) Button(MOUSEEVENTF_LEFTUP);
    }
    void TearDown() override {
        // GetAsyncKeyState reads the button as it is now rather than the thread's message state,
        // so a press left by a failed assertion is released even if its messages were never
        // handled.
        if (GetAsyncKeyState(VK_LBUTTON) < 0) Button(MOUSEEVENTF_LEFTUP);
        PumpFor(50);
        OverlayTest::TearDown();
    }
    // Puts the cursor on screen point x,y, as a mouse move would.
    static bool MoveTo(int x, int y) {
        // Pumping for 60 ms lets the resulting mouse move be handled; the result is false when the
        // cursor did not land on the point, e.g. past the screen's edge.
        SetCursorPos(x, y);
        PumpFor(60);
        const POINT p = Cursor();
        return p.x == x && p.y == y;
    }
    static POINT KnobCentre() {
        const RECT rc = testing_support::ScreenRectOf(Form1->ImA);
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
};

TEST_F(OverlayInputTest, DraggingTheKnobFollowsTheCursorAndSetsTheAlpha) {
    // 484 is offset 20, where the default alpha of 50 puts the knob.
    ASSERT_EQ(KnobLeft(), 484);
    const POINT start = KnobCentre();
    ASSERT_TRUE(MoveTo(start.x, start.y));
    Button(MOUSEEVENTF_LEFTDOWN);
    PumpFor(80);
    ASSERT_EQ(Overlay.SliderDrag, 1) << "the press reached the knob";
    EXPECT_TRUE(KnobShows(44));
    // Held without moving: offset 20 stays, the alpha becomes that of offset 20.
    EXPECT_EQ(KnobLeft(), 484);
    // Pressing without moving writes the alpha computed from the knob's offset: offset 20 gives
    // 51, not the 50 loaded.
    EXPECT_EQ(Cfg.BlackLayerAlpha, 51);
    EXPECT_EQ(LayeredOf(Form5->Handle()).alpha, 51);

    struct Step {
        int dx, dy;
        int offset, alpha;
    };
    // Each step moves from the start point; the offset is 20 plus dx held from 0 to 100, and dy
    // does not count: 70 across and 40 down gives 90 and alpha 230, +300 stops at 100 (255), -400
    // at 0 (1). Offsets 10, 30, 50 and 70 give 26, 76, 128 and 178.
    const Step steps[] = {
        {-10, 0, 10, 26}, {10, 0, 30, 76},  {30, 0, 50, 128}, {50, 0, 70, 178}, {70, 40, 90, 230},
        {300, -60, 100, 255}, {-400, 0, 0, 1}, {0, 0, 20, 51},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(MoveTo(start.x + s.dx, start.y + s.dy));
        PumpFor(40);
        EXPECT_EQ(KnobLeft(), 464 + s.offset) << "moved " << s.dx;
        EXPECT_EQ(Cfg.BlackLayerAlpha, s.alpha) << "moved " << s.dx;
        EXPECT_EQ(LayeredOf(Form5->Handle()).alpha, s.alpha);
        EXPECT_EQ(Overlay.SliderDrag, 1);
    }
    // Releasing at start + 30 ends the drag at offset 50: the knob stays at 514 and the alpha at
    // 128.
    ASSERT_TRUE(MoveTo(start.x + 30, start.y));
    Button(MOUSEEVENTF_LEFTUP);
    PumpFor(80);
    EXPECT_EQ(Overlay.SliderDrag, 0);
    EXPECT_FALSE(Form1->Timer5.Enabled());
    EXPECT_EQ(KnobLeft(), 514);
    EXPECT_EQ(Cfg.BlackLayerAlpha, 128);
}

TEST_F(OverlayInputTest, ReleasingOverAnotherProgramsWindowEndsTheDrag) {
    const RECT main = ScreenRect(Form1->Handle());
    // Another program's window below the main window.
    ForeignWindow other({main.left, main.bottom + 20, main.left + 400, main.bottom + 120});
    // Lets the other thread's window appear before the cursor moves over it.
    PumpFor(50);
    const POINT start = KnobCentre();
    ASSERT_TRUE(MoveTo(start.x, start.y));
    Button(MOUSEEVENTF_LEFTDOWN);
    PumpFor(80);
    ASSERT_EQ(Overlay.SliderDrag, 1);
    const POINT over{main.left + 200, main.bottom + 70};
    ASSERT_TRUE(MoveTo(over.x, over.y));
    // Confirms the release point lies over the other thread's window, whose mouse input goes to
    // that thread.
    ASSERT_EQ(WindowFromPoint(over), other.Handle()) << "the cursor is over the other window";
    // This release must still end the drag, which it can only do through the capture the knob took
    // at the press.
    Button(MOUSEEVENTF_LEFTUP);
    PumpFor(100);
    EXPECT_EQ(Overlay.SliderDrag, 0) << "the release over the other window ended the drag";
    EXPECT_FALSE(Form1->Timer5.Enabled());
    // The knob shows idle picture 42 although the cursor is away from it, not a hover or pressed
    // picture.
    EXPECT_TRUE(KnobShows(42)) << "normal picture, although the cursor is not over the knob";
    const int left = KnobLeft();
    // Moving on after the release changes nothing any more.
    ASSERT_TRUE(MoveTo(over.x - 50, over.y));
    PumpFor(40);
    EXPECT_EQ(KnobLeft(), left);
}

TEST_F(OverlayInputTest, TheWheelOverTheOverlayReachesTheBlackLayer) {
    // Each overlay window under the cursor while the keyboard focus is in the main
    // window: the overlay is shown without activation and never takes the focus.
    struct Target {
        ui::Control* control;
        ui::Form* window;
    };
    // Each pair is the control the cursor goes over and the window shown for it; the main text box
    // stands inside the text window.
    const Target targets[] = {{Form6, Form6}, {Form5, Form5}, {&Form4->Rich, Form4}};
    for (const Target& target : targets) {
        // Only the target's window is shown, so the point under the cursor belongs to that window
        // and no other overlay window.
        for (ui::Form* form : std::initializer_list<ui::Form*>{Form4, Form5, Form6}) form->Hide();
        target.window->Show();
        target.window->SetStayOnTop(true);
        Form1->Edit4.SetFocus();
        PumpFor(50);
        ASSERT_EQ(GetFocus(), Form1->Edit4.Handle());
        const RECT rc = ScreenRect(target.control->Handle());
        ASSERT_TRUE(MoveTo(rc.left + 40, rc.top + 40));
        // The cursor must be over the target control itself, so the system routes the wheel to the
        // overlay while the input line keeps the focus.
        ASSERT_EQ(WindowFromPoint(Cursor()), target.control->Handle());

        SetLayer(50);
        // One notch towards the user: 50 + 5 = 55; then two notches away: 55 - 10 = 45, which is
        // offset 18 on the track.
        Wheel(-WHEEL_DELTA);
        PumpFor(80);
        EXPECT_EQ(Cfg.BlackLayerAlpha, 55) << "wheel towards the user";
        Wheel(WHEEL_DELTA);
        Wheel(WHEEL_DELTA);
        PumpFor(80);
        EXPECT_EQ(Cfg.BlackLayerAlpha, 45) << "two notches away from the user";
        EXPECT_EQ(LayeredOf(Form5->Handle()).alpha, 45);
        EXPECT_EQ(KnobLeft(), 464 + 18);
    }
}

}  // namespace

namespace {
// The colours of a control's pixels as drawn on its window: colour -> pixel count.
std::map<COLORREF, int> DrawnColours(ui::Control& box) {
    // Copies the box's client area from its window DC into a memory bitmap, then reads the bitmap
    // back as 32-bit pixels.
    RECT rc;
    GetClientRect(box.Handle(), &rc);
    HDC source = GetDC(box.Handle());
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateCompatibleBitmap(source, rc.right, rc.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // SRCCOPY copies the pixels as drawn on the window, so the check sees what a user would see.
    BitBlt(memory, 0, 0, rc.right, rc.bottom, source, 0, 0, SRCCOPY);
    // The bitmap is deselected first, because GetDIBits needs a bitmap that is not selected into a
    // device context.
    SelectObject(memory, old);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = rc.right;
    // A negative height asks for the rows top-down.
    info.bmiHeader.biHeight = -rc.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(rc.right) * rc.bottom);
    GetDIBits(memory, bitmap, 0, rc.bottom, pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(box.Handle(), source);
    std::map<COLORREF, int> colours;
    // Each DWORD holds blue in the low byte, then green and red; RGB reorders them into COLORREF's
    // layout so entries compare with kKey and kWhite.
    for (DWORD p : pixels) ++colours[RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)];  // 0x00RRGGBB
    return colours;
}
}  // namespace

TEST_F(OverlayTest, LettersAreNotSmoothedAgainstTheColourKey) {
    // A letter's edge smoothed against the key colour is a dark pixel that the key does
    // not remove: a fringe around the text over a bright game scene. Every pixel of the
    // text boxes is the key or the text's own colour.
    Start();
    Form4->Show();
    Form4->OverLab.SetVisible(true);
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    // Every font the size and bold commands can give: 8 or 10 points, bold or plain.
    for (auto [points, bold] : {std::pair{8, true}, {8, false}, {10, true}, {10, false}}) {
        SCOPED_TRACE(std::to_string(points) + (bold ? " bold" : " plain"));
        Form4->SetTextFont(points, bold);
        Form4->Rich.Clear();
        Form4->AddLine(OverlayBox::Main, "Wag & Smoothing 0123 xyz", kWhite);
        Form4->OverLab.SetText("typing W|");
        // Pumps for about 200 ms so the repaints after the font and text changes have run.
        for (int i = 0; i < 20; ++i) {
            Pump();
            Sleep(10);
        }
        for (ui::LineView* box : {&Form4->Rich, &Form4->OverLab}) {
            // UpdateWindow paints any pending invalid region at once, before the pixels are
            // copied.
            UpdateWindow(box->Handle());
            std::map<COLORREF, int> colours = DrawnColours(*box);
            // More than 20 white pixels proves text was drawn; without this an empty box would
            // pass the next check.
            EXPECT_GT(colours[kWhite], 20) << "the text is drawn";
            // With white and the key removed, any entry left is a pixel of a third colour, such as
            // a letter's edge blended with the key.
            colours.erase(kWhite);
            colours.erase(kKey);
            EXPECT_TRUE(colours.empty()) << colours.size() << " other colours, e.g. "
                                         << (colours.empty() ? 0 : colours.begin()->first);
        }
    }
}
