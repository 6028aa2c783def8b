/*
 * The public socket wrappers, each a thin front over SocketRouter::Get(): they keep the handle,
 * buffers and attempt target, and hand every socket creation, registration, close, read and send
 * to the router, whose queued notifications later raise the events. A ServerSocket owns its
 * listener and its accepted connections; a ClientSocket owns one connection that every Open
 * reuses, so a live attempt or queued late failure is dropped through Close before another target
 * is tried.
 */
#include "platform/sockets.h"

#include <algorithm>
#include <utility>

#include "platform/socket_router.h"

namespace ui {

// --- SocketConnection ---

SocketConnection::~SocketConnection() {
    *alive_ = false;
    // The flag is cleared before the discard, so the layer sees the object gone once a running
    // handler returns.
    if (socket_ != INVALID_SOCKET) SocketRouter::Get().Discard(socket_);
}

std::string SocketConnection::RemoteAddress() const { return remoteAddress_; }

void SocketConnection::SendText(const std::string& bytes) {
    if (!connected_ || socket_ == INVALID_SOCKET || bytes.empty()) return;
    // Bytes already waiting mean FD_WRITE is due; appending behind them keeps the order. With 10
    // bytes buffered and outStart_ at 4, the new text goes after the 6 unsent ones.
    const bool waiting = outStart_ < pendingOut_.size();
    pendingOut_ += bytes;
    if (waiting) return;  // FD_WRITE sends it behind what waits
    const int code = SocketRouter::Flush(*this);
    // mayFree is false because the program is inside a call on this connection.
    if (code != 0) SocketRouter::Get().Failed(*this, code, "send", false);
}

std::string SocketConnection::ReceiveText() {
    // A failing receive is reported by the notification of the failure.
    SocketRouter::Fill(*this);
    // The buffer is emptied as it is returned, so no bytes are handed over twice.
    return std::exchange(pendingIn_, std::string());
}

void SocketConnection::Close() {
    if (socket_ != INVALID_SOCKET) SocketRouter::Get().Shut(*this);
    remoteAddress_.clear();
}

// --- ServerSocket ---

ServerSocket::~ServerSocket() { Close(); }

void ServerSocket::Open() {
    // Opening an open server does nothing.
    if (listener_ != INVALID_SOCKET) return;
    SocketRouter& router = SocketRouter::Get();
    int code = 0;
    const char* api = "";
    const SOCKET s = router.NewSocket(code, api);
    if (s == INVALID_SOCKET) ThrowSocketError(code, api);
    // No SO_REUSEADDR: another listener on the port makes bind fail.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(static_cast<u_short>(port_));
    const char* failedApi = nullptr;
    if (bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) failedApi = "bind";
    else if (listen(s, SOMAXCONN) != 0) failedApi = "listen";
    if (failedApi != nullptr) {
        // The code is read before closesocket, which may set a new last error; the socket is not
        // registered yet, so a plain close is enough.
        code = WSAGetLastError();
        closesocket(s);
        ThrowSocketError(code, failedApi);
    }
    // On failure Watch has already closed the socket, and listener_ stays invalid.
    if ((code = router.Watch(s, this, nullptr, nullptr, FD_ACCEPT)) != 0) ThrowSocketError(code, "WSAAsyncSelect");
    listener_ = s;
}

void ServerSocket::Close() {
    if (listener_ != INVALID_SOCKET) SocketRouter::Get().Discard(listener_);
    listener_ = INVALID_SOCKET;
    // Each connection's destructor discards its own socket.
    connections_.clear();  // each closes its socket
}

int ServerSocket::ConnectionCount() const {
    return static_cast<int>(std::count_if(connections_.begin(), connections_.end(),
                                          [](const auto& c) { return c->connected_; }));
}

// --- ClientSocket ---

ClientSocket::ClientSocket() : connection_(new SocketConnection()) {}

ClientSocket::~ClientSocket() { Close(); }

bool ClientSocket::Connecting() const {
    // A queued late failure counts as an attempt even without a socket.
    return (connection_->socket_ != INVALID_SOCKET || lateFailure_ != 0) && !connection_->connected_;
}

void ClientSocket::Open() {
    SocketConnection& c = *connection_;
    if (c.connected_) return;
    if (Connecting()) {
        // Compared with the target of the attempt under way, not with what the setters hold now.
        if (attemptAddress_ == address_ && attemptPort_ == port_) return;  // the attempt under way serves
        Close();
    }
    c.remoteAddress_.clear();
    attemptAddress_ = address_;
    attemptPort_ = port_;
    // A system that gives no socket (none left) fails the attempt as a refusal does.
    SocketRouter& router = SocketRouter::Get();
    int code = 0;
    const char* api = "";
    const SOCKET s = router.NewSocket(code, api);
    if (s == INVALID_SOCKET) {
        router.FailLater(this, code, api);
        return;
    }
    c.socket_ = s;
    if ((code = router.Watch(s, nullptr, this, &c, SocketRouter::kClientEvents)) != 0) {
        c.socket_ = INVALID_SOCKET;  // Watch closed it
        router.FailLater(this, code, "WSAAsyncSelect");
        return;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<u_short>(port_));
    to.sin_addr.s_addr = inet_addr(address_.c_str());
    // Dotted text only; no name is looked up. (inet_addr gives INADDR_NONE both for
    // text it cannot read and for the broadcast address.)
    if (address_.empty() || (to.sin_addr.s_addr == INADDR_NONE && address_ != "255.255.255.255")) {
        // Posted rather than reported at once, so OnError never runs inside Open; a name such as
        // "localhost" ends here.
        router.Post(s, FD_CONNECT, WSAHOST_NOT_FOUND);
        return;
    }
    if (connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
        router.Post(s, FD_CONNECT, 0);
        return;
    }
    code = WSAGetLastError();
    // WSAEWOULDBLOCK means the attempt is under way, and the system sends its FD_CONNECT later.
    if (code != WSAEWOULDBLOCK) router.Post(s, FD_CONNECT, code);
}

void ClientSocket::Close() {
    // Dropping the queued failure keeps its OnError from reaching the program after Close.
    if (lateFailure_ != 0) SocketRouter::Get().DropLateFailure(this);
    connection_->Close();
    attemptAddress_.clear();
    attemptPort_ = 0;
}

}  // namespace ui
