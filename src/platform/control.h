#pragma once
// Base of every window wrapper: owns one HWND, routes its messages to typed event
// members, and reflects parent notifications (commands, colours) back to the child.
// Wrappers are non-copyable; the HWND finds its wrapper through GWLP_USERDATA.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace ui {

class Control;
class Form;

enum class MouseButton { Left, Right, Middle };

using NotifyEvent = std::function<void(Control* sender)>;
using MouseEvent = std::function<void(Control* sender, MouseButton button, int x, int y)>;
using MouseMoveEvent = std::function<void(Control* sender, int x, int y)>;
using KeyEvent = std::function<void(Control* sender, WORD& key)>;
using KeyPressEvent = std::function<void(Control* sender, char& key)>;

// Binds a member function as an event handler: OnClick = Bind(this, &TForm1::Image1Click).
template <class T, class... Args>
auto Bind(T* object, void (T::*method)(Args...)) {
    return [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
}

// Runs an event handler; a failure that escapes it is shown in the error box and the
// program goes on. Every path from the system into our code passes through here.
void Guarded(const std::function<void()>& handler);

struct Bounds {
    int left = 0, top = 0, width = 0, height = 0;
};

struct FontSpec {
    std::string name = "MS Sans Serif";
    int pointSize = 8;
    bool bold = false;
    COLORREF color = RGB(0, 0, 0);  // $BBGGRR, as all colours of the program
    BYTE quality = DEFAULT_QUALITY;
    BYTE charset = DEFAULT_CHARSET;
};

// The controls without a window of their own that lie on a window (picture controls):
// the window hands each of its messages here first, for their painting and input.
class WindowlessChildren {
public:
    virtual ~WindowlessChildren() = default;
    // True when the message was theirs; the window does not see it then.
    virtual bool HostMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
};

class Control {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    HWND Handle() const { return hwnd_; }
    Control* Parent() const { return parent_; }
    static Control* FromHandle(HWND hwnd);
    // The window procedure of every window of ours and of every subclassed control.
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    virtual void SetBounds(int left, int top, int width, int height);
    virtual Bounds GetBounds() const;  // relative to the parent's client area
    int Left() const { return GetBounds().left; }
    int Top() const { return GetBounds().top; }
    int Width() const { return GetBounds().width; }
    int Height() const { return GetBounds().height; }
    void SetLeft(int left);
    // Puts the window right behind `previous` among its siblings, or in front of all of
    // them for nullptr: the place in the drawing and Tab order of a control made later
    // than those around it.
    void PlaceBehind(const Control* previous);
    void SetTop(int top);

    virtual bool Visible() const;
    virtual void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    void SetFocus();
    bool Focused() const;
    // Hides the system caret while this control has it; the system shows a new one
    // each time the control gets the focus.
    void HideCaret();

    // Background and text colours, used while the control paints (WM_CTLCOLOR*).
    void SetColor(COLORREF color);
    COLORREF Color() const { return color_; }
    void SetFontColor(COLORREF color);
    COLORREF FontColor() const { return font_.color; }
    void SetFont(const FontSpec& font);
    const FontSpec& Font() const { return font_; }
    void SetFontSize(int pointSize);
    void SetFontBold(bool bold);

    std::string Text() const;
    virtual void SetText(const std::string& text);

    // The window that holds the child windows of this control, and where this control's
    // client area lies in that window's: its own window, or for a control without one,
    // the window it lies on.
    virtual HWND ChildHost(POINT& origin) const {
        origin = {0, 0};
        return hwnd_;
    }
    WindowlessChildren* Windowless() const { return windowless_.get(); }
    void SetWindowless(std::unique_ptr<WindowlessChildren> children) { windowless_ = std::move(children); }

    // No context menu at all, not even the standard one of edit fields.
    void SuppressContextMenu() { noContextMenu_ = true; }

    NotifyEvent OnClick, OnDblClick, OnChange, OnEnter, OnExit, OnMouseEnter, OnMouseLeave;
    NotifyEvent OnMouseWheelDown, OnMouseWheelUp;
    MouseEvent OnMouseDown, OnMouseUp;
    MouseMoveEvent OnMouseMove;
    KeyEvent OnKeyDown, OnKeyUp;
    KeyPressEvent OnKeyPress;

protected:
    // Creates the window of this control. For standard classes (EDIT, LISTBOX, ...)
    // the window procedure is subclassed so the same routing applies.
    void CreateWindowFor(Control* parent, const char* className, DWORD style, DWORD exStyle,
                         const Bounds& bounds, const char* text = "");
    // Handles one message; returns true and sets result when handled, false to let
    // the default procedure run.
    virtual bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // A notification the parent received for this control (WM_COMMAND code).
    virtual void HandleCommand(WORD code);
    virtual HBRUSH HandleCtlColor(HDC dc);
    LRESULT DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // After a key handler ran on the `typed` key: a key it set to 0 is dropped, a key it
    // changed reaches the control's own handling in place of the typed one. True when
    // the message is done with.
    bool KeyPassedOn(UINT msg, WPARAM typed, WPARAM key, LPARAM lParam, LRESULT& result);
    void ApplyFont();
    // A move of the pointer: the hover notices, then the move event.
    void MouseMoved(LPARAM lParam);
    // Hover: one enter and one leave notice per passage of the pointer, also when a
    // drag with the capture took it out of the window and no leave notice came.
    void UpdateHover(bool inside);
    // The pointer came onto the control (over) or left it: raises OnMouseEnter or
    // OnMouseLeave. Windows and pictures both tell their controls here.
    virtual void PointerOver(bool over);
    // The mouse events of one button message at `pt` (the control's client coordinates):
    // a press raises OnMouseDown and, as the second press of a double click, OnDblClick; a
    // release raises OnMouseUp and, when the left button pressed on the control comes up
    // inside `area`, OnClick. Windows and pictures both dispatch their buttons here.
    void RaiseMouseButton(UINT msg, POINT pt, const RECT& area);
    // The second press of a double click reached the control: raises OnDblClick.
    virtual void DoubleClicked();
    bool ClientContains(POINT pt) const;
    // A child window whose frame (border, scroll bars) cannot be seen: it has none, or
    // the parent's client area cuts off all of it (the frames that hide the lists' bars).
    bool FrameOutOfSight() const;
    bool CursorOverUs() const;
    // Where the parent's client area lies in the client area of our window's parent.
    POINT ParentOrigin() const;

    friend class Form;

    HWND hwnd_ = nullptr;
    Control* parent_ = nullptr;
    WNDPROC baseProc_ = nullptr;  // set for subclassed standard controls
    COLORREF color_ = CLR_INVALID;
    HBRUSH brush_ = nullptr;
    HFONT hfont_ = nullptr;  // shared with every control of the same font; never deleted here
    FontSpec font_;
    bool noContextMenu_ = false;
    bool mouseInside_ = false;
    bool leaveTracked_ = false;  // a TME_LEAVE request is armed
    bool leftPressed_ = false;
    std::unique_ptr<WindowlessChildren> windowless_;
};

// Marks `area` of the window (nullptr: all of it) for drawing, with its background
// erased first when `erase`. A window that is not on the screen is left unmarked: it is
// drawn whole when it is shown, and each mark costs a round trip to the Wine server
// (dozens while the main window is built and readied, hidden, at start).
void MarkForDrawing(HWND hwnd, const RECT* area = nullptr, bool erase = false);

// Registers (once) a window class of ours that routes to Control::WindowProc.
const char* RegisterOwnClass(const char* className, UINT classStyle = CS_DBLCLKS);

// Answers WM_GETTEXT for a control that keeps its own text: copies as much of `text`
// as fits into the caller's buffer of `room` characters, with its NUL; the count copied.
LRESULT CopyTextOut(const std::string& text, WPARAM room, LPARAM buffer);

}  // namespace ui
