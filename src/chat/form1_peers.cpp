// Peer connections: the listening socket, one outgoing connection per chat slot, and
// the coloured connection notices their events produce.
//
// Protocol: TCP on ChatPort, both for listening and for connecting. A copy writes only
// on the connections it opened (its chat slots') and reads only on those it accepted;
// a message is the bare bytes of one line. Opening and closing produce notices only.
#include <windows.h>

#include "app/form1.h"
#include "platform/application.h"
#include "chat/chat_state.h"
#include "chat/logic/status_lines.h"
#include "overlay/overlay_forms.h"

namespace {
// The overlay box that takes status lines: the strip while they are set aside.
OverlayBox StatusOverlayBox() { return Cfg.EventsAside == 1 ? OverlayBox::Strip : OverlayBox::Main; }

void DropRepeatedLastRow(ui::LineView& box) {
    const int rows = box.LineCount();
    if (rows < 2) return;
    if (chat::LastLineRepeats(rows, box.Line(rows - 1), box.Line(rows - 2))) box.DeleteLastRow();
}
}  // namespace

void TForm1::OpenChatSockets() {
    // A port in use is reported; the slots' connection objects are made all the same,
    // since sending and connecting back rely on them. The listener, and with it the
    // socket library's start, waits for the main window's first complete paint when
    // that is still to come: nobody can reach the program before it is seen anyway.
    const auto listen = [this] {
        ServerSocket1.SetPort(Cfg.ChatPort);
        ServerSocket1.Open();
    };
    ui::Application& app = ui::Application::Instance();
    if (app.FirstPaintPending())
        app.AfterFirstPaint(listen);
    else
        ui::Guarded(listen);
    for (int k = 1; k <= kChatSlots; ++k) {
        ClientSockets[k] = std::make_unique<ui::ClientSocket>();
        ClientSockets[k]->OnError = ui::Bind(this, &TForm1::ClientSocket1Error);
    }
}

void TForm1::ConnectSlot(int k) {
    ui::ClientSocket& client = *ClientSockets[k];
    const std::string& address = Chat.ChatIPs[k];
    const bool sameTarget = client.Address() == address && client.Port() == Cfg.ChatPort;
    // Up, or on its way up, to the slot's partner: that connection serves.
    if (sameTarget && (client.Active() || client.Connecting())) return;
    // Whatever the connection still holds towards another address is dropped.
    if (client.Active() || client.Connecting()) client.Close();
    client.SetAddress(address);
    client.SetPort(Cfg.ChatPort);
    client.Open();
}

void TForm1::ShowStatusLine(const std::string& text, COLORREF color) {
    // Without a time stamp in the log; never a notification, never LogDirty.
    ShowLine({.display = text, .color = color, .toView = true, .toOverlay = true,
              .overlayBox = StatusOverlayBox(), .toLog = true, .log = text});
    delrep();
}

void TForm1::delrep() {
    DropRepeatedLastRow(Memo1);
    DropRepeatedLastRow(Form4->Box(StatusOverlayBox()));
    Memo2.DropRepeatedLastLine();
}

namespace {
void ShowNotice(TForm1& form, const std::optional<chat::StatusNotice>& notice) {
    if (notice) form.ShowStatusLine(notice->text, notice->color);
}
}  // namespace

void TForm1::ServerSocket1ClientConnect(ui::ServerSocket*, ui::SocketConnection* socket) {
    const auto notice =
        chat::NoticeFor(chat::PeerEvent::PeerConnected, Chat, ListBox1.Count(), 0, socket->RemoteAddress());
    ShowNotice(*this, notice);
    // A partner who connects can be answered at once.
    if (notice && notice->connectBackSlot != 0) ConnectSlot(notice->connectBackSlot);
}

void TForm1::ServerSocket1ClientDisconnect(ui::ServerSocket*, ui::SocketConnection* socket) {
    ShowNotice(*this, chat::NoticeFor(chat::PeerEvent::PeerClosed, Chat, ListBox1.Count(), 0, socket->RemoteAddress()));
}

void TForm1::ServerSocket1ClientError(ui::ServerSocket*, ui::SocketConnection* socket, int& errorCode) {
    errorCode = 0;
    ShowNotice(*this,
               chat::NoticeFor(chat::PeerEvent::AcceptedError, Chat, ListBox1.Count(), 0, socket->RemoteAddress()));
}

void TForm1::ClientSocket1Error(ui::ClientSocket* sender, ui::SocketConnection* socket, int& errorCode) {
    errorCode = 0;
    int slot = 0;
    for (int k = 1; k <= kChatSlots; ++k)
        if (ClientSockets[k].get() == sender) slot = k;
    ShowNotice(*this,
               chat::NoticeFor(chat::PeerEvent::SlotError, Chat, ListBox1.Count(), slot, socket->RemoteAddress()));
}
