#include "app/project1.h"

#include <windows.h>

#include "app/form1.h"
#include "chat/form2.h"
#include "gamelink/form3.h"
#include "overlay/overlay_forms.h"
#include "platform/application.h"
#include "resources/resource_ids.h"

namespace {
constexpr char kApplicationTitle[] = "> Palaverix!";
}

TForm1* Form1 = nullptr;
LaterForm<TForm2> Form2;
LaterForm<TForm3> Form3;
LaterForm<TForm4> Form4;
LaterForm<TForm5> Form5;
LaterForm<TForm6> Form6;
app::Settings Cfg;
ShellState Shell;

template <class T>
T* LaterForm<T>::Get() const {
    if (!form_) {
        // The constructor may reach an earlier window (the hotkey dialog takes the friend
        // dialog's button pictures), which is then made first.
        form_ = new T;
        if (Form1) Form1->LaterFormMade(*form_);
    }
    return form_;
}

template <class T>
void LaterForm<T>::Destroy() {
    delete form_;
    form_ = nullptr;
}

template class LaterForm<TForm2>;
template class LaterForm<TForm3>;
template class LaterForm<TForm4>;
template class LaterForm<TForm5>;
template class LaterForm<TForm6>;

void CreateMainForm() { Form1 = new TForm1; }

void CreateLaterForms() {
    ui::Application::Instance().GiveAppWindowIcon();
    if (Form1) Form1->MakeUnseenControls();
    Form2.Get();
    Form3.Get();
    Form4.Get();
    Form5.Get();
    Form6.Get();
}

void CreateForms() {
    CreateMainForm();
    CreateLaterForms();
}

void DestroyForms() {
    Form6.Destroy();
    Form5.Destroy();
    Form4.Destroy();
    Form3.Destroy();
    Form2.Destroy();
    delete Form1;
    Form1 = nullptr;
}

int RunProgram() {
    ui::Application& app = ui::Application::Instance();
    app.Initialize(IDI_PALAVERIX);
    // Another copy runs: bring it forward and end without a word.
    if (HWND running = FindWindowA(nullptr, kApplicationTitle)) {
        SetForegroundWindow(running);
        return 0;
    }
    app.SetTitle(kApplicationTitle);
    ui::Guarded(CreateMainForm);
    if (!Form1) return 1;
    // The main window is shown and painted first; what it does not need then waits
    // until it is: the dialogs and the overlay windows are made right after.
    app.AfterFirstPaint(CreateLaterForms);
    app.Run(*Form1);
    DestroyForms();
    return 0;
}
