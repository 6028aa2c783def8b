// Once the program runs, no socket event opens an error box, whatever error code the
// system gives with it: on the listening socket, on a connection a peer opened, and on
// a chat slot's own connection. The codes are handed in as the system hands them: as
// the error half of a socket notification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/chat_fixture.h"
#include "forms/socket_access.h"
#include "platform/application.h"

namespace {

using chat_testing::ChatFixture;
using chat_testing::RawPeer;
using chat_testing::TestPort;
using ui::SocketTestAccess;

// Every error code of WinSock, and two it never gives.
std::vector<int> ErrorCodes() {
    std::vector<int> codes = {1, WSAEINTR, WSAEBADF, WSAEACCES, WSAEFAULT, WSAEINVAL, WSAEMFILE};
    for (int code = WSAEWOULDBLOCK; code <= WSAEREMOTE; ++code) codes.push_back(code);
    for (int code : {WSASYSNOTREADY, WSAVERNOTSUPPORTED, WSANOTINITIALISED, WSAEDISCON, WSAHOST_NOT_FOUND,
                     WSATRY_AGAIN, WSANO_RECOVERY, WSANO_DATA, 0xFFFF})
        codes.push_back(code);
    return codes;
}

class ChatSocketErrors : public ChatFixture {
protected:
    // The message that socket notifications come as: the one that a new connection
    // makes for the listener, which is then handled as usual.
    static UINT SocketMessage() {
        const SOCKET listener = SocketTestAccess::Listener(Form1->ServerSocket1);
        RawPeer peer("127.0.0.9");
        EXPECT_TRUE(peer.Connect(TestPort()));
        UINT found = 0;
        // Not PumpUntil: its own pumping would take the notification first.
        for (int waited = 0; found == 0 && waited < 5000; waited += 5) {
            MSG msg;
            while (found == 0 && PeekMessageA(&msg, Utility(), WM_APP, 0xBFFF, PM_REMOVE)) {
                if (msg.wParam == static_cast<WPARAM>(listener) && WSAGETSELECTEVENT(msg.lParam) == FD_ACCEPT)
                    found = msg.message;
                DispatchMessageA(&msg);
            }
            Sleep(5);
        }
        return found;
    }
    static HWND Utility() { return ui::Application::Instance().Handle(); }
    static void Notify(UINT message, SOCKET s, WORD event, int code) {
        PostMessageA(Utility(), message, static_cast<WPARAM>(s), WSAMAKESELECTREPLY(event, code));
    }
    static int From(const std::string& address) {
        return SocketTestAccess::CountFrom(Form1->ServerSocket1, address);
    }
};

TEST_F(ChatSocketErrors, NoCodeOnAcceptReadOrCloseOpensABox) {
    StartWith();
    AddFriend("Orbo", "127.0.0.1");  // this very copy: the slot's connection comes back here
    PutInSlot(0);
    ASSERT_TRUE(PumpUntil([] { return SlotUp(1); })) << Shown();
    const UINT message = SocketMessage();
    ASSERT_NE(message, 0u);
    ASSERT_TRUE(PumpUntil([] { return From("127.0.0.9") == 0; })) << Shown();
    const SOCKET listener = SocketTestAccess::Listener(Form1->ServerSocket1);

    for (int code : ErrorCodes()) {
        SCOPED_TRACE("error code " + std::to_string(code));
        testing_support::Failures().clear();

        Notify(message, listener, FD_ACCEPT, code);
        PumpFor(20);

        // A peer's connection, failing in a read and in its close. Its accept shows the
        // listener still takes peers.
        for (WORD event : {FD_READ, FD_CLOSE}) {
            RawPeer stranger("127.0.0.5");
            ASSERT_TRUE(stranger.Connect(TestPort()));
            ASSERT_TRUE(PumpUntil([] { return From("127.0.0.5") == 1; })) << Shown();
            Notify(message, SocketTestAccess::Handle(*SocketTestAccess::From(Form1->ServerSocket1, "127.0.0.5")),
                   event, code);
            ASSERT_TRUE(PumpUntil([] { return From("127.0.0.5") == 0; })) << Shown();
        }

        // The chat slot's own connection, failing alike; the next attempt comes up.
        for (WORD event : {FD_READ, FD_CLOSE}) {
            Notify(message, SocketTestAccess::Handle(*Form1->ClientSockets[1]->Socket()), event, code);
            ASSERT_TRUE(PumpUntil([] { return !SlotUp(1); })) << Shown();
            Form1->ConnectSlot(1);
            ASSERT_TRUE(PumpUntil([] { return SlotUp(1) && From("127.0.0.1") == 1; })) << Shown();
        }

        // Each failure was told as a notice, and no box came up.
        EXPECT_TRUE(Contains(LogLines(), "127.0.0.5 is offline.")) << Shown();
        EXPECT_TRUE(Contains(LogLines(), "Orbo is not responding.")) << Shown();
        EXPECT_EQ(testing_support::Failures(), std::vector<std::string>{});
        if (HasFailure()) break;  // one code's failures say enough
        // Fresh boxes for the next code: full ones only make the run slow.
        Form1->Memo1.Clear();
        Form1->Memo2.Clear();
        Form4->Rich.Clear();
        Form4->Rich2.Clear();
    }
}

// A system with no socket left for a chat slot's connection: the attempt fails like any
// other, with the red notice and no box, and the next one comes up once sockets are back.
TEST_F(ChatSocketErrors, NoSocketLeftIsAPartnerNotResponding) {
    StartWith();
    AddFriend("Orbo", "127.0.0.1");
    SocketTestAccess::FailNewSockets(WSAEMFILE);
    PutInSlot(0);
    SocketTestAccess::FailNewSockets(0);
    ASSERT_TRUE(PumpUntil([] { return Contains(LogLines(), "Orbo is not responding."); })) << Shown();
    EXPECT_FALSE(SlotUp(1));
    EXPECT_EQ(testing_support::Failures(), std::vector<std::string>{});

    Form1->ConnectSlot(1);
    ASSERT_TRUE(PumpUntil([] { return SlotUp(1); })) << Shown();
    EXPECT_EQ(testing_support::Failures(), std::vector<std::string>{});
}

}  // namespace
