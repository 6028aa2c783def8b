#pragma once
// 32-bit pictures, indexed picture lists loaded from the program's resources, and
// the picture control that shows one picture unscaled at its top-left corner and
// raises click, double-click, mouse and hover events.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/containers.h"
#include "platform/control.h"

namespace ui {

struct Bitmap32 {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, rows top to bottom
    bool operator==(const Bitmap32&) const = default;
};

class PictureList {
public:
    // Indexes an RCDATA resource: uint32 count, then per picture uint32 width,
    // uint32 height and width*height BGRA pixels. A picture is unpacked the first time
    // it is asked for: most of the list (the day pictures) is never shown in a run.
    void LoadFromResource(const char* name);
    int Count() const { return static_cast<int>(entries_.size()); }
    const Bitmap32& operator[](int index) const;  // fails for an index out of range
    // Puts a copy of the picture at an index of the list (fails for one out of range).
    void Assign(int index, const Bitmap32& picture);

private:
    struct Entry {
        int width = 0, height = 0;
        const unsigned char* pixels = nullptr;  // in the program's resources, mapped for its lifetime
    };
    std::vector<Entry> entries_;
    mutable std::vector<std::unique_ptr<Bitmap32>> unpacked_;
};

struct PictureBoxArgs {
    Bounds bounds;
    bool autoSize = false;  // take the size of each picture given
    bool visible = true;
};

class PictureBox : public Control, public BackgroundSource {
public:
    ~PictureBox() override;
    void Create(Control* parent, const PictureBoxArgs& args);
    // Copies the picture's pixels; later changes to either do not affect the other.
    void SetPicture(const Bitmap32& picture);
    const Bitmap32& Picture() const { return picture_; }
    void PaintBackground(HDC dc, const RECT& area) override;

protected:
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void RebuildBitmap();
    Bitmap32 picture_;
    HBITMAP bitmap_ = nullptr;
    bool autoSize_ = false;
};

}  // namespace ui
