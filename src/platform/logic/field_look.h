#pragma once
// How a skinned text field draws itself: the colours of its text by state and its
// inner margins. The program gives one look to all its fields.
#include <cstdint>

namespace ui {

struct FieldLook {
    std::uint32_t background;  // $BBGGRR, as all colours
    std::uint32_t text;        // not being edited
    std::uint32_t editing;     // being edited (the field has the focus)
    std::uint32_t hint;        // the placeholder
    int margin;                // inner margin left and right, in pixels
};

}  // namespace ui
