// The way in of a chat line: the sender named by his address, the receive filter, the
// line shown in his colour, and a beep or a flashing taskbar button when the user is
// unlikely to see it.
#include <windows.h>

#include "app/form1.h"
#include "app/logic/skin.h"
#include "chat/chat_state.h"
#include "chat/logic/colors.h"
#include "chat/logic/notification.h"
#include "platform/logic/one_line_text.h"
#include "gamelink/game.h"
#include "gamelink/link_state.h"
#include "platform/desktop.h"

namespace {
// The user looks at the chat unless neither the game nor the main window is in front,
// or one of them is while the overlay is off and the main window is minimised.
bool LineWouldBeUnseen(HWND mainWindow) {
    const HWND front = ui::TheDesktop().ForegroundWindow();
    const auto game = reinterpret_cast<HWND>(Game().FindGameWindow());
    const bool gameOrMainInFront = front != nullptr && (front == game || front == mainWindow);
    return chat::ShouldNotify(gameOrMainInFront, Link.OverlayOn != 0, IsIconic(mainWindow) != 0);
}
}  // namespace

void TForm1::ServerSocket1ClientRead(ui::ServerSocket*, ui::SocketConnection* socket) {
    const chat::Sender sender = chat::IdentifySender(Chat, ListBox1.Count(), socket->RemoteAddress());
    if (!chat::PassesReceiveFilter(Cfg.ReceiveMode, sender)) {
        socket->ReceiveText();  // read and dropped
        return;
    }
    // One read is one message, shown as one line whatever breaks it holds.
    const std::string text = ui::OneLineText(socket->ReceiveText());
    // A colour text that does not read (a hand-edited file) shows the line in white.
    COLORREF color = sender.friendEntry != 0 ? chat::ColorOrWhite(Chat.FriendColors[sender.friendEntry]) : skin::kWhite;
    if (Cfg.ColoredText == 0) color = skin::kWhite;
    ShowChatLine(sender.name, text, color);

    if (!LineWouldBeUnseen(Handle())) return;
    if (Cfg.SoundNotify == 1) MessageBeep(0);
    if (Cfg.IconFlash == 1) Timer4.SetEnabled(true);
}

void TForm1::Timer4Timer(ui::Control*) {
    Chat.FlashPhase = Chat.FlashPhase == 0 ? 1 : 0;
    FlashWindow(Handle(), Chat.FlashPhase == 1 ? TRUE : FALSE);
    if (LineWouldBeUnseen(Handle())) return;
    // The user looks: the button back to its normal look.
    FlashWindow(Handle(), FALSE);
    Timer4.SetEnabled(false);
    Chat.FlashPhase = 0;
}
