#pragma once
// Plain child windows that frame other controls (a panel, a scroll box without
// scroll bars) and a transparent text label.
#include <string>

#include "platform/control.h"

namespace ui {

class Panel : public Control {
public:
    void Create(Control* parent, const Bounds& bounds);

protected:
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

using ScrollBox = Panel;

// Draws its caption over whatever its parent paints beneath it. Presses go through it
// to the window beneath, as if the caption were painted there.
class Label : public Control {
public:
    void Create(Control* parent, const Bounds& bounds, const std::string& caption, bool visible);
    void SetText(const std::string& text) override;
    // Sized to its caption in its font from now on.
    void SetAutoSize(bool autoSize);

protected:
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void FitToText();
    bool autoSize_ = false;
};

// Implemented by controls whose own picture shows through transparent children.
class BackgroundSource {
public:
    virtual ~BackgroundSource() = default;
    virtual void PaintBackground(HDC dc, const RECT& area) = 0;  // area in the source's client coords
};

}  // namespace ui
