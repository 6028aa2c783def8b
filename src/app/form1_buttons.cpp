// The picture rule of the main window's buttons and their bindings, as one table.
#include "app/form1_buttons.h"

#include "app/logic/skin.h"
#include "chat/form2.h"

namespace {
const ui::PictureList& Skin() { return Form1->BL1; }
const ui::PictureList& DialogButtons() { return Form2->Bitmap32List1; }

bool AddFieldsFilled() { return !Form1->Edit2.Text().empty() && !Form1->Edit3.Text().empty(); }
bool FriendSelected() { return Form1->ListBox1.ItemIndex() >= 0; }
int SaveLogsState() { return Cfg.SaveLogs ? 1 : 0; }
int LayoutState() { return Shell.CompactView == 1 ? 1 : 0; }

using namespace skin;
using T = TForm1;

std::vector<ButtonBinding> BuildTable() {
    return {
        {.button = &T::Image1, .role = "add friend", .list = Skin, .normal = {kAddNormal, kAddNormal},
         .over = {kAddOver, kAddOver}, .disabled = kAddDisabled, .hoverActive = AddFieldsFilled,
         .click = &T::Image1Click, .enter = &T::Image1MouseEnter, .leave = &T::Image1MouseLeave},
        {.button = &T::Image2, .role = "chat-list toggle", .list = Skin,
         .normal = {kChatToggleNormal, kChatToggleNormal}, .over = {kChatToggleOver, kChatToggleOver},
         .disabled = kChatToggleDisabled, .hoverActive = FriendSelected, .click = &T::Image2Click,
         .enter = &T::Image2MouseEnter, .leave = &T::Image2MouseLeave},
        {.button = &T::Image6, .role = "edit friend", .list = Skin,
         .normal = {kEditFriendNormal, kEditFriendNormal}, .over = {kEditFriendOver, kEditFriendOver},
         .disabled = kEditFriendDisabled, .hoverActive = FriendSelected, .click = &T::Image6Click,
         .enter = &T::Image2MouseEnter, .leave = &T::Image2MouseLeave},
        {.button = &T::Image3, .role = "delete friend", .list = Skin, .normal = {kUnchatNormal, kUnchatNormal},
         .over = {kUnchatOver, kUnchatOver}, .disabled = kUnchatDisabled, .hoverActive = FriendSelected,
         .click = &T::friendDELClick, .enter = &T::Image2MouseEnter, .leave = &T::Image2MouseLeave},
        {.button = &T::Image321, .role = "own colour", .list = DialogButtons, .normal = {kColourNormal, kColourNormal},
         .over = {kColourOver, kColourOver}, .click = &T::Image321Click, .enter = &T::Image321MouseEnter,
         .leave = &T::Image321MouseLeave},
        {.button = &T::Image4, .role = "save chat logs", .list = Skin, .normal = {kBoxOff, kBoxOn},
         .over = {kBoxOffOver, kBoxOnOver}, .state = SaveLogsState, .click = &T::Image4Click,
         .clickOnDoubleClick = true, .enter = &T::Image4MouseEnter, .leave = &T::Image4MouseLeave},
        {.button = &T::Image7, .role = "chat typing hotkey", .list = Skin,
         .normal = {kHotkeyChatNormal, kHotkeyChatNormal}, .over = {kHotkeyChatOver, kHotkeyChatOver},
         .click = &T::Image7Click, .enter = &T::Image7MouseEnter, .leave = &T::Image7MouseLeave},
        {.button = &T::Image8, .role = "hide/show hotkey", .list = Skin,
         .normal = {kHotkeyHideShowNormal, kHotkeyHideShowNormal}, .over = {kHotkeyHideShowOver, kHotkeyHideShowOver},
         .click = &T::Image7Click, .enter = &T::Image7MouseEnter, .leave = &T::Image7MouseLeave},
        {.button = &T::Image9, .role = "marker hotkey", .list = Skin,
         .normal = {kHotkeyMarkerNormal, kHotkeyMarkerNormal}, .over = {kHotkeyMarkerOver, kHotkeyMarkerOver},
         .click = &T::Image7Click, .enter = &T::Image7MouseEnter, .leave = &T::Image7MouseLeave},
        {.button = &T::Image323, .role = "layout toggle", .list = Skin, .normal = {kLayoutExpanded, kLayoutCompact},
         .over = {kLayoutExpandedOver, kLayoutCompactOver}, .state = LayoutState, .click = &T::Image323Click,
         .enter = &T::Image323MouseEnter, .leave = &T::Image323MouseLeave},
        {.button = &T::ImOpt, .role = "options", .list = Skin, .normal = {kOptionsNormal, kOptionsNormal},
         .over = {kOptionsOver, kOptionsOver}, .click = &T::ImOptClick, .enter = &T::ImOptMouseEnter,
         .leave = &T::ImOptMouseLeave},
        // Pictures chosen by their own handlers (game link, overlay, black layer).
        {.button = &T::Image324, .role = "overlay on/off", .list = Skin, .click = &T::Image324Click,
         .clickOnDoubleClick = true, .enter = &T::Image324MouseEnter, .leave = &T::Image324MouseLeave},
        {.button = &T::Image325, .role = "game link", .list = Skin, .click = &T::Image325Click,
         .clickOnDoubleClick = true, .enter = &T::Image325MouseEnter, .leave = &T::Image325MouseLeave},
        {.button = &T::ImA, .role = "black layer slider knob", .list = Skin, .mouseDown = &T::ImAMouseDown,
         .enter = &T::ImAMouseEnter, .leave = &T::ImAMouseLeave},
    };
}
}  // namespace

const std::vector<ButtonBinding>& MainWindowButtons() {
    static const std::vector<ButtonBinding> table = BuildTable();
    return table;
}

const ButtonBinding* ButtonRowOf(const ui::Control* button) {
    if (!Form1) return nullptr;
    for (const ButtonBinding& row : MainWindowButtons())
        if (&(Form1->*row.button) == button) return &row;
    return nullptr;
}

void TForm1::BindButtons() {
    for (const ButtonBinding& row : MainWindowButtons()) {
        ui::PictureBox& box = this->*row.button;
        if (row.click) box.OnClick = ui::Bind(this, row.click);
        if (row.click && row.clickOnDoubleClick) box.OnDblClick = ui::Bind(this, row.click);
        if (row.mouseDown) box.OnMouseDown = ui::Bind(this, row.mouseDown);
        if (row.enter) box.OnMouseEnter = ui::Bind(this, row.enter);
        if (row.leave) box.OnMouseLeave = ui::Bind(this, row.leave);
    }
}

void TForm1::ButtonHover(ui::Control* sender, bool over) {
    const ButtonBinding* row = ButtonRowOf(sender);
    if (!row || row->normal[0] < 0) return;
    if (row->hoverActive && !row->hoverActive()) return;
    const int s = row->state ? row->state() : 0;
    (this->*row->button).SetPicture(row->list()[over ? row->over[s] : row->normal[s]]);
}

void TForm1::Image1MouseEnter(ui::Control* sender) { ButtonHover(sender, true); }
void TForm1::Image1MouseLeave(ui::Control* sender) { ButtonHover(sender, false); }
void TForm1::Image2MouseEnter(ui::Control* sender) { ButtonHover(sender, true); }
void TForm1::Image2MouseLeave(ui::Control* sender) { ButtonHover(sender, false); }
void TForm1::Image321MouseEnter(ui::Control* sender) { ButtonHover(sender, true); }
void TForm1::Image321MouseLeave(ui::Control* sender) { ButtonHover(sender, false); }
void TForm1::Image4MouseEnter(ui::Control* sender) { ButtonHover(sender, true); }
void TForm1::Image4MouseLeave(ui::Control* sender) { ButtonHover(sender, false); }
void TForm1::Image7MouseEnter(ui::Control* sender) { ButtonHover(sender, true); }
void TForm1::Image7MouseLeave(ui::Control* sender) { ButtonHover(sender, false); }
void TForm1::Image323MouseEnter(ui::Control* sender) { ButtonHover(sender, true); }
void TForm1::Image323MouseLeave(ui::Control* sender) { ButtonHover(sender, false); }
void TForm1::ImOptMouseEnter(ui::Control* sender) { ButtonHover(sender, true); }
void TForm1::ImOptMouseLeave(ui::Control* sender) { ButtonHover(sender, false); }
