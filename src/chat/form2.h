#pragma once
// The friend settings dialog. From start-up on it also lends its picture list to
// the main window's own-colour button.
#include "platform/color_dialog.h"
#include "platform/form.h"
#include "platform/picture.h"

class TForm2 : public ui::Form {
public:
    TForm2();
    ui::PictureList Bitmap32List1;
    ui::ColorDialog ColorDialog1;  // also the main window's own-colour picker
};
