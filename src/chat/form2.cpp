#include "chat/form2.h"

#include "app/form1.h"

TForm2::TForm2() {
    CreateForm({.className = "TForm2", .caption = "[ friend settings ]", .kind = ui::FormKind::Dialog,
                .clientWidth = 371, .clientHeight = 134, .owner = Form1});
    Bitmap32List1.LoadFromResource("FORM2LIST");
}

// The edit-friend button; the dialog itself comes with its own change.
void TForm1::Image6Click(ui::Control*) {}
