#pragma once
// Non-blocking TCP over WinSock, on the user-interface thread: sockets report
// connect, read, close and error through WSAAsyncSelect as messages of the
// hidden application window, and the wrappers turn them into events.
//
// Contracts the program relies on:
// - Every event runs on the UI thread, guarded like any other handler.
// - An error event carries an in-out error code; a handler that sets it to 0 has
//   dealt with the error. Otherwise the layer raises a Failure with the text
//   "Windows socket error: <system text> (<code>), on API '<call>'" (error box).
// - A listener, once open, raises nothing: a peer that is gone before it could be
//   accepted (a reset, whatever code the system gives for it) leaves no event.
// - A read event is raised only when bytes are pending; ReceiveText returns them as
//   one string, at most 8 KB (more makes further read events). Bytes that arrive
//   just before a close are delivered (read events) before the disconnect event.
// - What arrives on a ClientSocket's connection is never handed to the program. It is
//   read aside behind the user's input, a bounded amount per socket and timer tick,
//   so a peer that floods it is slowed by TCP's flow control; its close is still
//   reported.
// - SendText takes the whole string: what the network cannot take at once waits in
//   the connection's buffer and goes out later, in order.
// - Once a connection is closed (by us or the peer) or its owner destroyed, no late
//   event of it reaches the program; a reused socket handle is never taken for it.
#include <winsock2.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// One TCP connection: an accepted one of a ServerSocket, or the one of a ClientSocket.
class SocketConnection {
public:
    SocketConnection(const SocketConnection&) = delete;
    SocketConnection& operator=(const SocketConnection&) = delete;
    ~SocketConnection();

    // The peer's dotted IPv4 address; empty while the connection is not up. During
    // the disconnect or error event of a connection that was up it still names the
    // peer; for an attempt that never came up it is empty.
    std::string RemoteAddress() const;
    bool Connected() const { return connected_; }
    // Does nothing while the connection is not up. A send that fails raises the
    // owner's error event at once (and the connection is closed).
    void SendText(const std::string& bytes);
    // What is pending on the connection (at most 8 KB), also what was read ahead at a
    // close.
    std::string ReceiveText();
    // Closes the socket at once; bytes still waiting to go out are dropped, and no
    // event of the connection follows.
    void Close();

private:
    friend class ServerSocket;
    friend class ClientSocket;
    friend class SocketRouter;
    friend struct SocketTestAccess;
    SocketConnection() = default;

    SOCKET socket_ = INVALID_SOCKET;
    bool connected_ = false;
    std::string remoteAddress_;
    std::string pendingOut_;          // bytes not yet taken by the network, from outStart_ on
    std::size_t outStart_ = 0;
    std::string pendingIn_;           // bytes read early (at close) not yet handed to the program
    // False once the object is gone: the layer checks it after running a handler,
    // which may have closed or destroyed what raised the event.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class ServerSocket {
public:
    using ConnectionEvent = std::function<void(ServerSocket* sender, SocketConnection* socket)>;
    using ErrorEvent = std::function<void(ServerSocket* sender, SocketConnection* socket, int& errorCode)>;

    ServerSocket() = default;
    ServerSocket(const ServerSocket&) = delete;
    ServerSocket& operator=(const ServerSocket&) = delete;
    ~ServerSocket();

    void SetPort(int port) { port_ = port; }
    int Port() const { return port_; }
    // Listens on all addresses at Port(); fails with the socket error of the call that
    // failed ("bind" for a port in use). No address reuse: a used port is refused.
    void Open();
    // Closes the listener and every accepted connection; no event of them follows.
    void Close();
    bool Active() const { return listener_ != INVALID_SOCKET; }
    // Accepted connections that are still up.
    int ConnectionCount() const;

    ConnectionEvent OnClientConnect, OnClientDisconnect, OnClientRead;
    ErrorEvent OnClientError;

private:
    friend class SocketRouter;
    friend struct SocketTestAccess;
    SOCKET listener_ = INVALID_SOCKET;
    int port_ = 0;
    std::vector<std::unique_ptr<SocketConnection>> connections_;
};

class ClientSocket {
public:
    using NotifyEvent = std::function<void(ClientSocket* sender, SocketConnection* socket)>;
    using ErrorEvent = std::function<void(ClientSocket* sender, SocketConnection* socket, int& errorCode)>;

    ClientSocket();
    ClientSocket(const ClientSocket&) = delete;
    ClientSocket& operator=(const ClientSocket&) = delete;
    ~ClientSocket();

    void SetAddress(const std::string& address) { address_ = address; }
    const std::string& Address() const { return address_; }
    void SetPort(int port) { port_ = port; }
    int Port() const { return port_; }
    // True only while the connection is up, not during an attempt.
    bool Active() const { return connection_->Connected(); }
    bool Connecting() const;
    // Starts one non-blocking attempt to Address():Port() and returns at once; the
    // outcome is OnConnect or OnError, later. While connected it does nothing; while an
    // attempt to the same address and port is under way that attempt serves; an attempt
    // to another address or port is dropped (no event) and a new one starts. An address
    // that is not dotted IPv4 text is not looked up: it fails through OnError (later,
    // as a refused attempt does) with an empty remote address; so does an attempt for
    // which the system gives no socket (none left), with the error of the call that
    // failed ("socket"). Open itself never fails.
    void Open();
    // Closes the connection or drops the attempt; no event of it follows.
    void Close();
    SocketConnection* Socket() { return connection_.get(); }

    NotifyEvent OnConnect, OnDisconnect;
    ErrorEvent OnError;

private:
    friend class SocketRouter;
    std::string address_;
    int port_ = 0;
    std::string attemptAddress_;  // where the socket of connection_ connects to
    int attemptPort_ = 0;
    WPARAM lateFailure_ = 0;      // an attempt without a socket whose failure is queued
    std::unique_ptr<SocketConnection> connection_;
};

}  // namespace ui
