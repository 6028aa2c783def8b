#pragma once
// Looks inside the socket layer where a test must know a handle value or what is held.
#include <winsock2.h>

#include <cstddef>
#include <string>

#include "platform/socket_router.h"
#include "platform/sockets.h"

namespace ui {
struct SocketTestAccess {
    // From here on the layer gets no new socket from the system, which fails with `code`
    // as one with none left does; 0 gives it the system's sockets again.
    static void FailNewSockets(int code) {
        NoSocketCode() = code;
        SocketRouter::Get().socketCall_ = code != 0 ? &NoSocket : &::socket;
    }
    static SOCKET Handle(const SocketConnection& c) { return c.socket_; }
    static SOCKET Listener(const ServerSocket& s) { return s.listener_; }
    static std::size_t Held(const ServerSocket& s) { return s.connections_.size(); }
    // The accepted connection from this address that is up, or null.
    static SocketConnection* From(const ServerSocket& s, const std::string& address) {
        for (const auto& c : s.connections_)
            if (c->connected_ && c->remoteAddress_ == address) return c.get();
        return nullptr;
    }
    static int CountFrom(const ServerSocket& s, const std::string& address) {
        int n = 0;
        for (const auto& c : s.connections_) n += c->connected_ && c->remoteAddress_ == address;
        return n;
    }

private:
    static int& NoSocketCode() {
        static int code = 0;
        return code;
    }
    static SOCKET WSAAPI NoSocket(int, int, int) {
        WSASetLastError(NoSocketCode());
        return INVALID_SOCKET;
    }
};
}  // namespace ui
