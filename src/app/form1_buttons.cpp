// The picture rule of the main window's buttons and their bindings, as one table.
#include "app/form1_buttons.h"

#include "app/logic/skin.h"
#include "chat/form2.h"
#include "gamelink/link_state.h"

namespace {
// Returns the main window's own BL1. A row's list is called with the window when its button is
// made, not when the table is built.
const ui::PictureList& Skin(const TForm1& form) { return form.BL1; }
// The friend dialog's list, which exists before the dialog.
const ui::PictureList& DialogButtons(const TForm1&) { return FriendDialogButtons(); }

// The add button reacts to the pointer only while both the name and the address fields hold text.
// This reads through the global Form1, not through a window passed in.
bool AddFieldsFilled() { return !Form1->Edit2.Text().empty() && !Form1->Edit3.Text().empty(); }
// An ItemIndex of -1 means no friend is selected, so the chat-toggle, edit and delete buttons keep
// their disabled look.
bool FriendSelected() { return Form1->ListBox1.ItemIndex() >= 0; }
// Only the exact values 1 and 0 count, so any other GameLinked value makes both this and
// GameNotLinked false.
bool GameLinked() { return Link.GameLinked == 1; }
bool GameNotLinked() { return Link.GameLinked == 0; }
bool KnobIdle() { return Form1->KnobIdle(); }
// The state functions return 0 or 1: 0 picks a row's looks and 1 its secondLooks.
int SaveLogsState() { return Cfg.SaveLogs ? 1 : 0; }
// Only a CompactView of exactly 1 selects the compact pictures.
int LayoutState() { return Shell.CompactView == 1 ? 1 : 0; }
// Any nonzero OverlayOn selects the "on" pictures.
int OverlayState() { return Link.OverlayOn != 0 ? 1 : 0; }

using namespace skin;
using T = TForm1;

// Each row names its button as a pointer to a TForm1 member, so the same table serves whichever
// window it is applied to. A row without disabled or pressed keeps -1, and a row without
// hoverWhile reacts to the pointer always. The three hotkey buttons share Image7Click, which gets
// the pressed control as its argument.
std::vector<ButtonBinding> BuildTable() {
    return {
        {.button = &T::Image1, .role = "add friend", .bounds = {58, 117, 80, 25}, .list = Skin,
         .looks = {kAddNormal, kAddOver}, .disabled = kAddDisabled, .hoverWhile = AddFieldsFilled,
         .click = &T::Image1Click},
        {.button = &T::Image2, .role = "chat-list toggle", .bounds = {185, 182, 19, 19}, .list = Skin,
         .looks = {kChatToggleNormal, kChatToggleOver}, .disabled = kChatToggleDisabled,
         .hoverWhile = FriendSelected, .click = &T::Image2Click},
        {.button = &T::Image6, .role = "edit friend", .bounds = {185, 209, 19, 19}, .list = Skin,
         .looks = {kEditFriendNormal, kEditFriendOver}, .disabled = kEditFriendDisabled,
         .hoverWhile = FriendSelected, .click = &T::Image6Click},
        {.button = &T::Image3, .role = "delete friend", .bounds = {185, 236, 19, 19}, .list = Skin,
         .looks = {kUnchatNormal, kUnchatOver}, .disabled = kUnchatDisabled, .hoverWhile = FriendSelected,
         .click = &T::friendDELClick},
        {.button = &T::Image321, .role = "own colour", .bounds = {448, 37, 91, 22}, .list = DialogButtons,
         .looks = {kColourNormal, kColourOver}, .click = &T::Image321Click},
        {.button = &T::Image4, .role = "save chat logs", .bounds = {296, 92, 19, 19}, .list = Skin,
         .looks = {kBoxOff, kBoxOffOver}, .secondLooks = {kBoxOn, kBoxOnOver}, .state = SaveLogsState,
         .click = &T::Image4Click, .doubleClickPresses = true},
        {.button = &T::Image7, .role = "chat typing hotkey", .bounds = {405, 84, 49, 22}, .list = Skin,
         .looks = {kHotkeyChatNormal, kHotkeyChatOver}, .click = &T::Image7Click},
        {.button = &T::Image8, .role = "hide/show hotkey", .bounds = {457, 84, 49, 22}, .list = Skin,
         .looks = {kHotkeyHideShowNormal, kHotkeyHideShowOver}, .click = &T::Image7Click},
        {.button = &T::Image9, .role = "marker hotkey", .bounds = {509, 84, 49, 22}, .list = Skin,
         .looks = {kHotkeyMarkerNormal, kHotkeyMarkerOver}, .click = &T::Image7Click},
        {.button = &T::Image323, .role = "layout toggle", .bounds = {346, 280, 19, 17}, .list = Skin,
         .looks = {kLayoutExpanded, kLayoutExpandedOver}, .secondLooks = {kLayoutCompact, kLayoutCompactOver},
         .state = LayoutState, .click = &T::Image323Click},
        // The overlay button acts only while the game is linked; unlinked it shows its
        // disabled look.
        {.button = &T::Image324, .role = "overlay on/off", .bounds = {216, 92, 19, 19}, .autoSize = true,
         .list = Skin, .looks = {kBoxOff, kBoxOffOver}, .secondLooks = {kBoxOn, kBoxOnOver},
         .disabled = kOverlayUnlinked, .hoverWhile = GameLinked, .state = OverlayState, .click = &T::Image324Click,
         .doubleClickPresses = true},
        // Linked, the game-link button stays lit whatever the pointer does.
        {.button = &T::Image325, .role = "game link", .bounds = {237, 121, 109, 19}, .list = Skin,
         .looks = {kLinkOff, kLinkOffOver}, .pressed = kLinkOn, .hoverWhile = GameNotLinked,
         .click = &T::Image325Click, .doubleClickPresses = true},
        {.button = &T::ImOpt, .role = "options", .bounds = {332, 7, 49, 19}, .list = Skin,
         .looks = {kOptionsNormal, kOptionsOver}, .click = &T::ImOptClick},
        // The black layer's slider knob keeps its pressed look while it is dragged.
        {.button = &T::ImA, .role = "black layer slider knob", .bounds = {464, 307, 6, 9}, .autoSize = true,
         .list = Skin, .looks = {kKnobNormal, kKnobOver}, .pressed = kKnobPressed, .hoverWhile = KnobIdle,
         .mouseDown = &T::ImAMouseDown},
    };
}
}  // namespace

// The function-local static is built on the first call only. Because it is returned by reference,
// row pointers from ButtonRowOf stay valid until the program ends.
const std::vector<ButtonBinding>& MainWindowButtons() {
    static const std::vector<ButtonBinding> table = BuildTable();
    return table;
}

// Matches by address against the members of the global Form1 only: a button of any other TForm1 is
// not found.
const ButtonBinding* ButtonRowOf(const ui::Control* button) {
    // Before the main window exists, no control has a row.
    if (!Form1) return nullptr;
    for (const ButtonBinding& row : MainWindowButtons())
        if (&(Form1->*row.button) == button) return &row;
    // Reached for any control that is not one of the 14 table buttons.
    return nullptr;
}

// Makes each button on this window from its row. The picture list is resolved here with
// row.list(*this), and the role text is not passed on.
void TForm1::MakeButtons() {
    for (const ButtonBinding& row : MainWindowButtons())
        (this->*row.button)
            .Create(this, {.bounds = row.bounds, .autoSize = row.autoSize, .list = &row.list(*this), .looks = row.looks,
                           .secondLooks = row.secondLooks, .disabled = row.disabled, .pressed = row.pressed,
                           .hoverWhile = row.hoverWhile, .state = row.state,
                           .doubleClickPresses = row.doubleClickPresses});
}

// Only the handlers a row sets are bound. The slider knob gets only OnMouseDown, and every other
// button gets only OnClick.
void TForm1::BindButtons() {
    for (const ButtonBinding& row : MainWindowButtons()) {
        ui::PictureButton& box = this->*row.button;
        if (row.click) box.OnClick = ui::Bind(this, row.click);
        if (row.mouseDown) box.OnMouseDown = ui::Bind(this, row.mouseDown);
    }
}
