// The main window's first show: puts the whole program into its start state.
#include "app/form1.h"
#include "app/logic/skin.h"
#include "chat/chat_state.h"
#include "chat/form2.h"
#include "gamelink/control_state.h"
#include "gamelink/form3.h"
#include "gamelink/link_state.h"
#include "overlay/overlay_forms.h"

using skin::kFieldBackground;
using skin::kFieldText;
using skin::kHintText;

void TForm1::FormShow(ui::Control*) {
    SetCaption("Palaverix");
    SetClientSize(388, 465);
    ImBg.SetPicture(BL1[skin::kBackgroundExpanded]);

    Shell = {};
    Form4->OverLab.SetText("");

    for (ui::Control* c : std::initializer_list<ui::Control*>{&Memo1, &Edit3, &Edit2, &Edit0, &Edit4, &ListBox1,
                                                               &ListBox2, &ScrollBox1, &Panel1})
        c->SetColor(kFieldBackground);
    Memo1.SetBackground(kFieldBackground);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Edit3, &Edit2, &Edit0, &ListBox1, &ListBox2})
        c->SetFontColor(kFieldText);
    Edit4.SetFontColor(kHintText);
    for (ui::Edit* e : {&Edit3, &Edit2, &Edit0, &Edit4}) e->SetMargins(3, 3);

    Image1.SetPicture(BL1[skin::kAddNormal]);
    Image2.SetPicture(BL1[skin::kChatToggleDisabled]);
    Image6.SetPicture(BL1[skin::kEditFriendDisabled]);
    Image3.SetPicture(BL1[skin::kUnchatDisabled]);
    Image7.SetPicture(BL1[skin::kHotkeyChatNormal]);
    Image8.SetPicture(BL1[skin::kHotkeyHideShowNormal]);
    Image9.SetPicture(BL1[skin::kHotkeyMarkerNormal]);
    Image321.SetPicture(Form2->Bitmap32List1[0]);
    Image323.SetPicture(BL1[skin::kLayoutExpanded]);
    Image324.SetPicture(BL1[skin::kOverlayUnlinked]);
    Image325.SetPicture(BL1[skin::kLinkOff]);
    ImOpt.SetPicture(BL1[skin::kOptionsNormal]);

    ChooseDayPicture();

    Cfg = {};
    Chat = {};
    Link = {};
    ResetGameControl();

    ListBox2.Clear();
    for (int k = 1; k <= Chat.ChatSlotCount; ++k) ListBox2.Add("");

    // A failure here is reported and the remaining steps still run: every later part
    // of the program relies on them.
    ui::Guarded([this] { ReadOrCreateConfig(); });

    Edit0.SetText(Cfg.UserName);

    HotkeyDialog = {};
    Form3->BuildKeys();

    PlaceSliderKnob();

    Image4.SetPicture(BL1[Cfg.SaveLogs ? skin::kBoxOn : skin::kBoxOff]);

    // The file's aside flag is stored inverted; the strip starts a little higher than
    // when it is switched on later.
    Cfg.EventsAside = app::EventsAsideFromFile(Cfg.EventsAside);
    if (Cfg.EventsAside == 0) Form4->LayOutStrip(false, kMainBoxAlone);
    else Form4->LayOutStrip(true, kMainBoxBesideStripAtStart);

    Cfg.FontSize = app::FontSizeFromFile(Cfg.FontSize);
    Form4->SetTextFont(Cfg.FontSize, Cfg.FontBold != 0);

    chic();

    OpenChatSockets();
}

void TForm1::Edit2Change(ui::Control*) {
    const bool bothFilled = !Edit2.Text().empty() && !Edit3.Text().empty();
    Image1.SetPicture(BL1[bothFilled ? skin::kAddNormal : skin::kAddDisabled]);
}
