// The friend settings dialog and the main window's edit-friend button that opens it.
#include "chat/form2.h"

#include "app/dialog_opening.h"
#include "app/form1.h"
#include "app/logic/skin.h"
#include "chat/chat_state.h"
#include "chat/logic/chat_tables.h"
#include "chat/logic/colors.h"
#include "platform/random.h"

FriendDialogState FriendDialog;

namespace {
constexpr const char* kQuotes[kQuoteCount] = {
    "I never asked for this", "come along with me",     "get over here!",        "it's super effective!",
    "this was a triumph",     "but nobody came",        "wubba lubba dub-dub!", "row row fight the powah!",
    "make us whole again",    "gotta go fast!",         "omae wa mou shindeiru", "I'm all fired up!",
    "truth is out there",
};

ui::SkinnedField& FieldOf(ui::Control* sender) { return static_cast<ui::SkinnedField&>(*sender); }
}  // namespace

const ui::PictureList& FriendDialogButtons() {
    static const ui::PictureList list = [] {
        ui::PictureList pictures;
        pictures.LoadFromResource("FORM2LIST");
        return pictures;
    }();
    return list;
}

const char* QuoteOf(int r) { return kQuotes[r >= 0 && r < kQuoteCount ? r : 0]; }

TForm2::TForm2() {
    CreateForm({.className = "TForm2", .caption = "[ friend settings ]", .kind = ui::FormKind::Dialog,
                .clientWidth = 371, .clientHeight = 134, .owner = Form1});
    SetEnabled(false);
    OnShow = ui::Bind(this, &TForm2::FormShow);
    OnCloseQuery = ui::Bind(this, &TForm2::FormCloseQuery);
    BackgroundList.LoadFromResource("FORM2BG");

    // The background is larger than the client area, which shows its top-left part.
    Image4.Create(this, {.bounds = {0, 0, 408, 168}, .autoSize = true});
    Image4.SetPicture(BackgroundList[0]);
    Label0.Create(&Image4, {16, 62, 40, 16}, "Player", true);
    Label0.SetFont({.name = "MS Sans Serif", .pointSize = 12, .bold = true, .color = RGB(0, 0, 0),
                    .charset = RUSSIAN_CHARSET});
    Label0.SetAutoSize(true);
    const COLORREF titles = GetSysColor(COLOR_INACTIVECAPTION);
    Label9.Create(&Image4, {16, 12, 30, 13}, "Name", true);
    Label10.Create(&Image4, {152, 12, 60, 13}, "IP address", true);
    for (ui::Label* l : {&Label9, &Label10}) {
        l->SetFont({.color = titles});
        l->SetAutoSize(true);
    }

    Edit2.Create(this, {.bounds = {152, 29, 89, 16}}, skin::kFieldLook);
    Edit1.Create(this, {.bounds = {16, 29, 121, 16}}, skin::kFieldLook);
    Ed0.Create(this, {.bounds = {416, 7, 49, 17}, .readOnly = true});
    for (ui::SkinnedField* e : {&Edit2, &Edit1}) {
        e->SuppressContextMenu();
        e->OnChange = ui::Bind(this, &TForm2::Edit1Change);
        e->OnEnter = ui::Bind(this, &TForm2::Edit1Enter);
        e->OnExit = ui::Bind(this, &TForm2::Edit1Exit);
        e->OnKeyDown = ui::Bind(this, &TForm2::KeyDown);
        e->OnKeyUp = ui::Bind(this, &TForm2::KeyUp);
        e->OnMouseDown = ui::Bind(this, &TForm2::MouseDown);
        e->OnMouseMove = ui::Bind(this, &TForm2::MouseMove);
    }
    Edit1.OnKeyPress = ui::Bind(this, &TForm2::Edit1KeyPress);
    Edit2.OnKeyPress = ui::Bind(this, &TForm2::Edit2KeyPress);
    Ed0.SuppressContextMenu();
    Ed0.OnMouseDown = ui::Bind(this, &TForm2::MouseDown);

    Image321.Create(this, {.bounds = {261, 26, 91, 22}, .list = &Bitmap32List1,
                           .looks = {skin::kColourNormal, skin::kColourOver}});
    // OK takes the pointer's picture only while both fields hold text.
    Image322.Create(this, {.bounds = {93, 96, 81, 26}, .list = &Bitmap32List1,
                           .looks = {skin::kOkNormal, skin::kOkOver}, .disabled = skin::kOkDisabled,
                           .hoverWhile = [this] { return !Edit1.Text().empty() && !Edit2.Text().empty(); }});
    Image323.Create(this, {.bounds = {200, 96, 81, 26}, .list = &Bitmap32List1,
                           .looks = {skin::kCancelNormal, skin::kCancelOver}});
    for (ui::PictureButton* b : {&Image321, &Image322, &Image323}) b->Show(ui::PictureButton::Look::Normal);
    Image321.OnClick = ui::Bind(this, &TForm2::Image3Click);
    Image322.OnClick = ui::Bind(this, &TForm2::Image1Click);
    Image323.OnClick = ui::Bind(this, &TForm2::Image1Click);
    // A press on the background, the titles or the preview is a press on the dialog.
    Image4.OnMouseDown = [this](ui::Control*, ui::MouseButton, int, int) { FocusReset(); };
}

// ---- the main window's edit-friend button ----

void TForm1::Image6Click(ui::Control*) {
    FriendDialog.EditedFriend = ListBox1.ItemIndex();
    if (ListBox1.Count() == 0 || FriendDialog.EditedFriend < 0) return;
    const int i = FriendDialog.EditedFriend + 1;
    DialogOpening opening(*Form2);
    // A friend who sits in a chat slot keeps his address here: the slot holds it.
    Form2->Edit2.SetEnabled(ListBox2.ItemIndex() < 0);
    Form2->SetEnabled(true);
    Form2->Edit1.SetText(Chat.FriendNames[i]);
    Form2->Edit2.SetText(Chat.FriendIPs[i]);
    // A colour text that does not read as a number (a hand-edited file) opens in
    // white, as for a new friend, rather than keeping the dialog from opening.
    Form2->Label0.SetFontColor(chat::ColorOrWhite(Chat.FriendColors[i]));
    Form2->Edit1.CaretToEnd();
    Form2->Show();
    opening.Opened();
}

// ---- the dialog ----

void TForm2::FormShow(ui::Control*) {
    Label0.SetFontSize(Cfg.FontSize);
    ui::SeedRandom();
    FriendDialog.DialogQuote = QuoteOf(ui::RandomBelow(kQuoteCount));
    Label0.SetText(Edit1.Text() + ": " + FriendDialog.DialogQuote);
    for (ui::SkinnedField* e : {&Edit1, &Edit2}) e->ShowStartLook();
    Edit1.CaretToEnd();
    // The sink takes the focus as the dialog is shown and activated.
    SetActiveControl(&Ed0);
    Image321.Show(ui::PictureButton::Look::Normal);
}

void TForm2::Edit1Change(ui::Control* sender) {
    const bool bothFilled = !Edit1.Text().empty() && !Edit2.Text().empty();
    Image322.Show(bothFilled ? ui::PictureButton::Look::Normal : ui::PictureButton::Look::Disabled);
    if (sender == &Edit1) Label0.SetText(Edit1.Text() + ": " + FriendDialog.DialogQuote);
    sender->HideCaret();
}

void TForm2::Image3Click(ui::Control*) {
    if (ColorDialog1.Execute(Handle())) Label0.SetFontColor(ColorDialog1.Color());
}

void TForm2::Image1Click(ui::Control* sender) {
    if (sender != &Image322) {
        CloseDialog();
        return;
    }
    if (Edit1.Text().empty() || Edit2.Text().empty()) return;
    const int i = FriendDialog.EditedFriend + 1;
    Chat.FriendNames[i] = Edit1.Text();
    Chat.FriendIPs[i] = Edit2.Text();
    Chat.FriendColors[i] = chat::ColorToText(Label0.FontColor());
    Form1->ListBox1.SetItem(FriendDialog.EditedFriend, chat::FriendRow(Chat.FriendNames[i], Chat.FriendIPs[i]));
    // A failed write leaves the dialog open: Cancel or the close box still close it.
    Form1->filesave();
    CloseDialog();
}

void TForm2::FormCloseQuery(ui::Control*, bool& canClose) {
    CloseDialog();
    canClose = true;
}

void TForm2::CloseDialog() { DialogOpening::CloseDialog(*this); }

// ---- fields and focus ----

void TForm2::FocusReset(bool deactivating) {
    for (ui::SkinnedField* e : {&Edit2, &Edit1}) e->ShowNormal();
    // While the dialog loses the activation the sink takes the focus at its next
    // activation: a focus change now would take the front back from the window the
    // user went to (the colour box, another program).
    SetActiveControl(&Ed0, deactivating);
}

void TForm2::LastFocus(WPARAM wParam) {
    if (wParam == 0) FocusReset(/*deactivating=*/true);
}

bool TForm2::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_ACTIVATE) LastFocus(wParam);
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) FocusReset();
    return ui::Form::HandleMessage(msg, wParam, lParam, result);
}

void TForm2::Edit1Enter(ui::Control* sender) { FieldOf(sender).Enter(); }
void TForm2::Edit1Exit(ui::Control* sender) { FieldOf(sender).Leave(); }

void TForm2::KeyDown(ui::Control* sender, WORD&) { FieldOf(sender).KeepInsertionAtEnd(); }
void TForm2::KeyUp(ui::Control* sender, WORD&) { FieldOf(sender).KeepInsertionAtEnd(); }
void TForm2::MouseMove(ui::Control* sender, int, int) { FieldOf(sender).KeepInsertionAtEnd(); }
void TForm2::MouseDown(ui::Control* sender, ui::MouseButton, int, int) { sender->HideCaret(); }

void TForm2::Edit1KeyPress(ui::Control* sender, char& key) {
    Form1->Edit2KeyPress(sender, key);
    FieldOf(sender).KeepInsertionAtEnd();
}

void TForm2::Edit2KeyPress(ui::Control* sender, char& key) {
    Form1->Edit5KeyPress(sender, key);
    FieldOf(sender).KeepInsertionAtEnd();
}

