#pragma once
// What the keys of a read-only text box do to a line store's selection and to the view
// over it, as in a read-only rich edit: the arrows, Home, End, PgUp and PgDn move the
// caret (the end of the selection that moves; it is never drawn), Shift with them extends
// the selection from where it began, and the view scrolls so the caret's row is in it.
// With Ctrl, Left and Right go by words, Up and Down by lines, Home and End to the
// start and the end of the whole text.
#include "platform/logic/line_store.h"

namespace ui {

enum class CaretKey { Left, Right, Up, Down, Home, End, PageUp, PageDown };

// The view around the caret, kept between keys.
struct CaretView {
    int top = 0;         // first displayed row in view
    int rowsInView = 1;  // rows the box shows
    // The column (pixels into the row) that a run of Up, Down, PgUp and PgDn keeps,
    // though shorter rows pass on the way; -1 until such a run begins.
    int goalX = -1;
    // The caret stands at the end of a wrapped row, not at the start of the row below,
    // which is the same place in the text.
    bool atRowEnd = false;
};

// Moves the caret (and, without Shift, the selection's start with it) for one key and
// returns the view after it.
CaretView MoveCaret(LineStore& store, CaretView view, CaretKey key, bool shift, bool ctrl);

}  // namespace ui
