#pragma once
// Opening one of the two dialogs over the main window: the main window is disabled
// while a dialog is open, and nothing may leave it so. Until Opened() is called, a
// failure on the way (a step that raises) closes the dialog again and gives the main
// window back its input.
#include "app/form1.h"
#include "platform/form.h"

class DialogOpening {
public:
    explicit DialogOpening(ui::Form& dialog) : dialog_(dialog) { Form1->SetEnabled(false); }
    ~DialogOpening() {
        if (!opened_) CloseDialog(dialog_);
    }
    DialogOpening(const DialogOpening&) = delete;
    DialogOpening& operator=(const DialogOpening&) = delete;
    void Opened() { opened_ = true; }

    // Closing, in this order: the dialog disabled, the main window enabled, the dialog
    // hidden (it opens centred over the main window again next time).
    static void CloseDialog(ui::Form& dialog) {
        dialog.SetEnabled(false);
        Form1->SetEnabled(true);
        dialog.Hide();
    }

private:
    ui::Form& dialog_;
    bool opened_ = false;
};
