#include "app/project1.h"

#include <windows.h>

#include "app/form1.h"
#include "chat/form2.h"
#include "gamelink/form3.h"
#include "overlay/overlay_forms.h"
#include "platform/application.h"

namespace {
constexpr char kApplicationTitle[] = "> Palaverix!";
}

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TForm5* Form5 = nullptr;
TForm6* Form6 = nullptr;
app::Settings Cfg;
ShellState Shell;

void CreateForms() {
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form4 = new TForm4;
    Form5 = new TForm5;
    Form6 = new TForm6;
}

void DestroyForms() {
    delete Form6;
    delete Form5;
    delete Form4;
    delete Form3;
    delete Form2;
    delete Form1;
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
    Form6 = nullptr;
}

int RunProgram() {
    ui::Application& app = ui::Application::Instance();
    app.Initialize();
    // Another copy runs: bring it forward and end without a word.
    if (HWND running = FindWindowA(nullptr, kApplicationTitle)) {
        SetForegroundWindow(running);
        return 0;
    }
    app.SetTitle(kApplicationTitle);
    ui::Guarded(CreateForms);
    if (!Form6) return 1;
    app.Run(*Form1);
    DestroyForms();
    return 0;
}
