// Picture controls without windows of their own: the window they lie on draws them and
// hands them the mouse. Driven with the system's own mouse (SendInput) and checked on
// the screen, as a user meets them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "forms/failures.h"
#include "forms/picture_input.h"
#include "forms/pump.h"
#include "platform/containers.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/picture.h"

namespace {

using testing_support::ScreenRectOf;

using testing_support::PumpFor;

void Button(DWORD flags) { testing_support::InjectMouse(flags); }

void MoveTo(POINT p) {
    SetCursorPos(p.x, p.y);
    PumpFor(60);
}

void ClickAt(POINT p) {
    MoveTo(p);
    Button(MOUSEEVENTF_LEFTDOWN);
    Button(MOUSEEVENTF_LEFTUP);
    PumpFor(60);
}

void DoubleClickAt(POINT p) {
    MoveTo(p);
    for (int i = 0; i < 2; ++i) {
        Button(MOUSEEVENTF_LEFTDOWN);
        Button(MOUSEEVENTF_LEFTUP);
    }
    PumpFor(60);
}

POINT Centre(const RECT& rc) { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

// A picture of one colour (0x00RRGGBB), kept for the test's lifetime as the program's
// resources are for the program's.
struct Solid {
    Solid(int w, int h, std::uint32_t rgb) : pixels(static_cast<size_t>(w) * h, rgb), view{w, h, nullptr} {
        view.pixels = pixels.data();
    }
    std::vector<std::uint32_t> pixels;
    ui::PictureView view;
};

constexpr COLORREF kFormColor = RGB(10, 20, 30);
const Solid kRed(40, 30, 0xFF0000), kGreen(10, 10, 0x00FF00), kBlue(20, 20, 0x0000FF), kGrey(60, 40, 0x808080);

// Counts of what each picture heard.
struct Heard {
    int clicks = 0, doubles = 0, downs = 0, enters = 0, leaves = 0;
    void Listen(ui::PictureBox& box) {
        box.OnClick = [this](ui::Control*) { ++clicks; };
        box.OnDblClick = [this](ui::Control*) { ++doubles; };
        box.OnMouseDown = [this](ui::Control*, ui::MouseButton, int, int) { ++downs; };
        box.OnMouseEnter = [this](ui::Control*) { ++enters; };
        box.OnMouseLeave = [this](ui::Control*) { ++leaves; };
    }
};

// A window with a background picture holding a picture of its own, a picture beside it,
// a picture that starts hidden over the background, and a field (a window) over the
// background's right part.
class PictureTest : public testing::Test {
protected:
    void SetUp() override {
        testing_support::Failures().clear();
        form.CreateForm(
            {.className = "PictureTestForm", .caption = "pictures", .clientWidth = 240, .clientHeight = 160});
        form.SetColor(kFormColor);
        background.Create(&form, {.bounds = {10, 10, 0, 0}, .autoSize = true});
        background.SetPicture(kGrey.view);
        inner.Create(&background, {.bounds = {5, 5, 10, 10}});
        inner.SetPicture(kGreen.view);
        beside.Create(&form, {.bounds = {100, 10, 40, 30}});
        beside.SetPicture(kRed.view);
        hidden.Create(&form, {.bounds = {20, 25, 20, 20}, .visible = false});
        hidden.SetPicture(kBlue.view);
        field.Create(&form, {.bounds = {45, 15, 30, 20}});
        for (auto [box, heard] : {std::pair{&background, &onBackground}, {&inner, &onInner}, {&beside, &onBeside},
                                  {&hidden, &onHidden}})
            heard->Listen(*box);
        form.Show();
        SetForegroundWindow(form.Handle());
        UpdateWindow(form.Handle());
        MoveTo({5, 5});  // far from the window
        PumpFor(100);
    }
    void TearDown() override {
        if (GetAsyncKeyState(VK_LBUTTON) < 0) Button(MOUSEEVENTF_LEFTUP);
        PumpFor(20);
    }
    // The colour drawn on the screen at a client point of the window.
    COLORREF ScreenColour(int x, int y) {
        PumpFor(30);
        UpdateWindow(form.Handle());
        HDC dc = GetDC(form.Handle());
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(form.Handle(), dc);
        return c;
    }

    ui::Form form;
    ui::PictureBox background, inner, beside, hidden;
    ui::Edit field;
    Heard onBackground, onInner, onBeside, onHidden;
};

TEST_F(PictureTest, ThePicturesHaveNoWindowsAndTheirWindowDrawsThem) {
    EXPECT_EQ(background.Handle(), nullptr);
    EXPECT_EQ(inner.HostHandle(), form.Handle());
    // The background took its picture's size; the inner picture lies on it.
    EXPECT_EQ(background.Width(), 60);
    EXPECT_EQ(inner.HostOrigin().x, 15);

    struct Point {
        int x, y;
        COLORREF colour;
        const char* what;
    };
    const Point points[] = {
        {12, 12, RGB(128, 128, 128), "background picture"},
        {20, 20, RGB(0, 255, 0), "inner picture, above the background"},
        {24, 24, RGB(0, 255, 0), "inner picture's last pixel"},
        {25, 25, RGB(128, 128, 128), "background past the inner picture (hidden picture not drawn)"},
        {69, 49, RGB(128, 128, 128), "background's last pixel"},
        {71, 45, kFormColor, "window's own colour right of the background"},
        {30, 50, kFormColor, "window's own colour below the background"},
        {120, 25, RGB(255, 0, 0), "picture beside"},
        {5, 5, kFormColor, "window's own colour before the background"},
    };
    for (const Point& p : points) EXPECT_EQ(ScreenColour(p.x, p.y), p.colour) << p.what;

    hidden.SetVisible(true);
    EXPECT_EQ(ScreenColour(25, 30), RGB(0, 0, 255)) << "shown, above the background";
    beside.SetLeft(150);
    EXPECT_EQ(ScreenColour(120, 25), kFormColor) << "the old place is drawn again";
    EXPECT_EQ(ScreenColour(170, 25), RGB(255, 0, 0)) << "moved";
    beside.SetVisible(false);
    EXPECT_EQ(ScreenColour(170, 25), kFormColor) << "hidden";
}

TEST_F(PictureTest, AClickAndADoubleClickReachThePictureUnderThePointer) {
    ClickAt(Centre(ScreenRectOf(beside)));
    EXPECT_EQ(onBeside.clicks, 1);
    EXPECT_EQ(onBeside.downs, 1);
    PumpFor(GetDoubleClickTime() + 50);
    DoubleClickAt(Centre(ScreenRectOf(beside)));
    EXPECT_EQ(onBeside.clicks, 2) << "the first press of a double click is a click";
    EXPECT_EQ(onBeside.doubles, 1);
    EXPECT_EQ(onBeside.downs, 3);

    // On a picture that lies on another, only the top one hears it.
    PumpFor(GetDoubleClickTime() + 50);
    ClickAt(Centre(ScreenRectOf(inner)));
    EXPECT_EQ(onInner.clicks, 1);
    EXPECT_EQ(onBackground.clicks + onBackground.downs, 0);
    EXPECT_TRUE(testing_support::Failures().empty());
}

TEST_F(PictureTest, PressedAndReleasedElsewhereIsNoClick) {
    MoveTo(Centre(ScreenRectOf(beside)));
    Button(MOUSEEVENTF_LEFTDOWN);
    PumpFor(40);
    EXPECT_TRUE(beside.HasMouseCapture());
    MoveTo(Centre(ScreenRectOf(background)));
    Button(MOUSEEVENTF_LEFTUP);
    PumpFor(60);
    EXPECT_EQ(onBeside.clicks, 0);
    EXPECT_EQ(onBackground.clicks + onBackground.downs, 0) << "the release belongs to the pressed picture";
    EXPECT_FALSE(beside.HasMouseCapture());
}

TEST_F(PictureTest, HoverEntersAndLeavesOncePerPassage) {
    MoveTo(Centre(ScreenRectOf(beside)));
    EXPECT_EQ(onBeside.enters, 1);
    MoveTo({Centre(ScreenRectOf(beside)).x + 3, Centre(ScreenRectOf(beside)).y});
    EXPECT_EQ(onBeside.enters, 1) << "a move within the picture";
    // From the background onto the picture on it: the background is left first.
    MoveTo({ScreenRectOf(background).left + 2, ScreenRectOf(background).top + 2});
    EXPECT_EQ(onBeside.leaves, 1);
    EXPECT_EQ(onBackground.enters, 1);
    MoveTo(Centre(ScreenRectOf(inner)));
    EXPECT_EQ(onBackground.leaves, 1);
    EXPECT_EQ(onInner.enters, 1);
    // Out of the window altogether: the system's tracking tells.
    MoveTo({5, 5});
    PumpFor(400);
    EXPECT_EQ(onInner.leaves, 1);
    EXPECT_EQ(onBackground.enters, 1);
}

TEST_F(PictureTest, HiddenPicturesTakeNoInput) {
    const POINT spot = Centre(ScreenRectOf(hidden));
    ClickAt(spot);
    EXPECT_EQ(onHidden.clicks + onHidden.downs + onHidden.enters, 0);
    EXPECT_EQ(onBackground.clicks, 1) << "the picture beneath the hidden one has it";

    // Hidden under the pointer: it hears that the pointer left it, and takes nothing more.
    hidden.SetVisible(true);
    MoveTo({spot.x + 1, spot.y});
    EXPECT_EQ(onHidden.enters, 1);
    hidden.SetVisible(false);
    EXPECT_EQ(onHidden.leaves, 1);
    PumpFor(GetDoubleClickTime() + 50);
    ClickAt(spot);
    EXPECT_EQ(onHidden.clicks, 0);
    EXPECT_EQ(onBackground.clicks, 2);
}

// As between windows: a double click whose first press hid the picture it fell on is a
// click on what lay beneath.
TEST_F(PictureTest, ASecondPressOnAnotherPictureIsAPressOfItsOwn) {
    hidden.SetVisible(true);
    hidden.OnClick = [this](ui::Control*) {
        ++onHidden.clicks;
        hidden.SetVisible(false);
    };
    DoubleClickAt(Centre(ScreenRectOf(hidden)));
    EXPECT_EQ(onHidden.clicks, 1);
    EXPECT_EQ(onHidden.doubles, 0);
    EXPECT_EQ(onBackground.downs, 1);
    EXPECT_EQ(onBackground.clicks, 1);
    EXPECT_EQ(onBackground.doubles, 0);
}

TEST_F(PictureTest, AWindowOverAPictureKeepsItsInput) {
    const RECT rc = [&] {
        RECT r;
        GetWindowRect(field.Handle(), &r);
        return r;
    }();
    ASSERT_EQ(WindowFromPoint(Centre(rc)), field.Handle());
    ClickAt(Centre(rc));
    EXPECT_EQ(GetFocus(), field.Handle()) << "the press reached the field";
    EXPECT_EQ(onBackground.clicks + onBackground.downs, 0);
    // And it is drawn above the picture.
    EXPECT_NE(ScreenColour(60, 25), RGB(128, 128, 128));
}

}  // namespace
