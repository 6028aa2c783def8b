#pragma once
// The main window: the chat window and the home of most of the program's handlers.
// The class is declared once here; each subsystem defines its handlers in its own
// folder (app: start, settings, shut-down; overlay; chat; gamelink).
#include <array>
#include <memory>
#include <string>

#include "app/later_form.h"
#include "app/logic/config_file.h"
#include "app/logic/skin.h"
#include "platform/containers.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/line_view.h"
#include "platform/list_box.h"
#include "platform/log_buffer.h"
#include "platform/picture.h"
#include "platform/picture_button.h"
#include "platform/skinned_field.h"
#include "platform/sockets.h"
#include "platform/timer.h"

enum class OverlayBox;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;

// What the main window's first show gives the windows made after it: the overlay's
// layout and font and the black layer's opacity as the start (and the configuration
// file) left them, whenever the window is made.
struct LaterFormsStart {
    bool given = false;  // the first show has run
    bool stripShown = false;
    int fontSize = 8;
    bool fontBold = false;
    int blackLayerAlpha = 50;
};

// One shown line and where it goes: the chat view, an overlay box and the log buffer,
// each optional. Chat lines, connection notices and game events all take this road.
struct ShownLine {
    std::string display;             // the text of the chat view and the overlay
    COLORREF color = skin::kWhite;        // its colour there
    bool toView = false;             // the chat view Memo1
    bool toOverlay = false;          // the overlay box `overlayBox`
    OverlayBox overlayBox{};         // Main keeps no more rows than the overlay's line limit
    bool toLog = false;              // the log buffer, with `log` as its text
    std::string log;
};

class TForm1 : public ui::Form {
public:
    TForm1();  // creates the window hidden, with every control of its layout

    // Layout order; the background first, so every other control lies above it.
    ui::PictureBox ImBg;
    ui::Label LaTime;                  // child of ImBg
    ui::PictureBox mich1, mich2, mich3, mich4, mich5, mich7, mich8, mich9, mich10, mich11, mich12, mich13, mich14;
    ui::SkinnedField Edit2, Edit3, Edit4;  // friend name, friend address; the message box
    ui::LogBuffer Memo2;                   // the log buffer, never shown
    ui::SkinnedField Edit0;                // user name
    ui::Edit Ed0;                          // focus sink out of view
    // The picture buttons; their places, pictures and handlers are one table (form1_buttons.cpp).
    ui::PictureButton Image1, Image2, Image6, Image3, Image321, Image4, Image7, Image8, Image9;
    ui::PictureBox Image322;  // the day picture
    ui::PictureButton Image323, Image324, Image325, ImOpt;
    ui::ScrollBox ScrollBox1;
    ui::ListBox ListBox1;
    ui::Panel Panel1;
    ui::LineView Memo1;                // the chat view
    ui::ScrollBox ScrollBox2;
    ui::ListBox ListBox2;
    ui::PictureButton ImA;
    ui::PictureList BL1, BL2;
    ui::Timer Timer1{500000}, Timer2{5}, Timer3{1}, Timer4{650}, Timer5{1};
    ui::ServerSocket ServerSocket1;
    // Slot k's own client connection at index k (1..7); created at the first show.
    std::array<std::unique_ptr<ui::ClientSocket>, 8> ClientSockets;

    // Start and settings.
    // Makes the controls that nobody sees at the first paint, unless made already: the
    // game clock LaTime (hidden until a fight runs), the log buffer Memo2 (never shown)
    // and the focus sink Ed0 (out of view). The program makes them right after its first
    // paint, the focus reset before it parks the focus (form1_layout.cpp).
    void MakeUnseenControls();
    void FormShow(ui::Control* sender);
    // A window made after the main one gets its share of the first show when that has
    // run; the first show gives it to those made before it (form1_show.cpp).
    template <class T>
    void LaterFormMade(T& form) {
        if (laterStart_.given) GiveStartState(form);
    }
    void FormCloseQuery(ui::Control* sender, bool& canClose);
    void filesave();
    void Edit2Change(ui::Control* sender);

    // Option marks (form1_marks.cpp).
    void chic();  // paints every mark from the settings
    void mich1Click(ui::Control* sender);  // a mark as the sender; also called by the commands
    void mich1MouseEnter(ui::Control* sender);
    void mich1MouseLeave(ui::Control* sender);
    ui::PictureBox* MarkBox(int number);  // mich<number>, nullptr for no mark

    // Skinned text fields and the focus reset (form1_fields.cpp).
    void FocusReset(bool deactivating = false);
    void LastFocus(UINT msg, WPARAM wParam, LPARAM lParam);  // WM_ACTIVATE
    bool WndProc(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void ImBgMouseDown(ui::Control* sender, ui::MouseButton button, int x, int y);
    void Edit2Enter(ui::Control* sender);
    void Edit2Exit(ui::Control* sender);
    void Edit2KeyDown(ui::Control* sender, WORD& key);
    void Edit2KeyUp(ui::Control* sender, WORD& key);
    void Edit2MouseMove(ui::Control* sender, int x, int y);
    void Edit2MouseDown(ui::Control* sender, ui::MouseButton button, int x, int y);
    void Memo1MouseDown(ui::Control* sender, ui::MouseButton button, int x, int y);
    void Memo1KeyDown(ui::Control* sender, WORD& key);
    void Memo1KeyUp(ui::Control* sender, WORD& key);
    void Memo1KeyPress(ui::Control* sender, char& key);
    void Memo1MouseWheelDown(ui::Control* sender);
    void Memo1MouseWheelUp(ui::Control* sender);
    void Memo1Change(ui::Control* sender);
    // Save-logs box, own colour, compact layout (form1_panel.cpp).
    void Image4Click(ui::Control* sender);
    void Image321Click(ui::Control* sender);
    void Image323Click(ui::Control* sender);
    // Options panel and day picture (form1_panel.cpp).
    void ImOptClick(ui::Control* sender);
    void Timer2Timer(ui::Control* sender);
    void ImBgMouseMove(ui::Control* sender, int x, int y);
    void Timer1Timer(ui::Control* sender);
    void ChooseDayPicture();  // first show: the day picture by the date, Timer1 started

    // Overlay (src/overlay).
    void ImAMouseDown(ui::Control* sender, ui::MouseButton button, int x, int y);
    void Timer5Timer(ui::Control* sender);
    void PlaceSliderKnob();  // first show: the knob from BlackLayerAlpha, the drag idle
    bool KnobIdle() const;   // the knob is not being dragged

    // The one way a line is shown (src/app/form1_lines.cpp): into the chat view, the
    // overlay and the log buffer as `line` says, each in `line.color`. Chat lines, status
    // lines and game events all go through here; a caller that drops repeats runs delrep
    // after it. Sets nothing else (LogDirty is the caller's).
    //   ShowEvent, for example: ShowLine({.display = text, .color = color,
    //       .toView = (EventsLog & 1) != 0, .toOverlay = (EventsLog & 2) != 0,
    //       .overlayBox = EventsAside == 1 ? OverlayBox::Strip : OverlayBox::Main,
    //       .toLog = EventsLog > 0, .log = stamp + " " + text});
    void ShowLine(const ShownLine& line);

    // Chat (src/chat).
    // Friend list and chat list.
    void Image1Click(ui::Control* sender);     // add a friend
    void Image2Click(ui::Control* sender);     // chat-list toggle
    void Image3Click(ui::Control* sender);     // empty the selected chat slot
    void friendDELClick(ui::Control* sender);  // delete the selected friend
    void ListBox1MouseDown(ui::Control* sender, ui::MouseButton button, int x, int y);
    void ListBox2MouseDown(ui::Control* sender, ui::MouseButton button, int x, int y);
    void ListBox1DblClick(ui::Control* sender);
    void ListBox2Click(ui::Control* sender);
    void ListBox1KeyPress(ui::Control* sender, char& key);
    void ListBox2KeyPress(ui::Control* sender, char& key);
    void Edit2KeyPress(ui::Control* sender, char& key);  // name filter
    void Edit5KeyPress(ui::Control* sender, char& key);  // address filter
    void Image6Click(ui::Control* sender);  // opens the friend settings dialog (src/chat/form2.cpp)
    // The three list buttons' enabled (3, 5, 7) or disabled (9, 10, 11) pictures.
    void ListButtonLooks(bool enabled);
    // Peer connections and connection notices.
    void OpenChatSockets();  // first show: listen on ChatPort, one client per chat slot
    void ConnectSlot(int k);
    void ShowStatusLine(const std::string& text, COLORREF color);
    void delrep();
    void ServerSocket1ClientConnect(ui::ServerSocket* sender, ui::SocketConnection* socket);
    void ServerSocket1ClientDisconnect(ui::ServerSocket* sender, ui::SocketConnection* socket);
    void ServerSocket1ClientError(ui::ServerSocket* sender, ui::SocketConnection* socket, int& errorCode);
    void ClientSocket1Error(ui::ClientSocket* sender, ui::SocketConnection* socket, int& errorCode);
    // Sending and display lines.
    void Edit4KeyPress(ui::Control* sender, char& key);
    void Image5Click();  // the send routine (Enter in the message box, in-game typing)
    void RunCommandLine(const std::string& line);  // a line that starts with "/"
    void ShowChatLine(const std::string& name, const std::string& text, COLORREF color);
    void Edit4Change(ui::Control* sender);
    // Receiving and notification.
    void ServerSocket1ClientRead(ui::ServerSocket* sender, ui::SocketConnection* socket);
    void Timer4Timer(ui::Control* sender);

    // Game link (src/gamelink).
    // Attachment, the tick and the game events (form1_link.cpp and its neighbours).
    void Timer3Timer(ui::Control* sender);
    void Image325Click(ui::Control* sender);
    void UnlinkGame();
    // A game-event line, routed by EventsLog and EventsAside; `prefixed`: its log line
    // carries the tick's time prefix.
    void ShowEvent(const std::string& text, COLORREF color, bool prefixed = true);
    // The note line of a marker press taken while the game clock runs.
    void NoteLine();
    // Hotkeys, overlay control and in-game typing (form1_control.cpp and its
    // neighbours): the linked tick's steps after the game events.
    void GameControlStep();
    void Image324Click(ui::Control* sender);  // the overlay button
    // Opens the hotkey dialog for the clicked hotkey button (src/gamelink/form3.cpp).
    void Image7Click(ui::Control* sender);

protected:
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void GiveStartState(TForm2&) {}
    void GiveStartState(TForm3& dialog);
    void GiveStartState(TForm4& overlay);
    void GiveStartState(TForm5& layer);
    void GiveStartState(TForm6&) {}
    LaterFormsStart laterStart_;
    // The window's making (form1_layout.cpp): every control, then the handlers bound to them.
    void MakeControls();
    void BindHandlers();
    void MakeButtons();
    void BindButtons();
    void ReadOrCreateConfig();
    void ApplyConfig(const app::ConfigRead& read);
    void WriteChatLog();
};

// The six windows, alive until the end. The main window is made first; the other five
// follow in this order once it is painted, or earlier when something reaches one.
extern TForm1* Form1;
extern LaterForm<TForm2> Form2;
extern LaterForm<TForm3> Form3;
extern LaterForm<TForm4> Form4;
extern LaterForm<TForm5> Form5;
extern LaterForm<TForm6> Form6;

// Run state of the shell; each run starts from these values.
struct ShellState {
    int CompactView = 0;
    int OptState = 0;
    int Image322Due = 0;
    std::string CaretStr;
    int CaretTick = 20;
    unsigned char LogDirty = 0;  // a chat line or game event was logged this run
    // The start could not read (or make) the configuration file. The run then knows
    // nothing of what the file holds, the friends above all, and never rewrites it.
    bool ConfigUnread = false;
};

extern app::Settings Cfg;  // the twenty settings, read from and written to the configuration file
extern ShellState Shell;

// Full path of the configuration file next to the program file.
std::string ConfigPath();
