#pragma once
// Pictures in the program's resources, indexed picture lists over them, and the
// picture control that shows one picture unscaled at its top-left corner and raises
// click, double-click, mouse and hover events.
//
// A picture control has no window of its own: the window it lies on (a form, a panel)
// draws it in its own paint, in the order the pictures were created (later ones above
// earlier ones, a picture's own pictures above it), and hands it the mouse input that
// falls on it. Windows (fields, lists, labels) always lie above every picture of the
// window they share.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/containers.h"
#include "platform/control.h"

namespace ui {

// A picture as it stands in the program's resources: width*height pixels, 0xAARRGGBB
// (BGRA bytes), rows top to bottom. The pixels are not owned: the resources stay mapped
// for the program's lifetime, so a view can be kept anywhere.
struct PictureView {
    int width = 0, height = 0;
    const void* pixels = nullptr;
    bool Empty() const { return width <= 0 || height <= 0 || !pixels; }
    // The same size and the same pixels.
    bool operator==(const PictureView& other) const;
};

class PictureList {
public:
    // Indexes an RCDATA resource: uint32 count, then per picture uint32 width,
    // uint32 height and width*height BGRA pixels. Nothing is copied.
    void LoadFromResource(const char* name);
    int Count() const { return static_cast<int>(entries_.size()); }
    PictureView operator[](int index) const;  // fails for an index out of range
    // Shows another picture of the resources at an index (fails for one out of range).
    void Assign(int index, const PictureView& picture);

private:
    std::vector<PictureView> entries_;
};

struct PictureBoxArgs {
    Bounds bounds;
    bool autoSize = false;  // take the size of each picture given
    bool visible = true;
};

class PictureLayer;

class PictureBox : public Control, public BackgroundSource {
public:
    ~PictureBox() override;
    // The parent is the window that draws it or another picture control; windows made
    // with a picture control as their parent lie on the picture's window.
    void Create(Control* parent, const PictureBoxArgs& args);
    // Shows the picture from now on; the view's pixels must stay (a PictureList's do).
    void SetPicture(const PictureView& picture);
    const PictureView& Picture() const { return picture_; }
    void PaintBackground(HDC dc, const RECT& area) override;

    void SetBounds(int left, int top, int width, int height) override;
    Bounds GetBounds() const override;  // relative to the parent's client area
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override;
    HWND ChildHost(POINT& origin) const override;

    // The window that draws this picture and receives its mouse input.
    HWND HostHandle() const;
    // The picture's top-left corner in the client area of that window.
    POINT HostOrigin() const;
    // Every mouse message goes to this picture, wherever the pointer is, until the
    // left button is released over it or the capture is given back (a drag).
    void CaptureMouse();
    bool HasMouseCapture() const;
    void ReleaseMouseCapture();

private:
    friend class PictureLayer;
    // Shown, with every picture it lies on.
    bool Showing() const;
    bool Holds(const PictureBox* inner) const;  // inner is this picture or lies on it
    // Shown and drawn over every pixel of area (host coordinates; for the pictures that
    // lie on the window itself): its face is opaque, with the face colour where its
    // picture does not reach.
    bool Covers(const RECT& area) const;
    void Orphan();  // its window is gone
    void Invalidate() const;
    void Paint(HDC dc, POINT origin, const RECT& clip) const;
    PictureBox* HitTest(POINT pt) const;  // pt in the parent's client coordinates
    void TakeMouse(UINT msg, POINT pt);   // pt in our own coordinates
    std::vector<PictureBox*>& Siblings() const;

    PictureLayer* layer_ = nullptr;
    PictureBox* parentPicture_ = nullptr;
    std::vector<PictureBox*> children_;
    PictureView picture_;
    Bounds bounds_;
    bool autoSize_ = false;
    bool visible_ = true;
};

}  // namespace ui
