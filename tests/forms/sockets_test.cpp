// The socket layer with real sockets on loopback, in-process: events arrive as
// messages of the application window, so every test pumps messages until what it waits
// for has happened (generous timeouts only). The far side is either the layer itself
// or a plain blocking socket that the test drives step by step.
#include <gtest/gtest.h>
#include <winsock2.h>
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/failures.h"
#include "forms/pump.h"
#include "forms/socket_access.h"
#include "platform/application.h"
#include "platform/logic/failure.h"
#include "platform/sockets.h"

namespace {

using ui::ClientSocket;
using ui::ServerSocket;
using ui::SocketConnection;
using ui::SocketTestAccess;

constexpr DWORD kTimeoutMs = 20000;
constexpr DWORD kSettleMs = 300;  // time given to events that must not come

using testing_support::Pump;
using testing_support::PumpFor;

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = kTimeoutMs) {
    return testing_support::PumpUntil(condition, timeoutMs);
}

// True once the socket has something to read (data or the peer's close).
bool WaitReadable(SOCKET s, DWORD timeoutMs = kTimeoutMs) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval limit{static_cast<long>(timeoutMs / 1000), static_cast<long>(timeoutMs % 1000) * 1000};
    return select(0, &set, nullptr, nullptr, &limit) == 1;
}

// A plain blocking socket of the test's own.
class Raw {
public:
    Raw() = default;
    explicit Raw(SOCKET s) : s_(s) {}
    Raw(Raw&& other) noexcept : s_(other.s_) { other.s_ = INVALID_SOCKET; }
    Raw& operator=(Raw&& other) noexcept {
        std::swap(s_, other.s_);
        return *this;
    }
    ~Raw() { Close(); }
    SOCKET Get() const { return s_; }
    void Close() {
        if (s_ != INVALID_SOCKET) closesocket(s_);
        s_ = INVALID_SOCKET;
    }
    // The orderly end of its writing, with the handle kept (so its value is not free).
    void EndWriting() { shutdown(s_, SD_SEND); }
    // Closes with a reset instead of the orderly end.
    void Reset() {
        linger hard{1, 0};
        setsockopt(s_, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&hard), sizeof hard);
        Close();
    }
    void Send(const std::string& bytes) {
        ASSERT_EQ(send(s_, bytes.data(), static_cast<int>(bytes.size()), 0), static_cast<int>(bytes.size()));
    }

    static sockaddr_in Loopback(int port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = inet_addr("127.0.0.1");
        a.sin_port = htons(static_cast<u_short>(port));
        return a;
    }
    static Raw Connect(int port) {
        Raw r(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
        const sockaddr_in a = Loopback(port);
        EXPECT_EQ(connect(r.s_, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0) << WSAGetLastError();
        return r;
    }
    static Raw Listen(int port) {
        Raw r(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
        const sockaddr_in a = Loopback(port);
        EXPECT_EQ(bind(r.s_, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0) << WSAGetLastError();
        EXPECT_EQ(listen(r.s_, SOMAXCONN), 0);
        return r;
    }
    Raw Accept() const {
        EXPECT_TRUE(WaitReadable(s_));
        return Raw(accept(s_, nullptr, nullptr));
    }

private:
    SOCKET s_ = INVALID_SOCKET;
};

bool IsSocketFailure(const std::string& text, int code, const std::string& api) {
    const std::string head = "Windows socket error: ";
    const std::string tail = " (" + std::to_string(code) + "), on API '" + api + "'";
    return text.size() > head.size() + tail.size() && text.compare(0, head.size(), head) == 0 &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool AnyFailure(int code, const std::string& api) {
    for (const auto& f : testing_support::Failures()) {
        if (IsSocketFailure(f, code, api)) return true;
    }
    return false;
}

// A send after the far end's reset fails with one of these, depending on the system.
bool IsResetCode(int code) { return code == WSAECONNRESET || code == WSAECONNABORTED || code == WSAESHUTDOWN; }

// Wine reports a peer's reset as an orderly close, and it posts FD_CLOSE only once the
// bytes before it are read. Windows reports a reset as FD_CLOSE with WSAECONNRESET and
// may report a close while bytes are still unread. To reach those paths the test takes
// the read notification that waits in the queue for the socket (the test makes one
// wait first) and posts the close notification in its place, as Windows may.
void ReportCloseInsteadOfRead(SOCKET s, int error) {
    HWND utility = ui::Application::Instance().Handle();
    MSG queued;
    ASSERT_TRUE(PeekMessageA(&queued, utility, WM_APP, 0xBFFF, PM_REMOVE));
    ASSERT_EQ(queued.wParam, static_cast<WPARAM>(s));
    ASSERT_EQ(WSAGETSELECTEVENT(queued.lParam), FD_READ);
    PostMessageA(utility, queued.message, static_cast<WPARAM>(s), WSAMAKESELECTREPLY(FD_CLOSE, error));
}

// The lowest free handle value: it climbs when handles leak.
SOCKET LowestFreeHandle() {
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    closesocket(s);
    return s;
}

// Takes the free handle values below the next one, so that the handle freed next is
// the one the next socket gets.
class HoleFiller {
public:
    HoleFiller() {
        for (auto& h : handles_) h = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    }
    ~HoleFiller() {
        for (HANDLE h : handles_) CloseHandle(h);
    }

private:
    std::array<HANDLE, 512> handles_{};
};

class SocketTest : public testing::Test {
protected:
    void SetUp() override {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        testing_support::Failures().clear();
    }
    void TearDown() override {
        Pump();
        WSACleanup();
    }
};

// A listening socket of the layer that writes down every event it raises.
class SocketServerTest : public SocketTest {
protected:
    void Listen(int port) {
        server.OnClientConnect = [this](ServerSocket*, SocketConnection* c) {
            events.push_back("connect " + c->RemoteAddress());
            last = c;
        };
        server.OnClientRead = [this](ServerSocket*, SocketConnection* c) {
            const std::string text = c->ReceiveText();
            received += text;
            events.push_back("read " + text);
        };
        server.OnClientDisconnect = [this](ServerSocket*, SocketConnection* c) {
            events.push_back("disconnect " + c->RemoteAddress());
        };
        server.OnClientError = [this](ServerSocket*, SocketConnection* c, int& code) {
            errorCode = code;
            events.push_back("error " + c->RemoteAddress());
            if (dealWithErrors) code = 0;
        };
        server.SetPort(port);
        server.Open();
        ASSERT_TRUE(server.Active());
    }
    size_t Count(const std::string& event) const {
        size_t n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }
    bool Seen(const std::string& event) const { return Count(event) > 0; }

    ServerSocket server;
    std::vector<std::string> events;
    std::string received;
    SocketConnection* last = nullptr;
    int errorCode = 0;
    bool dealWithErrors = true;
};

// ---- the listening side ----

struct PeerEndCase {
    const char* name;
    std::vector<std::string> written;  // by the peer, right before it closes
    std::vector<std::string> expected;
};

TEST_F(SocketServerTest, EventsOfAnAcceptedConnectionUpToItsEnd) {
    const PeerEndCase cases[] = {
        {"writes, then closes", {"hello"}, {"connect 127.0.0.1", "read hello", "disconnect 127.0.0.1"}},
        {"closes without a word", {}, {"connect 127.0.0.1", "disconnect 127.0.0.1"}},
        {"two writes close together, then closes", {"one ", "two"},
         {"connect 127.0.0.1", "read one two", "disconnect 127.0.0.1"}},
    };
    Listen(47101);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        {
            Raw peer = Raw::Connect(47101);
            ASSERT_TRUE(PumpUntil([&] { return Seen("connect 127.0.0.1"); }));
            for (const auto& w : c.written) peer.Send(w);
            Sleep(100);  // all of it is there before the first notification is handled
        }
        ASSERT_TRUE(PumpUntil([&] { return events.size() >= c.expected.size(); }));
        PumpFor(kSettleMs);
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(server.ConnectionCount(), 0);
        EXPECT_EQ(SocketTestAccess::Held(server), 0u);
    }
    EXPECT_TRUE(testing_support::Failures().empty());
}

struct ErrorCase {
    const char* name;
    bool dealt;  // the handler sets the code to 0
};
const ErrorCase kErrorCases[] = {{"handler deals with it", true}, {"left standing", false}};

TEST_F(SocketServerTest, CloseReportedWithBytesStillUnread) {
    struct Case {
        const char* name;
        int error;   // in the close notification
        bool dealt;  // the error handler sets the code to 0
        std::vector<std::string> expected;
        bool failure;  // an error box
    };
    const Case cases[] = {
        {"orderly close", 0, true, {"connect 127.0.0.1", "read last line", "disconnect 127.0.0.1"}, false},
        {"reset, handler deals with it", WSAECONNRESET, true,
         {"connect 127.0.0.1", "read last line", "error 127.0.0.1"}, false},
        {"reset, left standing", WSAECONNRESET, false,
         {"connect 127.0.0.1", "read last line", "error 127.0.0.1"}, true},
        // Wine's code for a peer gone before it was accepted; the box has its text too.
        {"not connected, left standing", WSAENOTCONN, false,
         {"connect 127.0.0.1", "read last line", "error 127.0.0.1"}, true},
    };
    Listen(47102);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        last = nullptr;
        errorCode = 0;
        testing_support::Failures().clear();
        dealWithErrors = c.dealt;
        Raw peer = Raw::Connect(47102);
        ASSERT_TRUE(PumpUntil([&] { return last != nullptr; }));
        PumpFor(50);
        peer.Send("last line");
        const SOCKET s = SocketTestAccess::Handle(*last);
        ASSERT_TRUE(WaitReadable(s));
        Sleep(100);
        ReportCloseInsteadOfRead(s, c.error);
        if (c.error != 0) {
            peer.Reset();
        } else {
            peer.Close();
        }
        ASSERT_TRUE(PumpUntil([&] { return events.size() >= c.expected.size(); }));
        PumpFor(kSettleMs);
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(errorCode, c.error);
        if (c.failure) {
            ASSERT_EQ(testing_support::Failures().size(), 1u);
            EXPECT_TRUE(IsSocketFailure(testing_support::Failures()[0], c.error, "recv"))
                << testing_support::Failures()[0];
        } else {
            EXPECT_TRUE(testing_support::Failures().empty());
        }
        EXPECT_EQ(server.ConnectionCount(), 0);
        EXPECT_EQ(SocketTestAccess::Held(server), 0u);
    }
}

// A peer that writes much at once is heard in reads of at most 8 KB that together are
// all it wrote, and its end comes after the last of them, also when the close is
// reported while everything is still unread.
TEST_F(SocketServerTest, LongStreamComesAsBoundedReadsBeforeTheEnd) {
    const struct {
        const char* name;
        bool closeReportedFirst;
    } cases[] = {{"read notifications", false}, {"close reported with all of it unread", true}};
    std::string stream;
    for (int i = 0; stream.size() < 40000; ++i) stream += std::to_string(i) + ' ';
    Listen(47110);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        received.clear();
        last = nullptr;
        Raw peer = Raw::Connect(47110);
        ASSERT_TRUE(PumpUntil([&] { return last != nullptr; }));
        PumpFor(50);
        const SOCKET s = SocketTestAccess::Handle(*last);
        peer.Send(stream);
        if (c.closeReportedFirst) {
            ASSERT_TRUE(WaitReadable(s));
            Sleep(100);
            ReportCloseInsteadOfRead(s, 0);
        }
        peer.Close();
        ASSERT_TRUE(PumpUntil([&] { return Seen("disconnect 127.0.0.1"); }));
        PumpFor(kSettleMs);
        EXPECT_EQ(received, stream);
        ASSERT_GE(events.size(), 2u + stream.size() / 8192);
        EXPECT_EQ(events.front(), "connect 127.0.0.1");
        EXPECT_EQ(events.back(), "disconnect 127.0.0.1");
        for (size_t i = 1; i + 1 < events.size(); ++i) {
            EXPECT_EQ(events[i].rfind("read ", 0), 0u) << i;
            EXPECT_LE(events[i].size(), 5u + 8192u) << i;
        }
        EXPECT_TRUE(testing_support::Failures().empty());
    }
}

TEST_F(SocketServerTest, FailingReadHandlerStillEndsTheConnection) {
    Listen(47103);
    server.OnClientRead = [this](ServerSocket*, SocketConnection* c) {
        events.push_back("read " + c->ReceiveText());
        throw ui::Failure("'zz' is not a valid integer value");
    };
    {
        Raw peer = Raw::Connect(47103);
        peer.Send("line");
    }
    ASSERT_TRUE(PumpUntil([&] { return Seen("disconnect 127.0.0.1"); }));
    EXPECT_EQ(events, (std::vector<std::string>{"connect 127.0.0.1", "read line", "disconnect 127.0.0.1"}));
    EXPECT_EQ(testing_support::Failures(), std::vector<std::string>{"'zz' is not a valid integer value."});
    EXPECT_EQ(SocketTestAccess::Held(server), 0u);
}

TEST_F(SocketServerTest, PortInUseFailsOnBind) {
    Listen(47104);
    ServerSocket second;
    second.SetPort(47104);
    try {
        second.Open();
        FAIL() << "a second listener on the port was allowed";
    } catch (const ui::Failure& f) {
        const std::string text = f.what();
        EXPECT_TRUE(IsSocketFailure(text, WSAEADDRINUSE, "bind")) << text;
        EXPECT_NE(text.substr(0, 23), "Windows socket error:  ") << "no system text: " << text;
        EXPECT_EQ(text.find(". ("), std::string::npos) << "the system text keeps its full stop: " << text;
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    }
    EXPECT_FALSE(second.Active());

    // The port of a listener that is not ours is refused alike.
    Raw other = Raw::Listen(47105);
    ServerSocket third;
    third.SetPort(47105);
    EXPECT_THROW(third.Open(), ui::Failure);
    EXPECT_FALSE(third.Active());
}

TEST_F(SocketServerTest, NoReadEventWhenNothingIsPending) {
    Listen(47106);
    Raw peer = Raw::Connect(47106);
    ASSERT_TRUE(PumpUntil([&] { return last != nullptr; }));
    peer.Send("abc");
    // The program takes the bytes before their notification is handled; the
    // notification then finds nothing and must stay silent.
    ASSERT_TRUE(WaitReadable(SocketTestAccess::Handle(*last)));
    Sleep(100);
    EXPECT_EQ(last->ReceiveText(), "abc");
    PumpFor(kSettleMs);
    EXPECT_EQ(events, std::vector<std::string>{"connect 127.0.0.1"});
    peer.Send("def");
    ASSERT_TRUE(PumpUntil([&] { return Seen("read def"); }));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(SocketServerTest, NoEventAfterTheListenerIsClosedOrGone) {
    Listen(47107);
    int lateEvents = 0;
    {
        auto owned = std::make_unique<ServerSocket>();
        owned->OnClientConnect = [&](ServerSocket*, SocketConnection*) { ++lateEvents; };
        owned->SetPort(47108);
        owned->Open();
        Raw peer = Raw::Connect(47108);
        ASSERT_TRUE(PumpUntil([&] { return lateEvents == 1; }));
        owned->OnClientRead = owned->OnClientDisconnect = [&](ServerSocket*, SocketConnection*) { ++lateEvents; };
        owned->OnClientError = [&](ServerSocket*, SocketConnection*, int&) { ++lateEvents; };
        peer.Send("bye");
        peer.Close();
        Raw another = Raw::Connect(47108);  // an accept waits too
        Sleep(200);                          // the notifications are queued now
        owned.reset();
    }
    Raw peer = Raw::Connect(47107);
    ASSERT_TRUE(PumpUntil([&] { return last != nullptr; }));
    peer.Send("bye");
    peer.Close();
    ASSERT_TRUE(WaitReadable(SocketTestAccess::Handle(*last)));
    Sleep(200);
    server.Close();
    PumpFor(kSettleMs);
    EXPECT_EQ(lateEvents, 1);
    EXPECT_EQ(events, std::vector<std::string>{"connect 127.0.0.1"});
    EXPECT_FALSE(server.Active());
    EXPECT_EQ(SocketTestAccess::Held(server), 0u);
}

// An accepted connection is closed while its read and close notifications still
// wait in the queue, and a new socket (here a client's) gets the same handle value
// before they come out.
TEST_F(SocketServerTest, ReusedHandleGetsNoStaleEvents) {
    Listen(47109);
    Raw first = Raw::Connect(47109);
    ASSERT_TRUE(PumpUntil([&] { return last != nullptr; }));
    SocketConnection* old = last;
    const SOCKET oldHandle = SocketTestAccess::Handle(*old);
    first.EndWriting();  // its close notification, taken for the client's, would end it
    ASSERT_TRUE(WaitReadable(oldHandle));
    Sleep(200);

    ClientSocket client;
    std::vector<std::string> clientEvents;
    client.OnConnect = [&](ClientSocket*, SocketConnection*) { clientEvents.push_back("up"); };
    client.OnDisconnect = [&](ClientSocket*, SocketConnection*) { clientEvents.push_back("down"); };
    client.OnError = [&](ClientSocket*, SocketConnection*, int& code) {
        clientEvents.push_back("error");
        code = 0;
    };
    client.SetAddress("127.0.0.1");
    client.SetPort(47109);
    bool reused = false;
    {
        HoleFiller filler;
        old->Close();
        client.Open();
        reused = SocketTestAccess::Handle(*client.Socket()) == oldHandle;
    }
    ASSERT_TRUE(PumpUntil([&] { return events.size() > 1 && !clientEvents.empty(); }));
    PumpFor(kSettleMs);
    EXPECT_EQ(events, (std::vector<std::string>{"connect 127.0.0.1", "connect 127.0.0.1"}));
    EXPECT_EQ(clientEvents, std::vector<std::string>{"up"});
    EXPECT_EQ(server.ConnectionCount(), 1);
    client.Socket()->SendText("fresh");
    ASSERT_TRUE(PumpUntil([&] { return Seen("read fresh"); }));
    EXPECT_EQ(received, "fresh");
    if (!reused) GTEST_SKIP() << "the system did not reuse the handle value";
}

TEST_F(SocketServerTest, HundredsOfShortConnectionsLeaveNothingBehind) {
    Listen(47110);
    constexpr int kPeers = 300;
    // Warm up once, so what the first connection sets up is not counted as a leak.
    Raw(Raw::Connect(47110)).Close();
    ASSERT_TRUE(PumpUntil([&] { return Count("disconnect 127.0.0.1") == 1; }));
    const SOCKET lowestFreeBefore = LowestFreeHandle();
    for (int i = 0; i < kPeers; ++i) {
        Raw peer = Raw::Connect(47110);
        if (i % 2 == 0) peer.Send("x");
        if (i % 10 == 9) Pump();
    }
    ASSERT_TRUE(PumpUntil([&] { return Count("disconnect 127.0.0.1") == kPeers + 1; }));
    PumpFor(kSettleMs);
    EXPECT_EQ(Count("connect 127.0.0.1"), static_cast<size_t>(kPeers + 1));
    EXPECT_EQ(received, std::string(kPeers / 2, 'x'));
    EXPECT_EQ(server.ConnectionCount(), 0);
    EXPECT_EQ(SocketTestAccess::Held(server), 0u);
    // Hundreds of sockets left open would have pushed it far up.
    EXPECT_LE(LowestFreeHandle(), lowestFreeBefore + 64);
    EXPECT_TRUE(testing_support::Failures().empty());
}

// A port scanner connects and resets before the program accepts: nothing of it
// reaches the program, and the listener goes on accepting.
TEST_F(SocketServerTest, PeersResetBeforeTheyAreAcceptedLeaveNoTrace) {
    Listen(47111);
    for (int i = 0; i < 100; ++i) Raw::Connect(47111).Reset();
    Sleep(200);
    PumpFor(kSettleMs);
    EXPECT_EQ(events, std::vector<std::string>{});
    EXPECT_EQ(testing_support::Failures(), std::vector<std::string>{});
    {
        Raw peer = Raw::Connect(47111);
        peer.Send("still here");
    }
    ASSERT_TRUE(PumpUntil([&] { return Seen("disconnect 127.0.0.1"); }));
    EXPECT_EQ(events,
              (std::vector<std::string>{"connect 127.0.0.1", "read still here", "disconnect 127.0.0.1"}));
    EXPECT_EQ(SocketTestAccess::Held(server), 0u);
    EXPECT_TRUE(testing_support::Failures().empty());
}

// ---- the connecting side ----

class SocketClientTest : public SocketServerTest {
protected:
    // Watched, and aimed at `address` and `port`.
    void Aim(ClientSocket& c, const std::string& address, int port) {
        Watch(c);
        c.SetAddress(address);
        c.SetPort(port);
    }
    // Opens `client` on the port `listener` listens on and waits for the connection to
    // come up; the accepted end is the test's.
    Raw OpenOn(ClientSocket& client, Raw& listener, int port) {
        Aim(client, "127.0.0.1", port);
        client.Open();
        Raw remote = listener.Accept();
        PumpUntil([&] { return client.Active(); });
        return remote;
    }
    // A case of a loop starts with no events and no failures seen; `dealt`: the error
    // handler clears the error code.
    void StartCase(bool dealt) {
        clientEvents.clear();
        testing_support::Failures().clear();
        dealWithErrors = dealt;
    }
    // The attempt failed with `code` through one error event; the failure of the system
    // call `call` was raised where the handler left the error standing.
    void ExpectAttemptFailed(const ClientSocket& client, bool dealt, int code, const char* call) {
        EXPECT_EQ(clientEvents, std::vector<std::string>{"error [] inactive"});
        EXPECT_EQ(clientError, code);
        EXPECT_FALSE(client.Connecting());
        if (dealt) {
            EXPECT_TRUE(testing_support::Failures().empty());
        } else {
            EXPECT_TRUE(AnyFailure(code, call));
        }
    }
    void Watch(ClientSocket& c) {
        c.OnConnect = [this](ClientSocket* s, SocketConnection* conn) {
            clientEvents.push_back("up " + conn->RemoteAddress() + (s->Active() ? " active" : " inactive"));
        };
        c.OnDisconnect = [this](ClientSocket* s, SocketConnection* conn) {
            clientEvents.push_back("down " + conn->RemoteAddress() + (s->Active() ? " active" : " inactive"));
        };
        c.OnError = [this](ClientSocket* s, SocketConnection* conn, int& code) {
            clientError = code;
            clientEvents.push_back("error [" + conn->RemoteAddress() + "]" + (s->Active() ? " active" : " inactive"));
            if (dealWithErrors) code = 0;
        };
    }
    std::vector<std::string> clientEvents;
    int clientError = 0;
};

TEST_F(SocketClientTest, ActiveOnlyOnceTheConnectionIsUp) {
    Listen(47121);
    ClientSocket client;
    Aim(client, "127.0.0.1", 47121);
    client.Open();
    EXPECT_FALSE(client.Active());
    EXPECT_TRUE(client.Connecting());
    client.Socket()->SendText("too early");  // not up: dropped, not kept
    ASSERT_TRUE(PumpUntil([&] { return !clientEvents.empty(); }));
    EXPECT_EQ(clientEvents, std::vector<std::string>{"up 127.0.0.1 active"});
    EXPECT_TRUE(client.Active());
    EXPECT_FALSE(client.Connecting());

    client.Open();  // up already: nothing happens
    client.Socket()->SendText("in time");
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    PumpFor(kSettleMs);
    EXPECT_EQ(received, "in time");
    EXPECT_EQ(Count("connect 127.0.0.1"), 1u);
    EXPECT_EQ(server.ConnectionCount(), 1);
}

TEST_F(SocketClientTest, RefusedAttemptRaisesOnError) {
    for (const ErrorCase& c : kErrorCases) {
        SCOPED_TRACE(c.name);
        StartCase(c.dealt);
        ClientSocket client;
        Aim(client, "127.0.0.1", 47122);  // nothing listens there
        client.Open();
        ASSERT_TRUE(PumpUntil([&] { return !clientEvents.empty(); }));
        PumpFor(kSettleMs);
        EXPECT_FALSE(client.Active());
        ExpectAttemptFailed(client, c.dealt, WSAECONNREFUSED, "connect");
    }
}

TEST_F(SocketClientTest, AddressThatIsNotDottedTextFailsLikeARefusal) {
    for (const char* address : {"", "localhost", "not an address", "1.2.3.4.5"}) {
        SCOPED_TRACE(address);
        clientEvents.clear();
        ClientSocket client;
        Aim(client, address, 47123);
        client.Open();
        EXPECT_TRUE(clientEvents.empty()) << "reported inside Open";
        ASSERT_TRUE(PumpUntil([&] { return !clientEvents.empty(); }));
        PumpFor(kSettleMs);
        EXPECT_EQ(clientEvents, std::vector<std::string>{"error [] inactive"});
        EXPECT_EQ(clientError, WSAHOST_NOT_FOUND);
        EXPECT_FALSE(client.Connecting());
    }
    EXPECT_TRUE(testing_support::Failures().empty());
}

// A system without a socket to give (all in use) fails the attempt as a refusal does:
// later, through OnError, never inside Open.
TEST_F(SocketClientTest, NoSocketLeftFailsTheAttemptThroughOnError) {
    Listen(47135);
    for (const ErrorCase& c : kErrorCases) {
        SCOPED_TRACE(c.name);
        StartCase(c.dealt);
        ClientSocket client;
        Aim(client, "127.0.0.1", 47135);
        SocketTestAccess::FailNewSockets(WSAEMFILE);
        EXPECT_NO_THROW(client.Open());
        EXPECT_NO_THROW(client.Open());  // the failing attempt serves; one event
        SocketTestAccess::FailNewSockets(0);
        EXPECT_TRUE(clientEvents.empty()) << "reported inside Open";
        EXPECT_TRUE(client.Connecting());
        ASSERT_TRUE(PumpUntil([&] { return !clientEvents.empty(); }));
        PumpFor(kSettleMs);
        ExpectAttemptFailed(client, c.dealt, WSAEMFILE, "socket");

        // With sockets again, the next attempt comes up.
        clientEvents.clear();
        client.Open();
        ASSERT_TRUE(PumpUntil([&] { return !clientEvents.empty(); }));
        EXPECT_EQ(clientEvents, std::vector<std::string>{"up 127.0.0.1 active"});
    }
}

TEST_F(SocketClientTest, NoSocketLeftAndThenClosedOrRetargetedRaisesNothing) {
    Listen(47136);
    ClientSocket closed, retargeted;
    auto destroyed = std::make_unique<ClientSocket>();
    for (ClientSocket* client : {&closed, &retargeted, destroyed.get()}) {
        Aim(*client, "127.0.0.1", 47137);  // nothing listens there
    }
    SocketTestAccess::FailNewSockets(WSAENOBUFS);
    for (ClientSocket* client : {&closed, &retargeted, destroyed.get()}) client->Open();
    SocketTestAccess::FailNewSockets(0);
    closed.Close();
    EXPECT_FALSE(closed.Connecting());
    retargeted.SetPort(47136);
    retargeted.Open();  // the failed attempt to the old target is dropped
    destroyed.reset();
    ASSERT_TRUE(PumpUntil([&] { return !clientEvents.empty(); }));
    PumpFor(kSettleMs);
    EXPECT_EQ(clientEvents, std::vector<std::string>{"up 127.0.0.1 active"});
    EXPECT_TRUE(testing_support::Failures().empty());
}

TEST_F(SocketClientTest, OpenDuringAnAttemptKeepsOneConnectionToTheCurrentTarget) {
    Listen(47124);
    ServerSocket other;
    int otherConnects = 0;
    other.OnClientConnect = [&](ServerSocket*, SocketConnection*) { ++otherConnects; };
    other.SetPort(47125);
    other.Open();

    ClientSocket client;
    Aim(client, "127.0.0.1", 47125);
    client.Open();
    client.Open();  // same target: the attempt under way serves
    ASSERT_TRUE(PumpUntil([&] { return !clientEvents.empty(); }));
    PumpFor(kSettleMs);
    EXPECT_EQ(otherConnects, 1);
    client.Close();
    ASSERT_TRUE(PumpUntil([&] { return other.ConnectionCount() == 0; }));

    clientEvents.clear();
    client.Open();
    client.SetPort(47124);  // the target changes while the attempt runs
    client.Open();
    ASSERT_TRUE(PumpUntil([&] { return !clientEvents.empty(); }));
    ASSERT_TRUE(PumpUntil([&] { return other.ConnectionCount() == 0 && server.ConnectionCount() == 1; }));
    PumpFor(kSettleMs);
    EXPECT_EQ(clientEvents, std::vector<std::string>{"up 127.0.0.1 active"});
    client.Socket()->SendText("here");
    ASSERT_TRUE(PumpUntil([&] { return received == "here"; }));
}

TEST_F(SocketClientTest, EndsOfAnEstablishedConnection) {
    struct Case {
        const char* name;
        bool reset;
        std::string expected;
    };
    Raw listener = Raw::Listen(47126);
    for (const Case& c : {Case{"peer closes", false, "down 127.0.0.1 inactive"},
                          Case{"peer resets", true, "error [127.0.0.1] inactive"}}) {
        SCOPED_TRACE(c.name);
        clientEvents.clear();
        clientError = 0;
        ClientSocket client;
        Raw remote = OpenOn(client, listener, 47126);
        ASSERT_TRUE(client.Active());
        PumpFor(50);
        remote.Send("never read by the program");  // taken off and dropped by the layer
        if (c.reset) {
            const SOCKET s = SocketTestAccess::Handle(*client.Socket());
            ASSERT_TRUE(WaitReadable(s));
            Sleep(100);
            ReportCloseInsteadOfRead(s, WSAECONNRESET);
            remote.Reset();
        } else {
            remote.Close();
        }
        ASSERT_TRUE(PumpUntil([&] { return clientEvents.size() >= 2; }));
        PumpFor(kSettleMs);
        EXPECT_EQ(clientEvents, (std::vector<std::string>{"up 127.0.0.1 active", c.expected}));
        EXPECT_EQ(clientError, c.reset ? WSAECONNRESET : 0);
        EXPECT_FALSE(client.Active());
        EXPECT_FALSE(client.Connecting());
        EXPECT_EQ(client.Socket()->RemoteAddress(), "");
    }
    EXPECT_TRUE(testing_support::Failures().empty());
}

// The peer is gone but its end has not been handled yet: the program's next send
// fails at once, and the error names the peer.
TEST_F(SocketClientTest, FailingSendRaisesOnError) {
    Raw listener = Raw::Listen(47133);
    for (const ErrorCase& c : kErrorCases) {
        SCOPED_TRACE(c.name);
        StartCase(c.dealt);
        ClientSocket client;
        Raw remote = OpenOn(client, listener, 47133);
        ASSERT_TRUE(client.Active());
        remote.Reset();
        Sleep(200);
        if (c.dealt) {
            client.Socket()->SendText("into the void");
        } else {
            try {
                client.Socket()->SendText("into the void");
                ADD_FAILURE() << "the send failure was not raised";
            } catch (const ui::Failure& f) {
                EXPECT_TRUE(IsSocketFailure(f.what(), clientError, "send")) << f.what();
            }
        }
        EXPECT_EQ(clientEvents, (std::vector<std::string>{"up 127.0.0.1 active", "error [127.0.0.1] inactive"}));
        EXPECT_TRUE(IsResetCode(clientError)) << clientError;
        EXPECT_FALSE(client.Active());
        EXPECT_EQ(client.Socket()->RemoteAddress(), "");
        client.Socket()->SendText("dropped");  // not up any more: nothing happens
        PumpFor(kSettleMs);
        EXPECT_EQ(clientEvents.size(), 2u);
    }
}

std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 4093) % 251);
    return bytes;
}

TEST_F(SocketClientTest, LargeWriteToASlowReaderArrivesWholeAndInOrder) {
    Raw listener = Raw::Listen(47127);
    ClientSocket client;
    Raw remote = OpenOn(client, listener, 47127);
    ASSERT_TRUE(client.Active());

    const std::string big = Pattern(6 * 1024 * 1024);
    // The reader takes nothing yet: if sending waited for the network, this would
    // never return.
    client.Socket()->SendText(big);
    client.Socket()->SendText("and the tail");
    const std::string expected = big + "and the tail";

    u_long nonBlocking = 1;
    ioctlsocket(remote.Get(), FIONBIO, &nonBlocking);
    std::string got;
    char chunk[16 * 1024];
    ASSERT_TRUE(PumpUntil(
        [&] {
            const int n = recv(remote.Get(), chunk, sizeof chunk, 0);
            if (n > 0) got.append(chunk, static_cast<size_t>(n));
            return got.size() >= expected.size();
        },
        60000));
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected) << "bytes out of order or changed";
    EXPECT_EQ(clientEvents, std::vector<std::string>{"up 127.0.0.1 active"});
}

// Handles every message but the timer's, for a while.
void PumpAllButTicksFor(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
               PeekMessageA(&msg, nullptr, WM_TIMER + 1, 0xFFFFFFFF, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    }
}

// What a peer writes on the connection that the program opened is never the
// program's. It is read aside only on timer ticks, which come behind the user's
// input, so a flooding peer is held back by TCP's flow control; its close still
// comes once what it wrote is read.
TEST_F(SocketClientTest, BytesOnTheConnectionAreReadAsideOnlyOnTicks) {
    Raw listener = Raw::Listen(47134);
    ClientSocket client;
    Raw remote = OpenOn(client, listener, 47134);
    ASSERT_TRUE(client.Active());
    const std::string flood(100000, '\xff');
    remote.Send(flood);
    const SOCKET s = SocketTestAccess::Handle(*client.Socket());
    ASSERT_TRUE(WaitReadable(s));
    Sleep(100);

    // Read notifications handled, no tick: nothing is read.
    PumpAllButTicksFor(kSettleMs);
    u_long pending = 0;
    ASSERT_EQ(ioctlsocket(s, FIONREAD, &pending), 0);
    EXPECT_EQ(pending, flood.size());

    remote.Close();
    ASSERT_TRUE(PumpUntil([&] { return clientEvents.size() >= 2; }));
    EXPECT_EQ(clientEvents, (std::vector<std::string>{"up 127.0.0.1 active", "down 127.0.0.1 inactive"}));
    EXPECT_TRUE(testing_support::Failures().empty());
}

TEST_F(SocketClientTest, LastWordsBeforeCloseArriveBeforeTheDisconnect) {
    Listen(47128);
    ClientSocket client;
    Aim(client, "127.0.0.1", 47128);
    client.Open();
    ASSERT_TRUE(PumpUntil([&] { return client.Active(); }));
    client.Socket()->SendText("last words");
    client.Close();
    ASSERT_TRUE(PumpUntil([&] { return Seen("disconnect 127.0.0.1"); }));
    EXPECT_EQ(events,
              (std::vector<std::string>{"connect 127.0.0.1", "read last words", "disconnect 127.0.0.1"}));
    EXPECT_EQ(clientEvents, std::vector<std::string>{"up 127.0.0.1 active"});
}

TEST_F(SocketClientTest, NoEventAfterClose) {
    Raw listener = Raw::Listen(47129);
    ClientSocket client;
    Raw remote = OpenOn(client, listener, 47129);
    ASSERT_TRUE(client.Active());
    remote.Send("data");
    remote.Reset();
    ASSERT_TRUE(WaitReadable(SocketTestAccess::Handle(*client.Socket())));
    Sleep(200);  // the read and close notifications are queued now
    client.Close();
    EXPECT_FALSE(client.Active());
    PumpFor(kSettleMs);
    EXPECT_EQ(clientEvents, std::vector<std::string>{"up 127.0.0.1 active"});

    // An attempt dropped by Close reports nothing either.
    clientEvents.clear();
    client.SetPort(47130);  // refused
    client.Open();
    client.Close();
    PumpFor(kSettleMs);
    EXPECT_TRUE(clientEvents.empty());
    EXPECT_TRUE(testing_support::Failures().empty());
}

// The closed client's handle value comes back for the next attempt while the old
// connection's close notification still waits in the queue.
TEST_F(SocketClientTest, ReusedHandleGetsNoStaleEvents) {
    Listen(47131);
    Raw listener = Raw::Listen(47132);
    ClientSocket first, second;
    Watch(second);
    first.SetAddress("127.0.0.1");
    first.SetPort(47132);
    first.Open();
    Raw remote = listener.Accept();
    ASSERT_TRUE(PumpUntil([&] { return first.Active(); }));
    const SOCKET oldHandle = SocketTestAccess::Handle(*first.Socket());
    HoleFiller filler;
    remote.EndWriting();
    ASSERT_TRUE(WaitReadable(oldHandle));
    Sleep(200);
    first.Close();

    second.SetAddress("127.0.0.1");
    second.SetPort(47131);
    second.Open();
    const bool reused = SocketTestAccess::Handle(*second.Socket()) == oldHandle;
    ASSERT_TRUE(PumpUntil([&] { return !clientEvents.empty(); }));
    PumpFor(kSettleMs);
    EXPECT_EQ(clientEvents, std::vector<std::string>{"up 127.0.0.1 active"});
    EXPECT_TRUE(second.Active());
    if (!reused) GTEST_SKIP() << "the system did not reuse the handle value";
}

}  // namespace
