/*
 * ListBox drives the system LISTBOX entirely by sending it messages and keeps no state of its own.
 * Reading, replacing and deleting an item first check the index against the live count and throw a
 * Failure on a bad one. Mouse presses let the list's default handling run before the control's own
 * events, so those events see the updated selection.
 */
#include "platform/list_box.h"

#include "platform/logic/failure.h"

namespace ui {

namespace {
// Valid indexes run from 0 to count - 1. With 3 items, index 3 or -1 throws "List index out of
// bounds (3)" or "(-1)".
void CheckIndex(int index, int count) {
    if (index < 0 || index >= count)
        throw Failure("List index out of bounds (" + std::to_string(index) + ")");
}
}  // namespace

void ListBox::Create(Control* parent, const ListBoxArgs& a) {
    // LBS_NOINTEGRALHEIGHT keeps the given height instead of trimming it to whole rows.
    CreateWindowFor(parent, "LISTBOX", WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, a.bounds);
    SendMessageA(hwnd_, LB_SETITEMHEIGHT, 0, a.itemHeight);
}

int ListBox::Count() const { return static_cast<int>(SendMessageA(hwnd_, LB_GETCOUNT, 0, 0)); }

std::string ListBox::Item(int index) const {
    CheckIndex(index, Count());
    const auto length = SendMessageA(hwnd_, LB_GETTEXTLEN, index, 0);
    // One extra byte holds the NUL that LB_GETTEXT writes; the resize below drops it.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(hwnd_, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

void ListBox::SetItem(int index, const std::string& text) {
    CheckIndex(index, Count());
    const int selected = ItemIndex();
    // A replacement is a delete followed by an insert, which clears the selection on that row, so
    // it is restored afterwards.
    SendMessageA(hwnd_, LB_DELETESTRING, index, 0);
    SendMessageA(hwnd_, LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.c_str()));
    if (selected == index) SetItemIndex(index);
}

void ListBox::Add(const std::string& text) {
    SendMessageA(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void ListBox::Delete(int index) {
    CheckIndex(index, Count());
    SendMessageA(hwnd_, LB_DELETESTRING, index, 0);
}

void ListBox::Clear() { SendMessageA(hwnd_, LB_RESETCONTENT, 0, 0); }

int ListBox::ItemIndex() const { return static_cast<int>(SendMessageA(hwnd_, LB_GETCURSEL, 0, 0)); }

void ListBox::SetItemIndex(int index) { SendMessageA(hwnd_, LB_SETCURSEL, index, 0); }

bool ListBox::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
        // The default handling runs first and its result is kept; the handlers may change only
        // what follows.
        result = DefaultProc(msg, wParam, lParam);
        // A failing handler must not make the press run the list's own handling twice.
        Guarded([&] { Control::HandleMessage(msg, wParam, lParam, result); });
        return true;
    default:
        return Control::HandleMessage(msg, wParam, lParam, result);
    }
}

void ListBox::HandleCommand(WORD) {}

}  // namespace ui
