#pragma once
// A skinned text field: a borderless edit on the skin that never shows a caret or a
// selection. Its insertion point stays at the end of the text; it shows its text in
// one colour while it is being edited and in another otherwise; a field given a
// placeholder shows that, in the hint colour, while it is empty and not being edited.
// The owning window binds the field's events to these methods.
#include <string>

#include "platform/edit.h"
#include "platform/logic/field_look.h"

namespace ui {

class SkinnedField : public Edit {
public:
    // `placeholder`: the text shown while the field is empty; empty for none. A drag
    // with the mouse never selects, whatever `args` say.
    void Create(Control* parent, const EditArgs& args, const FieldLook& look, std::string placeholder = {});

    // The first show: the background, the text colour (the hint colour where the field
    // holds its placeholder) and the margins.
    void ShowStartLook();
    // Being edited, or not: the text colour, the margins, no caret.
    void ShowEditing();
    void ShowNormal();
    void ApplyMargins();
    // The insertion point after the last character, nothing selected, no caret. Run
    // before and after every key and at every move of the mouse, it keeps typing at
    // the end whatever the keys or a drag would have done.
    void KeepInsertionAtEnd();

    // The field takes the focus: the being-edited look, and the placeholder gives way
    // to an empty field. It loses the focus: the normal look, and an empty field shows
    // its placeholder.
    void Enter();
    void Leave();

    // The text is the placeholder's, whatever its colour: someone who typed the same
    // words gets them taken out on entering, as the placeholder is.
    bool HoldsPlaceholder() const;
    // The placeholder shows: its text in the hint colour. The field counts as empty.
    bool PlaceholderShown() const;
    void ShowPlaceholder();
    // Where the placeholder shows, the field is emptied and takes the colour of text.
    void TakeOutPlaceholder();

private:
    void ShowText(COLORREF color);
    FieldLook look_{};
    std::string placeholder_;
};

}  // namespace ui
