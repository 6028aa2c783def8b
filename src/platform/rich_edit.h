#pragma once
// A read-only rich text box of coloured lines over the system RichEdit 2.0 control.
// A line takes the colour set just before it is added; counts are in displayed rows,
// so a wrapped line counts once per row.
#include <string>

#include "platform/control.h"

namespace ui {

struct RichEditArgs {
    Bounds bounds;
    bool readOnly = true;
    bool vScroll = false;
    bool visible = true;
};

class RichEdit : public Control {
public:
    void Create(Control* parent, const RichEditArgs& args);
    // Colour of the next added line ($BBGGRR).
    void SetSelColor(COLORREF color) { nextColor_ = color; }
    void AddLine(const std::string& line);
    // Displayed rows, not counting the empty row after the last line break.
    int LineCount() const;
    // Removes the top displayed row.
    void DeleteFirstLine();
    // Text of displayed row `index` (0-based), without its line break.
    std::string Line(int index) const;
    void Clear();
    void ScrollToCaret();
    void SetBackground(COLORREF color);
    void SetText(const std::string& text) override;

protected:
    void HandleCommand(WORD code) override;

private:
    COLORREF nextColor_ = RGB(0, 0, 0);
};

}  // namespace ui
