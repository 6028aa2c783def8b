#include "platform/socket_router.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/logic/failure.h"

namespace ui {

namespace {

constexpr int kAcceptsPerNotice = 8;  // connections accepted per accept notice
// Our own markers in the event half of a notification; WinSock's FD_* bits stay below.
constexpr WORD kFence = 0x8000;        // for a handle value: what came before it is stale
constexpr WORD kLateFailure = 0x4000;  // for an id of lateFailures_
constexpr int kReadChunk = 64 * 1024;
// At most this much is taken in by one read, what a socket's receive buffer holds by
// default on Windows. A peer that writes a megabyte at once is heard as a series of
// reads, each one line of bounded length: text controls wrap a single long line at a
// cost that grows with the square of its length, and the program would stop
// answering for minutes.
constexpr std::size_t kReadLimit = 8 * 1024;
// Bytes on a client's connection are never the program's: they are read aside, one
// read of at most kReadChunk per socket on each tick of this timer. A WM_TIMER comes
// only when no input waits, so a peer that floods the connection is slowed by TCP's
// own flow control and never holds up the user's keys, while its close (which the
// system reports only once everything before it has been read) is still seen.
constexpr UINT_PTR kReadAsideTimer = 1;  // the layer's timers are object addresses, never 1
constexpr UINT kReadAsideIntervalMs = USER_TIMER_MINIMUM;

// Windows' own texts of the errors a chat can meet, for systems that lack them in
// their message table (Wine has only a few).
const char* KnownErrorText(int code) {
    switch (code) {
    case WSAEACCES: return "An attempt was made to access a socket in a way forbidden by its access permissions";
    case WSAEINVAL: return "An invalid argument was supplied";
    case WSAEMFILE: return "Too many open sockets";
    case WSAENOTSOCK: return "An operation was attempted on something that is not a socket";
    case WSAEADDRINUSE:
        return "Only one usage of each socket address (protocol/network address/port) is normally permitted";
    case WSAEADDRNOTAVAIL: return "The requested address is not valid in its context";
    case WSAENETDOWN: return "A socket operation encountered a dead network";
    case WSAENETUNREACH: return "A socket operation was attempted to an unreachable network";
    case WSAECONNABORTED: return "An established connection was aborted by the software in your host machine";
    case WSAECONNRESET: return "An existing connection was forcibly closed by the remote host";
    case WSAENOBUFS:
        return "An operation on a socket could not be performed because the system lacked sufficient buffer space "
               "or because a queue was full";
    case WSAENOTCONN:
        return "A request to send or receive data was disallowed because the socket is not connected and (when "
               "sending on a datagram socket using a sendto call) no address was supplied";
    case WSAESHUTDOWN:
        return "A request to send or receive data was disallowed because the socket had already been shut down in "
               "that direction with a previous shutdown call";
    case WSAETIMEDOUT:
        return "A connection attempt failed because the connected party did not properly respond after a period of "
               "time, or established connection failed because connected host has failed to respond";
    case WSAECONNREFUSED: return "No connection could be made because the target machine actively refused it";
    case WSAEHOSTUNREACH: return "A socket operation was attempted to an unreachable host";
    case WSAHOST_NOT_FOUND: return "No such host is known";
    default: return "";
    }
}

// The system's text for a WinSock error, without its line end and full stop.
std::string SystemErrorText(int code) {
    char* buffer = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = buffer != nullptr ? std::string(buffer, length) : std::string();
    LocalFree(buffer);
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.')) text.pop_back();
    return text.empty() ? KnownErrorText(code) : text;
}

// Runs a program handler; a failure in it shows the error box and the layer goes on
// with its own bookkeeping. The handler may close or destroy its sender, so it is
// copied first and nothing of the sender is touched afterwards without a check.
template <class Handler, class... Args>
void Raise(const Handler& handler, Args... args) {
    if (!handler) return;
    const Handler copy = handler;
    Guarded([&] { copy(args...); });
}

template <class Handler, class Sender>
int RaiseError(const Handler& handler, Sender* sender, SocketConnection* connection, int code) {
    if (!handler) return code;
    const Handler copy = handler;
    Guarded([&] { copy(sender, connection, code); });
    return code;
}

}  // namespace

void ThrowSocketError(int code, const char* api) { throw SocketFailure(SystemErrorText(code), code, api); }

SocketRouter& SocketRouter::Get() {
    static SocketRouter router;
    router.Start();
    return router;
}

void SocketRouter::Start() {
    if (message_ == 0) {
        message_ = Application::Instance().RegisterMessage([this](WPARAM w, LPARAM l) { OnMessage(w, l); });
    }
    // Tried again until it works; until then making a socket fails with its error.
    if (startError_ != 0) {
        WSADATA data;
        startError_ = WSAStartup(MAKEWORD(2, 2), &data);
    }
}

SOCKET SocketRouter::NewSocket(int& code, const char*& api) {
    if (startError_ != 0) {
        code = startError_;
        api = "WSAStartup";
        return INVALID_SOCKET;
    }
    const SOCKET s = socketCall_(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        code = WSAGetLastError();
        api = "socket";
    }
    return s;
}

int SocketRouter::Watch(SOCKET s, ServerSocket* server, ClientSocket* client, SocketConnection* connection,
                        long events) {
    routes_[s] = Route{server, client, connection, ++serial_};
    if (WSAAsyncSelect(s, Application::Instance().Handle(), message_, events) != SOCKET_ERROR) return 0;
    const int code = WSAGetLastError();
    Discard(s);
    return code;
}

void SocketRouter::Discard(SOCKET s) {
    HWND window = Application::Instance().Handle();
    WSAAsyncSelect(s, window, 0, 0);
    closesocket(s);
    routes_.erase(s);
    if (PostMessageA(window, message_, static_cast<WPARAM>(s), MAKELPARAM(kFence, 0))) ++fences_[s];
}

void SocketRouter::Post(SOCKET s, WORD event, int error) {
    PostMessageA(Application::Instance().Handle(), message_, static_cast<WPARAM>(s),
                 WSAMAKESELECTREPLY(event, error));
}

void SocketRouter::FailLater(ClientSocket* client, int code, const char* api) {
    DropLateFailure(client);
    const auto id = static_cast<WPARAM>(++serial_);
    // Without room in the queue the attempt ends without an event; the next one tries anew.
    if (!PostMessageA(Application::Instance().Handle(), message_, id, MAKELPARAM(kLateFailure, 0))) return;
    lateFailures_[id] = LateFailure{client, code, api};
    client->lateFailure_ = id;
}

void SocketRouter::DropLateFailure(ClientSocket* client) {
    if (client->lateFailure_ != 0) lateFailures_.erase(client->lateFailure_);
    client->lateFailure_ = 0;
}

void SocketRouter::OnLateFailure(WPARAM id) {
    const auto it = lateFailures_.find(id);
    if (it == lateFailures_.end()) return;  // dropped: the client was closed or opened anew
    const LateFailure failure = it->second;
    lateFailures_.erase(it);
    failure.client->lateFailure_ = 0;
    FailClient(failure.client, failure.code, failure.api);
}

SocketRouter::Token SocketRouter::TokenOf(SOCKET s) const {
    const auto it = routes_.find(s);
    return it == routes_.end() ? Token{} : Token{s, it->second.serial};
}

bool SocketRouter::Live(const Token& token) const {
    const auto it = routes_.find(token.socket);
    return it != routes_.end() && it->second.serial == token.serial;
}

void SocketRouter::Shut(SocketConnection& c) {
    if (c.socket_ != INVALID_SOCKET) Discard(c.socket_);
    c.socket_ = INVALID_SOCKET;
    c.connected_ = false;
    c.pendingOut_.clear();
    c.outStart_ = 0;
    c.pendingIn_.clear();
}

void SocketRouter::Failed(SocketConnection& c, int code, const char* api, bool mayFree) {
    const auto it = routes_.find(c.socket_);
    if (it == routes_.end()) return;
    const Route route = it->second;
    if (route.server != nullptr) FailAccepted(route.server, &c, code, api, mayFree);
    else FailClient(route.client, code, api);
}

void SocketRouter::Remove(ServerSocket* server, SocketConnection* c) {
    auto& list = server->connections_;
    const auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it == list.end()) return;
    std::swap(*it, list.back());
    list.pop_back();
}

void SocketRouter::Reap(ServerSocket* server) {
    auto& list = server->connections_;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& p) { return p->socket_ == INVALID_SOCKET; }),
               list.end());
}

void SocketRouter::OnMessage(WPARAM wParam, LPARAM lParam) {
    const auto s = static_cast<SOCKET>(wParam);
    const WORD event = WSAGETSELECTEVENT(lParam);
    const int error = WSAGETSELECTERROR(lParam);
    if (event == kLateFailure) {
        OnLateFailure(wParam);
        return;
    }
    if (event == kFence) {
        const auto it = fences_.find(s);
        if (it != fences_.end() && --it->second <= 0) fences_.erase(it);
        return;
    }
    if (fences_.count(s) != 0) return;  // queued before its socket was closed
    const auto it = routes_.find(s);
    if (it == routes_.end()) return;
    const Route route = it->second;  // handlers may change the map
    if (route.connection == nullptr) OnListener(s, route.server, event, error);
    else if (route.server != nullptr) OnAccepted(s, route, event, error);
    else OnClient(s, route, event, error);
}

void SocketRouter::OnListener(SOCKET s, ServerSocket* server, WORD event, int /*error*/) {
    // Nothing on the listener after it opened is the user's business, whatever the
    // system reports: the accepts are tried all the same (only they bring the next
    // notification), and a failure means a peer that is gone already, not an error.
    if (event != FD_ACCEPT) return;
    Reap(server);
    const Token listener = TokenOf(s);
    for (int taken = 0;; ++taken) {
        if (taken == kAcceptsPerNotice) {
            // More may wait: they are taken up again behind what is queued now, so a
            // storm of connections never keeps the user's input waiting.
            PostMessageA(Application::Instance().Handle(), message_, static_cast<WPARAM>(s),
                         WSAMAKESELECTREPLY(FD_ACCEPT, 0));
            return;
        }
        sockaddr_in from{};
        int length = sizeof from;
        const SOCKET accepted = accept(s, reinterpret_cast<sockaddr*>(&from), &length);
        if (accepted == INVALID_SOCKET) {
            // A peer that reset before it was accepted (a port scanner does this)
            // fails here: WSAECONNRESET on Windows, WSAENOTCONN under Wine. There
            // never was a connection.
            if (WSAGetLastError() == WSAEWOULDBLOCK) return;
            continue;
        }
        std::unique_ptr<SocketConnection> owned(new SocketConnection());
        SocketConnection* c = owned.get();
        c->socket_ = accepted;
        c->connected_ = true;
        c->remoteAddress_ = inet_ntoa(from.sin_addr);
        server->connections_.push_back(std::move(owned));
        if (Watch(accepted, server, nullptr, c, kConnectionEvents) != 0) {
            // Watch closed the socket; the peer sees its connection end.
            c->socket_ = INVALID_SOCKET;
            Remove(server, c);
            continue;
        }
        Raise(server->OnClientConnect, server, c);
        if (!Live(listener)) return;  // closed or destroyed by the handler
    }
}

void SocketRouter::OnAccepted(SOCKET s, const Route& route, WORD event, int error) {
    ServerSocket* server = route.server;
    SocketConnection* c = route.connection;
    const Token token = TokenOf(s);
    switch (event) {
    case FD_READ: {
        const int code = error != 0 ? error : Fill(*c);
        if (!c->pendingIn_.empty()) {
            Raise(server->OnClientRead, server, c);
            if (!Live(token)) return;
        }
        if (code != 0) FailAccepted(server, c, code, "recv", true);
        return;
    }
    case FD_WRITE: {
        const int code = error != 0 ? error : Flush(*c);
        if (code != 0) FailAccepted(server, c, code, "send", true);
        return;
    }
    case FD_CLOSE: {
        // What the peer wrote before it closed is read first, a read at a time; when
        // more may wait, the close is handled again behind the messages now queued,
        // so the program keeps answering through a long stream.
        Fill(*c);
        const bool more = c->pendingIn_.size() >= kReadLimit;
        if (!c->pendingIn_.empty()) {
            Raise(server->OnClientRead, server, c);
            if (!Live(token)) return;
        }
        if (more) {
            Post(s, FD_CLOSE, error);
            return;
        }
        if (error != 0) {
            FailAccepted(server, c, error, "recv", true);
            return;
        }
        Shut(*c);
        const auto alive = c->alive_;
        Raise(server->OnClientDisconnect, server, c);
        if (*alive) Remove(server, c);
        return;
    }
    default:
        return;
    }
}

void SocketRouter::FailAccepted(ServerSocket* server, SocketConnection* c, int code, const char* api, bool mayFree) {
    Shut(*c);
    const auto alive = c->alive_;
    code = RaiseError(server->OnClientError, server, c, code);
    if (*alive && mayFree) Remove(server, c);
    if (code != 0) ThrowSocketError(code, api);
}

void SocketRouter::OnClient(SOCKET s, const Route& route, WORD event, int error) {
    ClientSocket* client = route.client;
    SocketConnection* c = route.connection;
    switch (event) {
    case FD_CONNECT: {
        if (c->connected_) return;
        if (error != 0) {
            FailClient(client, error, "connect");
            return;
        }
        sockaddr_in peer{};
        int length = sizeof peer;
        if (getpeername(s, reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
            FailClient(client, WSAGetLastError(), "getpeername");
            return;
        }
        c->connected_ = true;
        c->remoteAddress_ = inet_ntoa(peer.sin_addr);
        Raise(client->OnConnect, client, c);
        return;
    }
    case FD_READ: {
        if (error != 0) FailClient(client, error, "recv");
        else ReadAsideLater(s);
        return;
    }
    case FD_WRITE: {
        const int code = error != 0 ? error : (c->connected_ ? Flush(*c) : 0);
        if (code != 0) FailClient(client, code, "send");
        return;
    }
    case FD_CLOSE: {
        if (error != 0) {
            FailClient(client, error, c->connected_ ? "recv" : "connect");
            return;
        }
        Shut(*c);
        const auto alive = c->alive_;
        Raise(client->OnDisconnect, client, c);
        if (*alive && !c->connected_) c->remoteAddress_.clear();
        return;
    }
    default:
        return;
    }
}

void SocketRouter::FailClient(ClientSocket* client, int code, const char* api) {
    SocketConnection* c = client->connection_.get();
    Shut(*c);
    const auto alive = c->alive_;
    code = RaiseError(client->OnError, client, c, code);
    // The handler may have started a new attempt, which begins with an empty address.
    if (*alive && !c->connected_) c->remoteAddress_.clear();
    if (code != 0) ThrowSocketError(code, api);
}

int SocketRouter::Fill(SocketConnection& c) {
    if (c.socket_ == INVALID_SOCKET) return 0;
    // What is left past the limit stays in the socket; the system notifies again.
    while (c.pendingIn_.size() < kReadLimit) {
        const std::size_t old = c.pendingIn_.size();
        const int want = static_cast<int>(std::min<std::size_t>(kReadChunk, kReadLimit - old));
        c.pendingIn_.resize(old + static_cast<std::size_t>(want));
        const int n = recv(c.socket_, c.pendingIn_.data() + old, want, 0);
        c.pendingIn_.resize(old + (n > 0 ? static_cast<std::size_t>(n) : 0));
        if (n > 0) continue;
        if (n == 0) return 0;  // the peer closed; its FD_CLOSE follows
        const int code = WSAGetLastError();
        return code == WSAEWOULDBLOCK ? 0 : code;
    }
    return 0;
}

int SocketRouter::ReadAsideOnce(SocketConnection& c) {
    static std::array<char, kReadChunk> sink;
    if (c.socket_ == INVALID_SOCKET) return 0;
    // Also when this leaves bytes behind: the system notifies again.
    if (recv(c.socket_, sink.data(), kReadChunk, 0) != SOCKET_ERROR) return 0;
    const int code = WSAGetLastError();
    return code == WSAEWOULDBLOCK ? 0 : code;
}

void SocketRouter::ReadAsideLater(SOCKET s) {
    const Token token = TokenOf(s);
    for (const Token& t : readAside_) {
        if (t.socket == token.socket && t.serial == token.serial) return;
    }
    readAside_.push_back(token);
    if (!readAsideTimer_) {
        readAsideTimer_ = SetTimer(Application::Instance().Handle(), kReadAsideTimer, kReadAsideIntervalMs,
                                   &SocketRouter::OnReadAsideTimer) != 0;
    }
    // Without a timer (the system is out of them) the read happens now, as the
    // socket's close would otherwise never be seen.
    if (!readAsideTimer_) ReadAsideTick();
}

void CALLBACK SocketRouter::OnReadAsideTimer(HWND, UINT, UINT_PTR, DWORD) {
    Guarded([] { Get().ReadAsideTick(); });
}

void SocketRouter::ReadAsideTick() {
    // The reads below make new notifications for what is left; those fill the list
    // anew for the next tick.
    const std::vector<Token> due = std::exchange(readAside_, {});
    for (const Token& token : due) {
        if (!Live(token)) continue;  // closed (perhaps by an error handler of this tick)
        const Route route = routes_.at(token.socket);
        const int code = ReadAsideOnce(*route.connection);
        // One socket's error box (a handler that left the code) must not stall the rest.
        if (code != 0) Guarded([&] { FailClient(route.client, code, "recv"); });
    }
    if (readAside_.empty() && readAsideTimer_) {
        KillTimer(Application::Instance().Handle(), kReadAsideTimer);
        readAsideTimer_ = false;
    }
}

// Sends what waits until the network takes no more (FD_WRITE says when it does).
int SocketRouter::Flush(SocketConnection& c) {
    while (c.outStart_ < c.pendingOut_.size()) {
        const std::size_t left = c.pendingOut_.size() - c.outStart_;
        const int chunk = static_cast<int>(std::min<std::size_t>(left, INT_MAX / 2));
        const int n = send(c.socket_, c.pendingOut_.data() + c.outStart_, chunk, 0);
        if (n == SOCKET_ERROR) {
            const int code = WSAGetLastError();
            if (code == WSAEWOULDBLOCK) break;
            return code;
        }
        c.outStart_ += static_cast<std::size_t>(n);
    }
    if (c.outStart_ == c.pendingOut_.size()) {
        c.pendingOut_.clear();
        c.outStart_ = 0;
    } else if (c.outStart_ > c.pendingOut_.size() / 2) {
        c.pendingOut_.erase(0, c.outStart_);
        c.outStart_ = 0;
    }
    return 0;
}

}  // namespace ui
