#include "platform/picture.h"

#include <cstring>

#include "platform/logic/failure.h"

namespace ui {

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
    unpacked_.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry entry;
        entry.width = static_cast<int>(u32());
        entry.height = static_cast<int>(u32());
        const size_t n = static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height);
        if (n > (size - at) / 4) throw Failure(std::string("Picture list ") + name + " is damaged");
        entry.pixels = data + at;
        at += n * 4;
        entries_.push_back(entry);
    }
    unpacked_.resize(entries_.size());
}

const Bitmap32& PictureList::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw Failure("Bitmap list index out of bounds (" + std::to_string(index) + ")");
    auto& slot = unpacked_[static_cast<size_t>(index)];
    if (!slot) {
        const Entry& e = entries_[static_cast<size_t>(index)];
        auto picture = std::make_unique<Bitmap32>();
        picture->width = e.width;
        picture->height = e.height;
        picture->pixels.resize(static_cast<size_t>(e.width) * static_cast<size_t>(e.height));
        std::memcpy(picture->pixels.data(), e.pixels, picture->pixels.size() * 4);
        slot = std::move(picture);
    }
    return *slot;
}

void PictureList::Assign(int index, const Bitmap32& picture) {
    if (index < 0 || index >= Count())
        throw Failure("Bitmap list index out of bounds (" + std::to_string(index) + ")");
    auto copy = std::make_unique<Bitmap32>(picture);
    entries_[static_cast<size_t>(index)] = {picture.width, picture.height, nullptr};
    unpacked_[static_cast<size_t>(index)] = std::move(copy);
}

PictureBox::~PictureBox() {
    if (bitmap_) DeleteObject(bitmap_);
}

void PictureBox::Create(Control* parent, const PictureBoxArgs& a) {
    autoSize_ = a.autoSize;
    CreateWindowFor(parent, RegisterOwnClass("PalaverixPicture"), (a.visible ? WS_VISIBLE : 0) | WS_CLIPCHILDREN |
                    WS_CLIPSIBLINGS, 0, a.bounds);
}

void PictureBox::SetPicture(const Bitmap32& picture) {
    if (bitmap_ && picture == picture_) return;
    picture_ = picture;
    RebuildBitmap();
    if (autoSize_ && hwnd_) {
        const Bounds b = GetBounds();
        if (b.width != picture.width || b.height != picture.height)
            SetBounds(b.left, b.top, picture.width, picture.height);
    }
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void PictureBox::RebuildBitmap() {
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    if (picture_.width <= 0 || picture_.height <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture_.width;
    info.bmiHeader.biHeight = -picture_.height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap_ && bits) std::memcpy(bits, picture_.pixels.data(), picture_.pixels.size() * 4);
}

void PictureBox::PaintBackground(HDC dc, const RECT& area) {
    RECT fill = area;
    FillRect(dc, &fill, GetSysColorBrush(COLOR_BTNFACE));
    if (!bitmap_) return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap_);
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory, area.left, area.top,
           SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

bool PictureBox::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case WM_ERASEBKGND:
        result = 1;
        return true;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        PaintBackground(dc, ps.rcPaint);
        EndPaint(hwnd_, &ps);
        result = 0;
        return true;
    }
    case WM_LBUTTONDOWN:
        SetCapture(hwnd_);  // the click counts only when the button is released over us
        return Control::HandleMessage(msg, wParam, lParam, result);
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd_) ReleaseCapture();
        return Control::HandleMessage(msg, wParam, lParam, result);
    default:
        return Control::HandleMessage(msg, wParam, lParam, result);
    }
}

}  // namespace ui
