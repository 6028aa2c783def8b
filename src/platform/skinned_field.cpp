/*
 * Gives a skinned edit its colours, margins and placeholder. Create stores the look and
 * placeholder, and the Show methods, Enter and Leave recolour the text and reapply the margins as
 * the focus comes and goes. Whether the placeholder shows is read back from the text and its
 * colour: HoldsPlaceholder compares the text only, while PlaceholderShown also needs the hint
 * colour.
 */
#include "platform/skinned_field.h"

namespace ui {

void SkinnedField::Create(Control* parent, const EditArgs& args, const FieldLook& look, std::string placeholder) {
    look_ = look;
    placeholder_ = std::move(placeholder);
    EditArgs edit = args;
    edit.dragSelects = false;  // nothing is ever selected in a skinned field
    Edit::Create(parent, edit);
}

void SkinnedField::ShowStartLook() {
    SetColor(look_.background);
    SetFontColor(HoldsPlaceholder() ? look_.hint : look_.text);
    ApplyMargins();
}

void SkinnedField::ShowText(COLORREF color) {
    SetFontColor(color);
    ApplyMargins();
    HideCaret();
}

void SkinnedField::ShowEditing() { ShowText(look_.editing); }
void SkinnedField::ShowNormal() { ShowText(look_.text); }
void SkinnedField::ApplyMargins() { SetMargins(look_.margin, look_.margin); }

void SkinnedField::KeepInsertionAtEnd() {
    CaretToEnd();
    HideCaret();
}

void SkinnedField::Enter() {
    ShowEditing();
    if (HoldsPlaceholder()) SetText("");
}

void SkinnedField::Leave() {
    ShowNormal();
    if (!placeholder_.empty() && Text().empty()) ShowPlaceholder();
}

// An empty placeholder means none, so an empty field never counts as holding it.
bool SkinnedField::HoldsPlaceholder() const { return !placeholder_.empty() && Text() == placeholder_; }

bool SkinnedField::PlaceholderShown() const { return HoldsPlaceholder() && FontColor() == look_.hint; }

void SkinnedField::ShowPlaceholder() {
    SetText(placeholder_);
    SetFontColor(look_.hint);
}

void SkinnedField::TakeOutPlaceholder() {
    if (!HoldsPlaceholder()) return;
    SetText("");
    SetFontColor(look_.text);
}

}  // namespace ui
