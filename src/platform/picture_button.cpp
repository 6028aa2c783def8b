/*
 * Chooses which picture a button shows. Show picks an index from the state's looks, or from the
 * single disabled and pressed looks, and switches to the over or pressed list when one is given.
 * It then hands that list's picture to the picture control. Hover changes the look only while
 * hoverWhile holds, and PointerOver runs it before the base handler.
 */
#include "platform/picture_button.h"

#include "platform/logic/failure.h"

namespace ui {

void PictureButton::Create(Control* parent, const PictureButtonArgs& args) {
    if (!args.list) throw Failure("A picture button needs a picture list");
    args_ = args;
    PictureBox::Create(parent, {.bounds = args.bounds, .autoSize = args.autoSize, .visible = args.visible});
}

void PictureButton::Show(Look look) {
    const ButtonLooks& looks = args_.state && args_.state() == 1 ? args_.secondLooks : args_.looks;
    const PictureList* list = args_.list;
    int index = -1;
    switch (look) {
    case Look::Normal: index = looks.normal; break;
    case Look::Over:
        index = looks.over;
        if (args_.overList) list = args_.overList;
        break;
    case Look::Disabled: index = args_.disabled; break;
    case Look::Pressed:
        index = args_.pressed;
        if (args_.pressedList) list = args_.pressedList;
        break;
    }
    // An index below 0, a look left unset, keeps the picture shown now.
    if (index >= 0) SetPicture((*list)[index]);
}

void PictureButton::Hover(bool over) {
    if (args_.hoverWhile && !args_.hoverWhile()) return;
    Show(over ? Look::Over : Look::Normal);
}

void PictureButton::PointerOver(bool over) {
    Hover(over);
    PictureBox::PointerOver(over);
}

void PictureButton::DoubleClicked() {
    PictureBox::DoubleClicked();
    if (args_.doubleClickPresses && OnClick) OnClick(this);
}

}  // namespace ui
