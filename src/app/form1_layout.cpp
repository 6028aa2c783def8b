// The main window's layout: every control at its place with its settings, and then the
// handlers bound to them. Read it as the window's component table.
#include "app/form1.h"
#include "app/logic/option_marks.h"
#include "app/logic/panel.h"
#include "app/logic/skin.h"

using ui::Bounds;

using skin::kWhite;

TForm1::TForm1() {
    MakeControls();
    BindHandlers();
}

void TForm1::MakeControls() {
    // Made at the size its first show gives it (the options panel shut) rather than the
    // full design width of 617, which nobody sees: resizing the window costs time at start.
    CreateForm({.className = "TForm1", .caption = "Palaverix", .kind = ui::FormKind::Main,
                .clientWidth = app::kPanelShutWidth, .clientHeight = 465});
    BL1.LoadFromResource("BL1");
    BL2.LoadFromResource("BL2");

    ImBg.Create(this, {.bounds = {0, 0, 579, 465}, .autoSize = true});
    ImBg.SetPicture(BL1[skin::kBackgroundExpanded]);
    // LaTime comes here in the layout order: MakeUnseenControls.

    struct Mark {
        ui::PictureBox* box;
        ui::Control* parent;
        int left, top;
    };
    // mich1, mich2 and mich14 lie on the window, the others on the background picture.
    const Mark marks[] = {
        {&mich1, this, 394, 128},   {&mich2, this, 394, 145},   {&mich3, &ImBg, 394, 162},
        {&mich4, &ImBg, 394, 197},  {&mich5, &ImBg, 394, 214},  {&mich7, &ImBg, 484, 197},
        {&mich8, &ImBg, 484, 214},  {&mich9, &ImBg, 394, 249},  {&mich10, &ImBg, 394, 266},
        {&mich11, &ImBg, 394, 283}, {&mich12, &ImBg, 484, 249}, {&mich13, &ImBg, 484, 266},
        {&mich14, this, 495, 283},
    };
    for (const Mark& m : marks) m.box->Create(m.parent, {.bounds = {m.left, m.top, 13, 13}});

    struct Field {
        ui::SkinnedField* edit;
        Bounds bounds;
        const char* text;
        const char* placeholder;
    };
    const Field fields[] = {
        {&Edit2, {77, 72, 90, 15}, "", ""},
        {&Edit3, {77, 95, 90, 15}, "", ""},
        {&Edit4, {16, 431, 353, 17}, skin::kMessagePlaceholder, skin::kMessagePlaceholder},
    };
    for (const Field& f : fields)
        f.edit->Create(this, {.bounds = f.bounds, .text = f.text}, skin::kFieldLook, f.placeholder);
    // Memo2 comes here in the layout order, Ed0 after Edit0: MakeUnseenControls.
    Edit0.Create(this, {.bounds = {270, 72, 91, 15}, .text = "Me"}, skin::kFieldLook);

    // The picture buttons, from their table (form1_buttons.cpp).
    MakeButtons();
    ImA.Show(ui::PictureButton::Look::Normal);  // the knob is seen before the first show
    Image322.Create(this, {.bounds = {388, 336, 191, 129}, .visible = false});

    // The frames are 17 px narrower than what they hold, cutting off the scroll bars.
    ScrollBox1.Create(this, {16, 174, 161, 91});
    ListBox1.Create(&ScrollBox1, {.bounds = {0, 0, 178, 91}});
    Panel1.Create(this, {15, 297, 360, 120});
    Memo1.Create(&Panel1, {.bounds = {0, 0, 377, 120}, .vScroll = true, .selectable = true});
    Memo1.TracePaints();
    Memo1.SetBackground(RGB(0, 0, 0));
    ScrollBox2.Create(this, {212, 174, 161, 91});
    ListBox2.Create(&ScrollBox2, {.bounds = {0, 0, 178, 92}});

    // No context menu anywhere on the window, not even the edit fields' own.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Edit2, &Edit3, &Edit4, &Edit0, &ListBox1, &ListBox2, &Memo1})
        c->SuppressContextMenu();
}

void TForm1::MakeUnseenControls() {
    if (Ed0.Handle()) return;
    // Wide enough for "00:00:00" and "To long!" in its bold font (the label does not
    // grow with its caption).
    LaTime.Create(&ImBg, {263, 28, 70, 16}, "00:00:00", false);
    LaTime.SetFont({.name = "MS Sans Serif", .pointSize = 10, .bold = true, .color = kWhite});
    Memo2.Create(this, {584, 32, 401, 33});
    Ed0.Create(this, {.bounds = {584, 8, 57, 21}, .readOnly = true});
    // Each takes its place in the layout order (the order of drawing and of the Tab key).
    LaTime.PlaceBehind(nullptr);
    Memo2.PlaceBehind(&Edit4);
    Ed0.PlaceBehind(&Edit0);
    Memo2.SuppressContextMenu();
    Ed0.SuppressContextMenu();
}

void TForm1::BindHandlers() {
    OnShow = ui::Bind(this, &TForm1::FormShow);
    OnCloseQuery = ui::Bind(this, &TForm1::FormCloseQuery);
    for (ui::Edit* field : {&Edit2, &Edit3, &Edit0}) field->OnChange = ui::Bind(this, &TForm1::Edit2Change);

    // Option marks, skinned fields and the focus reset.
    for (const app::OptionMark& mark : app::kOptionMarks) {
        ui::PictureBox* box = MarkBox(mark.number);
        box->OnClick = box->OnDblClick = ui::Bind(this, &TForm1::mich1Click);
        box->OnMouseEnter = ui::Bind(this, &TForm1::mich1MouseEnter);
        box->OnMouseLeave = ui::Bind(this, &TForm1::mich1MouseLeave);
    }
    ImBg.OnMouseDown = ui::Bind(this, &TForm1::ImBgMouseDown);
    for (ui::SkinnedField* field : {&Edit2, &Edit3, &Edit4, &Edit0}) {
        field->OnEnter = ui::Bind(this, &TForm1::Edit2Enter);
        field->OnExit = ui::Bind(this, &TForm1::Edit2Exit);
        field->OnKeyDown = ui::Bind(this, &TForm1::Edit2KeyDown);
        field->OnKeyUp = ui::Bind(this, &TForm1::Edit2KeyUp);
        field->OnMouseDown = ui::Bind(this, &TForm1::Edit2MouseDown);
        field->OnMouseMove = ui::Bind(this, &TForm1::Edit2MouseMove);
    }
    Memo1.OnMouseDown = ui::Bind(this, &TForm1::Memo1MouseDown);
    Memo1.OnKeyDown = ui::Bind(this, &TForm1::Memo1KeyDown);
    Memo1.OnKeyUp = ui::Bind(this, &TForm1::Memo1KeyUp);
    Memo1.OnKeyPress = ui::Bind(this, &TForm1::Memo1KeyPress);
    Memo1.OnMouseWheelDown = ui::Bind(this, &TForm1::Memo1MouseWheelDown);
    Memo1.OnMouseWheelUp = ui::Bind(this, &TForm1::Memo1MouseWheelUp);
    Memo1.OnChange = ui::Bind(this, &TForm1::Memo1Change);

    // Every picture button's handlers, from its table (form1_buttons.cpp).
    BindButtons();

    ImBg.OnMouseMove = ui::Bind(this, &TForm1::ImBgMouseMove);
    Timer1.OnTimer = ui::Bind(this, &TForm1::Timer1Timer);
    Timer2.OnTimer = ui::Bind(this, &TForm1::Timer2Timer);
    // The black layer's slider knob (src/overlay).
    Timer5.OnTimer = ui::Bind(this, &TForm1::Timer5Timer);

    // Friends, chat slots, sending and receiving (src/chat).
    ListBox1.OnMouseDown = ui::Bind(this, &TForm1::ListBox1MouseDown);
    ListBox1.OnDblClick = ui::Bind(this, &TForm1::ListBox1DblClick);
    ListBox1.OnKeyPress = ui::Bind(this, &TForm1::ListBox1KeyPress);
    ListBox2.OnMouseDown = ui::Bind(this, &TForm1::ListBox2MouseDown);
    ListBox2.OnDblClick = ui::Bind(this, &TForm1::ListBox2Click);
    ListBox2.OnKeyPress = ui::Bind(this, &TForm1::ListBox2KeyPress);
    Edit2.OnKeyPress = ui::Bind(this, &TForm1::Edit2KeyPress);
    Edit0.OnKeyPress = ui::Bind(this, &TForm1::Edit2KeyPress);
    Edit3.OnKeyPress = ui::Bind(this, &TForm1::Edit5KeyPress);
    Edit4.OnKeyPress = ui::Bind(this, &TForm1::Edit4KeyPress);
    Edit4.OnChange = ui::Bind(this, &TForm1::Edit4Change);
    ServerSocket1.OnClientConnect = ui::Bind(this, &TForm1::ServerSocket1ClientConnect);
    ServerSocket1.OnClientDisconnect = ui::Bind(this, &TForm1::ServerSocket1ClientDisconnect);
    ServerSocket1.OnClientRead = ui::Bind(this, &TForm1::ServerSocket1ClientRead);
    ServerSocket1.OnClientError = ui::Bind(this, &TForm1::ServerSocket1ClientError);
    Timer4.OnTimer = ui::Bind(this, &TForm1::Timer4Timer);

    // The game link's tick (src/gamelink); its button is in the picture-button table.
    Timer3.OnTimer = ui::Bind(this, &TForm1::Timer3Timer);
}
