#include "platform/picture.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>

#include "platform/logic/failure.h"

namespace ui {

bool PictureView::operator==(const PictureView& other) const {
    if (width != other.width || height != other.height) return false;
    if (pixels == other.pixels || Empty()) return true;
    if (!pixels || !other.pixels) return false;
    return std::memcmp(pixels, other.pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * 4) == 0;
}

void PictureList::LoadFromResource(const char* name) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC info = FindResourceA(module, name, MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    HGLOBAL handle = info ? LoadResource(module, info) : nullptr;
    const auto* data = static_cast<const unsigned char*>(handle ? LockResource(handle) : nullptr);
    if (!data) throw Failure(std::string("Picture list ") + name + " is missing");
    const size_t size = SizeofResource(module, info);
    size_t at = 0;
    auto u32 = [&]() {
        if (at + 4 > size) throw Failure(std::string("Picture list ") + name + " is damaged");
        std::uint32_t v;
        std::memcpy(&v, data + at, 4);
        at += 4;
        return v;
    };
    const std::uint32_t count = u32();
    entries_.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        PictureView entry;
        entry.width = static_cast<int>(u32());
        entry.height = static_cast<int>(u32());
        const size_t n = static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height);
        if (entry.width < 0 || entry.height < 0 || n > (size - at) / 4)
            throw Failure(std::string("Picture list ") + name + " is damaged");
        entry.pixels = data + at;
        at += n * 4;
        entries_.push_back(entry);
    }
}

PictureView PictureList::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw Failure("Bitmap list index out of bounds (" + std::to_string(index) + ")");
    return entries_[static_cast<size_t>(index)];
}

void PictureList::Assign(int index, const PictureView& picture) {
    if (index < 0 || index >= Count())
        throw Failure("Bitmap list index out of bounds (" + std::to_string(index) + ")");
    entries_[static_cast<size_t>(index)] = picture;
}

// ---- the window side: drawing the pictures and handing them the mouse ----

class PictureLayer : public WindowlessChildren {
public:
    explicit PictureLayer(Control& host) : host_(host) {}
    ~PictureLayer() override;
    bool HostMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    HWND Handle() const { return host_.Handle(); }
    bool Captured() const { return captured && Handle() && GetCapture() == Handle(); }
    // The picture the pointer is over now changes: leave and enter notices.
    void SetHovered(PictureBox* box);
    // A picture goes away or out of sight: it is neither under the pointer any more nor
    // does it keep the mouse.
    // With tellLeave the picture under the pointer hears that the pointer left it.
    void Forget(const PictureBox* box, bool tellLeave);

    std::vector<PictureBox*> pictures;  // lying on the window, bottom to top
    PictureBox* hovered = nullptr;
    PictureBox* captured = nullptr;
    PictureBox* lastPressed = nullptr;  // null: the window itself

private:
    PictureBox* Hit(POINT pt) const;  // the top picture at a client point
    PictureBox* UnderCursor() const;
    void Paint();

    Control& host_;
    bool leaveArmed_ = false;
    bool erasing_ = false;
};

namespace {
bool IsSecondPress(UINT msg) {
    return msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

bool IsPress(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || IsSecondPress(msg);
}

bool IsMouseInput(UINT msg) {
    switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
        return true;
    default:
        return false;
    }
}

}  // namespace

PictureLayer::~PictureLayer() {
    // The window's object goes first (not the usual order): its pictures draw nowhere now.
    for (PictureBox* box : pictures) box->Orphan();
}

void PictureLayer::SetHovered(PictureBox* box) {
    if (box == hovered) return;
    PictureBox* old = hovered;
    hovered = box;
    if (old) Guarded([old] { old->PointerOver(false); });
    if (box && hovered == box) Guarded([box] { box->PointerOver(true); });
}

PictureBox* PictureLayer::Hit(POINT pt) const {
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it)
        if (PictureBox* hit = (*it)->HitTest(pt)) return hit;
    return nullptr;
}

PictureBox* PictureLayer::UnderCursor() const {
    POINT pt;
    if (!Handle() || !GetCursorPos(&pt) || WindowFromPoint(pt) != Handle()) return nullptr;
    ScreenToClient(Handle(), &pt);
    return Hit(pt);
}

bool PictureLayer::HostMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (pictures.empty()) return false;
    switch (msg) {
    case WM_ERASEBKGND:
        if (erasing_) return false;
        result = 1;  // the paint below erases and draws in one go, without flicker
        return true;
    case WM_PAINT:
        Paint();
        result = 0;
        return true;
    case WM_MOUSELEAVE:
        leaveArmed_ = false;
        if (!Captured()) SetHovered(UnderCursor());
        return false;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) == Handle()) return false;  // we took it again
        // No leave notice comes for a pointer that left while we held the capture.
        captured = nullptr;
        leaveArmed_ = false;
        SetHovered(UnderCursor());
        return false;
    default:
        break;
    }
    if (!IsMouseInput(msg)) return false;
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const bool held = Captured();
    PictureBox* target = held ? captured : Hit(pt);
    if (IsPress(msg)) {
        // As between windows, two presses make a double click only on the same picture:
        // the second press on another one (the first moved or hid its picture) is a press.
        const bool other = target != lastPressed;
        lastPressed = target;
        if (other && IsSecondPress(msg)) {
            const UINT press = msg - (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
            if (!target) {
                result = SendMessageA(Handle(), press, wParam, lParam);
                return true;
            }
            msg = press;
        }
    }
    if (msg == WM_MOUSEMOVE) {
        // With the capture a picture is under the pointer only while it is inside it.
        PictureBox* over = target;
        if (held) {
            const POINT o = captured->HostOrigin();
            const RECT rc{o.x, o.y, o.x + captured->bounds_.width, o.y + captured->bounds_.height};
            if (!captured->Showing() || !PtInRect(&rc, pt)) over = nullptr;
        }
        if (over && !held && !leaveArmed_) {
            TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, Handle(), 0};
            leaveArmed_ = TrackMouseEvent(&tme) != FALSE;
        }
        SetHovered(over);
    }
    if (!target) return false;
    const POINT o = target->HostOrigin();
    target->TakeMouse(msg, {pt.x - o.x, pt.y - o.y});
    result = 0;
    return true;
}

void PictureLayer::Forget(const PictureBox* box, bool tellLeave) {
    if (lastPressed && box->Holds(lastPressed)) lastPressed = nullptr;
    if (hovered && box->Holds(hovered)) {
        if (tellLeave) SetHovered(nullptr);
        else hovered = nullptr;
    }
    if (captured && box->Holds(captured)) {
        const bool held = Captured();
        captured = nullptr;
        if (held) ReleaseCapture();
    }
}

void PictureLayer::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Handle(), &ps);
    const RECT area = ps.rcPaint;
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (w > 0 && h > 0) {
        // The window's own background and its pictures are put together off screen and
        // shown at once: nothing is seen half drawn.
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
        HGDIOBJ old = SelectObject(memory, bitmap);
        SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
        // The window's background is drawn only where a picture leaves some of it to see
        // (a picture over the whole window makes it a waste of 2-3 ms under Wine).
        if (std::none_of(pictures.begin(), pictures.end(), [&](const PictureBox* box) { return box->Covers(area); })) {
            erasing_ = true;
            SendMessageA(Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
            erasing_ = false;
        }
        for (const PictureBox* box : pictures) box->Paint(memory, {0, 0}, area);
        BitBlt(dc, area.left, area.top, w, h, memory, area.left, area.top, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
    EndPaint(Handle(), &ps);
}

// ---- the picture control ----

namespace {
void DrawPicture(HDC dc, const PictureView& picture, int left, int top) {
    if (picture.Empty()) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    StretchDIBits(dc, left, top, picture.width, picture.height, 0, 0, picture.width, picture.height, picture.pixels,
                  &info, DIB_RGB_COLORS, SRCCOPY);
}

// Paints a picture control's face: its picture at its top-left corner and, where the
// picture does not reach, the face colour of the system.
void DrawFace(HDC dc, const PictureView& picture, const RECT& box, const RECT& clip) {
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    if (picture.Empty() || picture.width < box.right - box.left || picture.height < box.bottom - box.top)
        FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    DrawPicture(dc, picture, box.left, box.top);
    RestoreDC(dc, saved);
}
}  // namespace

PictureBox::~PictureBox() {
    for (PictureBox* child : children_) {
        child->Orphan();
        child->parentPicture_ = nullptr;
    }
    if (!layer_) return;
    layer_->Forget(this, false);
    Invalidate();
    std::vector<PictureBox*>& siblings = Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
}

std::vector<PictureBox*>& PictureBox::Siblings() const {
    return parentPicture_ ? parentPicture_->children_ : layer_->pictures;
}

void PictureBox::Create(Control* parent, const PictureBoxArgs& a) {
    if (!parent) throw Failure("A picture control needs a window to lie on");
    parent_ = parent;
    bounds_ = a.bounds;
    autoSize_ = a.autoSize;
    visible_ = a.visible;
    if (auto* picture = dynamic_cast<PictureBox*>(parent)) {
        parentPicture_ = picture;
        layer_ = picture->layer_;
    } else {
        if (!parent->Handle()) throw Failure("A picture control needs a window to lie on");
        if (!parent->Windowless()) parent->SetWindowless(std::make_unique<PictureLayer>(*parent));
        layer_ = dynamic_cast<PictureLayer*>(parent->Windowless());
    }
    if (!layer_) throw Failure("A picture control needs a window to lie on");
    Siblings().push_back(this);
    Invalidate();
}

HWND PictureBox::HostHandle() const { return layer_ ? layer_->Handle() : nullptr; }

POINT PictureBox::HostOrigin() const {
    POINT o{bounds_.left, bounds_.top};
    if (parentPicture_) {
        const POINT p = parentPicture_->HostOrigin();
        o.x += p.x;
        o.y += p.y;
    }
    return o;
}

HWND PictureBox::ChildHost(POINT& origin) const {
    origin = HostOrigin();
    return HostHandle();
}

bool PictureBox::Showing() const {
    for (const PictureBox* p = this; p; p = p->parentPicture_)
        if (!p->visible_) return false;
    return layer_ != nullptr;
}

bool PictureBox::Covers(const RECT& area) const {
    if (!visible_) return false;
    const RECT box{bounds_.left, bounds_.top, bounds_.left + bounds_.width, bounds_.top + bounds_.height};
    return area.left >= box.left && area.top >= box.top && area.right <= box.right && area.bottom <= box.bottom;
}

void PictureBox::Invalidate() const {
    HWND host = HostHandle();
    if (!host) return;
    const POINT o = HostOrigin();
    const RECT rc{o.x, o.y, o.x + bounds_.width, o.y + bounds_.height};
    MarkForDrawing(host, &rc);
}

void PictureBox::SetPicture(const PictureView& picture) {
    if (picture.pixels == picture_.pixels && picture.width == picture_.width && picture.height == picture_.height)
        return;
    picture_ = picture;
    if (autoSize_ && (bounds_.width != picture.width || bounds_.height != picture.height))
        SetBounds(bounds_.left, bounds_.top, picture.width, picture.height);
    Invalidate();
}

void PictureBox::SetBounds(int left, int top, int width, int height) {
    if (left == bounds_.left && top == bounds_.top && width == bounds_.width && height == bounds_.height) return;
    Invalidate();
    bounds_ = {left, top, width, height};
    Invalidate();
}

Bounds PictureBox::GetBounds() const { return bounds_; }

void PictureBox::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Invalidate();
    // The pointer is over what lay beneath it now (known at the next move).
    if (!visible && layer_) layer_->Forget(this, true);
}

bool PictureBox::Holds(const PictureBox* inner) const {
    for (const PictureBox* p = inner; p; p = p->parentPicture_)
        if (p == this) return true;
    return false;
}

void PictureBox::Orphan() {
    layer_ = nullptr;
    for (PictureBox* child : children_) child->Orphan();
}

void PictureBox::CaptureMouse() {
    if (!layer_ || !HostHandle()) return;
    layer_->captured = this;
    if (GetCapture() != HostHandle()) SetCapture(HostHandle());
}

bool PictureBox::HasMouseCapture() const { return layer_ && layer_->captured == this && layer_->Captured(); }

void PictureBox::ReleaseMouseCapture() {
    if (HasMouseCapture()) ReleaseCapture();
    if (layer_ && layer_->captured == this) layer_->captured = nullptr;
}

void PictureBox::PaintBackground(HDC dc, const RECT& area) {
    DrawFace(dc, picture_, {0, 0, bounds_.width, bounds_.height}, area);
}

void PictureBox::Paint(HDC dc, POINT origin, const RECT& clip) const {
    if (!visible_) return;
    const RECT box{origin.x + bounds_.left, origin.y + bounds_.top, origin.x + bounds_.left + bounds_.width,
                   origin.y + bounds_.top + bounds_.height};
    RECT shown;
    if (!IntersectRect(&shown, &box, &clip)) return;
    DrawFace(dc, picture_, box, shown);
    // The pictures on this one are cut off at its edges, as windows on a window are.
    for (const PictureBox* child : children_) child->Paint(dc, {box.left, box.top}, shown);
}

PictureBox* PictureBox::HitTest(POINT pt) const {
    if (!visible_) return nullptr;
    const RECT box{bounds_.left, bounds_.top, bounds_.left + bounds_.width, bounds_.top + bounds_.height};
    if (!PtInRect(&box, pt)) return nullptr;
    const POINT local{pt.x - bounds_.left, pt.y - bounds_.top};
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if (PictureBox* hit = (*it)->HitTest(local)) return hit;
    return const_cast<PictureBox*>(this);
}

void PictureBox::TakeMouse(UINT msg, POINT pt) {
    if (msg == WM_MOUSEMOVE) {
        if (OnMouseMove) OnMouseMove(this, pt.x, pt.y);
        return;
    }
    // The click counts only when the button is released over us: we hold the mouse till then.
    if (msg == WM_LBUTTONDOWN) CaptureMouse();
    if (msg == WM_LBUTTONUP) ReleaseMouseCapture();
    RaiseMouseButton(msg, pt, {0, 0, bounds_.width, bounds_.height});
}

}  // namespace ui
