#pragma once
// The application object: the hidden application window that carries the
// application title and receives the notifications of timers and sockets, the message
// loop and the error box. One per process.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace ui {

class Form;

class Application {
public:
    static Application& Instance();

    // Creates the hidden application window (still untitled). Call once, first.
    // `iconId` names the program's icon among its resources; its windows show it.
    void Initialize(int iconId);
    HWND Handle() const { return appWindow_; }
    // Gives the application window the program's icon, which Initialize leaves out to
    // spare the start: call it once the main form is painted.
    void GiveAppWindowIcon();
    void SetTitle(const std::string& title);
    const std::string& Title() const { return title_; }

    // Shows the main form (its first show runs its OnShow) and dispatches messages
    // until the main form has closed.
    void Run(Form& mainForm);
    Form* MainForm() const { return mainForm_; }
    // Work the first paint does not need: Run does it once, right after the first
    // moment no window of the program waits to be drawn (the first complete paint),
    // before it takes the next message, in the order it was given. A failure in one
    // piece is shown in the error box and the next piece still runs.
    void AfterFirstPaint(std::function<void()> work) { afterFirstPaint_.push_back(std::move(work)); }
    // Run has shown the main form and its first complete paint is still to come: what
    // can wait for it is given to AfterFirstPaint. (In-process tests, which run no
    // loop, never wait.)
    bool FirstPaintPending() const { return firstPaintPending_; }
    // The form whose closing ends the program (Run sets it; in-process tests too).
    void SetMainForm(Form* form) { mainForm_ = form; }
    // Ends the message loop (the main form closed).
    void Terminate();

    // Windows is ending the session (log off, shut down): the main form runs its
    // closing steps and the process may be ended as soon as they return. From here on
    // no error box is shown, since nobody could answer it and it would hold up the end.
    // Only in-process tests ever set it back.
    void SetSessionEnding(bool ending) { sessionEnding_ = ending; }
    bool SessionEnding() const { return sessionEnding_; }

    // The error box of a failure that escaped an event handler: the message (with a
    // full stop added when needed), the application title as caption, error icon, OK.
    // Not shown once the session is ending (see SetSessionEnding).
    void ShowFailure(const std::string& message);
    // Tests replace the box (a modal box would stop them); nullptr restores it.
    void SetFailureSink(std::function<void(const std::string& boxText)> sink) { failureSink_ = std::move(sink); }

    // Reserves a private message of the application window (Handle(), which timers and
    // sockets post to); the handler runs guarded.
    UINT RegisterMessage(std::function<void(WPARAM, LPARAM)> handler);

    // The program's icon in the system's large or small size.
    HICON Icon(bool large) const;

private:
    Application() = default;
    static LRESULT CALLBACK AppWindowProc(HWND, UINT, WPARAM, LPARAM);

    int iconId_ = 0;
    HWND appWindow_ = nullptr;
    Form* mainForm_ = nullptr;
    bool sessionEnding_ = false;
    std::string title_;
    std::function<void(const std::string&)> failureSink_;
    std::vector<std::function<void()>> afterFirstPaint_;
    bool firstPaintPending_ = false;
    std::vector<std::function<void(WPARAM, LPARAM)>> messageHandlers_;
};

}  // namespace ui
