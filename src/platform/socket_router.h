#pragma once
// Inside the socket layer (sockets.h is its face): routes the WinSock notifications of
// every open socket to the object that owns it, and does the reading and writing that the
// public wrappers ask for. Not for the program: it works through sockets.h.
//
// Stale notifications: after a socket is closed the handle value may come back for a new
// socket while notifications of the old one still wait in the queue. Every close therefore
// posts a fence for the value behind them; until the fence comes out of the (first in,
// first out) queue, notifications for that value are the old socket's and are dropped.
#include <winsock2.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sockets.h"

namespace ui {

// Fails with "Windows socket error: <system text> (<code>), on API '<api>'".
[[noreturn]] void ThrowSocketError(int code, const char* api);

class SocketRouter {
public:
    static constexpr long kConnectionEvents = FD_READ | FD_WRITE | FD_CLOSE;
    static constexpr long kClientEvents = FD_CONNECT | kConnectionEvents;

    // The one router; WinSock is started on the first call.
    static SocketRouter& Get();

    // Tokens name one registration of a handle value, so a later socket of the same
    // value is never taken for it.
    struct Token {
        SOCKET socket = INVALID_SOCKET;
        std::uint64_t serial = 0;
    };

    // A new TCP socket; INVALID_SOCKET when the system gives none (none left, say), with
    // the error code and the call that failed.
    SOCKET NewSocket(int& code, const char*& api);
    // Registers the socket and asks for its notifications: 0, or the error code of
    // WSAAsyncSelect, and then the socket is closed.
    int Watch(SOCKET s, ServerSocket* server, ClientSocket* client, SocketConnection* connection, long events);
    // Stops the notifications, closes the socket and fences off what is still queued.
    void Discard(SOCKET s);
    // Hands an outcome to the socket through the queue, as the system would.
    void Post(SOCKET s, WORD event, int error);
    // A client's attempt that failed before it had a socket: its error event comes through
    // the queue, as a refused attempt's does, unless the client is closed or opened anew
    // first (DropLateFailure).
    void FailLater(ClientSocket* client, int code, const char* api);
    void DropLateFailure(ClientSocket* client);

    Token TokenOf(SOCKET s) const;
    bool Live(const Token& token) const;

    // The socket of the connection is closed and the connection marked down; its
    // address stays for the event that reports the end.
    void Shut(SocketConnection& c);
    // A send that the program called failed. The connection is closed before the
    // owner's error event runs; an accepted one stays allocated (the program is inside
    // a call on it) until the server's next accept frees it.
    void Failed(SocketConnection& c, int code, const char* api, bool mayFree);

    // Reads what is pending into the connection, up to the read limit: 0 or an error code.
    static int Fill(SocketConnection& c);
    // Sends what waits until the network takes no more: 0 or an error code.
    static int Flush(SocketConnection& c);

private:
    friend struct SocketTestAccess;

    struct Route {
        ServerSocket* server = nullptr;          // a listener or an accepted connection
        ClientSocket* client = nullptr;          // a client's connection
        SocketConnection* connection = nullptr;  // null for a listener
        std::uint64_t serial = 0;
    };
    struct LateFailure {
        ClientSocket* client = nullptr;
        int code = 0;
        const char* api = "";
    };

    SocketRouter() = default;
    void Start();
    void OnMessage(WPARAM wParam, LPARAM lParam);
    void OnListener(SOCKET s, ServerSocket* server, WORD event, int error);
    void OnAccepted(SOCKET s, const Route& route, WORD event, int error);
    void OnClient(SOCKET s, const Route& route, WORD event, int error);
    void OnLateFailure(WPARAM id);
    void FailAccepted(ServerSocket* server, SocketConnection* c, int code, const char* api, bool mayFree);
    void FailClient(ClientSocket* client, int code, const char* api);
    void ReadAsideLater(SOCKET s);
    void ReadAsideTick();
    static void CALLBACK OnReadAsideTimer(HWND, UINT, UINT_PTR, DWORD);
    static int ReadAsideOnce(SocketConnection& c);
    static void Remove(ServerSocket* server, SocketConnection* c);
    // Frees accepted connections that the program closed itself.
    static void Reap(ServerSocket* server);

    int startError_ = -1;  // WSAStartup's result; -1 before it was called
    UINT message_ = 0;
    std::uint64_t serial_ = 0;
    // The call that makes sockets; tests make it fail as a system with none left does.
    SOCKET(WSAAPI* socketCall_)(int, int, int) = &::socket;
    std::unordered_map<SOCKET, Route> routes_;
    std::unordered_map<SOCKET, int> fences_;  // fences still queued per handle value
    std::unordered_map<WPARAM, LateFailure> lateFailures_;
    std::vector<Token> readAside_;            // client sockets with bytes to read aside
    bool readAsideTimer_ = false;
};

}  // namespace ui
