#pragma once
// A top-level window registered under its own class name ("TForm1", ...), so other
// programs and a second copy find it by class and title.
#include <windows.h>

#include <functional>
#include <string>

#include "platform/control.h"

namespace ui {

enum class FormKind {
    Main,     // single fixed border, system menu and minimise box, own taskbar button
    Dialog,   // fixed dialog frame, owned by the main form, closing only hides it
    Overlay,  // borderless, top-most, layered, no taskbar button, shown without activation
};

struct FormArgs {
    const char* className = "";
    const char* caption = "";
    FormKind kind = FormKind::Main;
    int clientWidth = 0, clientHeight = 0;
    Form* owner = nullptr;
};

using CloseQueryEvent = std::function<void(Control* sender, bool& canClose)>;

class Form : public Control {
public:
    Form() = default;
    ~Form() override;
    void CreateForm(const FormArgs& args);

    // Shows the form; each change from hidden to shown first runs OnShow. The main
    // form is centred on the screen at its first show; a dialog is centred over its
    // owner at every show, wherever the user had moved it.
    void Show();
    void Hide();
    void Close();
    void SetVisible(bool visible) override { visible ? Show() : Hide(); }

    void SetCaption(const std::string& caption) { SetWindowTextA(hwnd_, caption.c_str()); }
    void SetClientSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    // Screen position of the window's top-left corner.
    void SetPosition(int left, int top);

    // The control that holds the focus while the form is active. It takes the focus now
    // when the form is the active window; while the form is being deactivated it takes
    // it at the next activation instead (a focus change then would activate the form
    // again and take the front back from the program the user went to). Without such a
    // choice the form remembers the control that had the focus last and gives it
    // the focus back at the next activation, and whenever the frame itself is given
    // the focus (a restore from the minimised state).
    void SetActiveControl(Control* control, bool deactivating = false);

    void SetStayOnTop(bool onTop);
    // Layered-window opacity (0..255) and colour key; each setting keeps the other.
    void SetAlphaBlend(bool on, BYTE alpha);
    BYTE AlphaBlendValue() const { return alpha_; }
    void SetTransparentColor(bool on, COLORREF key);

    NotifyEvent OnShow;
    // Asked whenever the form is to close. For the main form that is also the end of
    // the Windows session (log off, shut down): there the closing steps run once, on
    // WM_ENDSESSION, and cannot refuse; the session always goes on to its end.
    CloseQueryEvent OnCloseQuery;

protected:
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    enum class CloseState { Open, Closing, Closed };
    bool IsMainForm() const;
    // Runs OnCloseQuery; true when the form may close (a failure refuses).
    bool QueryClose();
    void HandleClose();
    void HandleEndSession();
    // The main form is gone: its window is destroyed and the message loop ends.
    void EndProgram();
    void ApplyLayered();
    void CentreOverOwner();
    // Gives the remembered control the focus; false when there is none that can take it.
    bool FocusActiveControl();
    // A control of this form got the focus: it is the one remembered from now on.
    void ChildFocused(HWND child);
    friend class Control;
    FormKind kind_ = FormKind::Main;
    // Of the main form: its closing steps run at most once, and not again while they run.
    CloseState closeState_ = CloseState::Open;
    HWND activeControl_ = nullptr;
    HWND chosenWhileDeactivating_ = nullptr;
    Form* owner_ = nullptr;
    bool shownOnce_ = false;
    bool alphaOn_ = false;
    BYTE alpha_ = 255;
    bool keyOn_ = false;
    COLORREF key_ = 0;
};

}  // namespace ui
