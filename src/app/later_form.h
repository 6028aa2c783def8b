#pragma once
// A process-wide reference to one of the five windows that the program makes after the
// main window's first paint (project1.cpp): the start shows the main window first and
// makes the dialogs and the overlay windows once it is painted. Reaching a window
// through the reference makes it first when it does not exist yet, so no handler can
// meet a window that is not there, however early it runs.
template <class T>
class LaterForm {
public:
    LaterForm() = default;
    LaterForm(const LaterForm&) = delete;
    LaterForm& operator=(const LaterForm&) = delete;

    // The window, made now when it does not exist yet (a failure to make it is thrown).
    T* Get() const;
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    operator T*() const { return Get(); }
    // The window, or nullptr while it has not been made; makes nothing.
    T* IfMade() const { return form_; }
    // Destroys the window; the next reach makes a new one.
    void Destroy();

private:
    mutable T* form_ = nullptr;
};
