#include "gamelink/form3.h"

#include "app/form1.h"

TForm3::TForm3() {
    CreateForm({.className = "TForm3", .caption = "[ set hotkey ]", .kind = ui::FormKind::Dialog,
                .clientWidth = 400, .clientHeight = 200, .owner = Form1});
}

// The hotkey buttons; the dialog itself comes with its own change.
void TForm1::Image7Click(ui::Control*) {}
