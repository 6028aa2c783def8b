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

void TForm1::FormShow(ui::Control*) {
    SetCaption("Palaverix");
    SetClientSize(388, 465);
    ImBg.SetPicture(BL1[skin::kBackgroundExpanded]);

    Shell = {};

    for (ui::Control* c : std::initializer_list<ui::Control*>{&Memo1, &ListBox1, &ListBox2, &ScrollBox1, &Panel1})
        c->SetColor(kFieldBackground);
    Memo1.SetBackground(kFieldBackground);
    for (ui::ListBox* list : {&ListBox1, &ListBox2}) list->SetFontColor(kFieldText);
    for (ui::SkinnedField* field : {&Edit3, &Edit2, &Edit0, &Edit4}) field->ShowStartLook();

    using Look = ui::PictureButton::Look;
    Image1.Show(Look::Normal);
    ListButtonLooks(false);
    for (ui::PictureButton* b : {&Image7, &Image8, &Image9, &Image321, &Image323, &Image325, &ImOpt})
        b->Show(Look::Normal);
    Image324.Show(Look::Disabled);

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

    PlaceSliderKnob();

    Image4.Show(Look::Normal);

    // The file's aside flag is stored inverted; the overlay's font size is stored as 0 or 1.
    Cfg.EventsAside = app::EventsAsideFromFile(Cfg.EventsAside);
    Cfg.FontSize = app::FontSizeFromFile(Cfg.FontSize);

    chic();

    OpenChatSockets();

    // The hotkey dialog's keyboard, the overlay's layout and font and the black layer's
    // opacity, for the windows made before this show; those made later get the same.
    laterStart_ = {.given = true, .stripShown = Cfg.EventsAside != 0, .fontSize = Cfg.FontSize,
                   .fontBold = Cfg.FontBold != 0, .blackLayerAlpha = Cfg.BlackLayerAlpha};
    if (TForm3* dialog = Form3.IfMade()) GiveStartState(*dialog);
    if (TForm4* overlay = Form4.IfMade()) GiveStartState(*overlay);
    if (TForm5* layer = Form5.IfMade()) GiveStartState(*layer);
}

void TForm1::GiveStartState(TForm3& dialog) { dialog.BuildKeys(); }

void TForm1::GiveStartState(TForm4& overlay) {
    overlay.OverLab.SetText("");
    // The strip starts a little higher than when it is switched on later.
    if (laterStart_.stripShown) overlay.LayOutStrip(true, kMainBoxBesideStripAtStart);
    else overlay.LayOutStrip(false, kMainBoxAlone);
    overlay.SetTextFont(laterStart_.fontSize, laterStart_.fontBold);
}

void TForm1::GiveStartState(TForm5& layer) {
    layer.SetAlphaBlend(true, static_cast<BYTE>(laterStart_.blackLayerAlpha));
}

void TForm1::Edit2Change(ui::Control*) {
    const bool bothFilled = !Edit2.Text().empty() && !Edit3.Text().empty();
    Image1.Show(bothFilled ? ui::PictureButton::Look::Normal : ui::PictureButton::Look::Disabled);
}
