#pragma once
// A running program for the chat tests: a configuration file with a test's settings
// and its own chat port, helpers that click list rows and type keys as a user would,
// pump messages until sockets have spoken, and read the lines of the chat view, the
// overlay and the log buffer.
#include <gtest/gtest.h>
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "app/logic/config_file.h"
#include "chat/chat_state.h"
#include "forms/app_fixture.h"
#include "overlay/overlay_forms.h"
#include "platform/clock.h"

namespace chat_testing {

// A port of this test run's own, so runs in parallel build folders do not meet; below
// the system's range of ports for outgoing connections, which could hold it otherwise.
inline int TestPort() { return 21000 + static_cast<int>(GetCurrentProcessId() % 10000); }

// The created configuration text with setting lines (numbered from 1) replaced, the
// chat port set to the test port, and friend lines appended.
inline std::string ConfigText(std::vector<std::pair<int, std::string>> replaced,
                              const std::vector<std::string>& friendLines = {}) {
    std::vector<std::string> lines = SplitLines(app::CreatedConfigText());
    replaced.insert(replaced.begin(), {6, std::to_string(TestPort()) + " //port"});
    for (const auto& [number, text] : replaced) lines[static_cast<size_t>(number - 1)] = text;
    for (const auto& f : friendLines) lines.push_back(f);
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

inline std::vector<std::string> Rows(const ui::LineView& box) {
    std::vector<std::string> rows;
    for (int i = 0; i < box.LineCount(); ++i) rows.push_back(box.Line(i));
    return rows;
}

// The text colour of a displayed row of a line box.
inline COLORREF RowColor(const ui::LineView& box, int row) { return box.RowColor(row); }

// A raw TCP peer on loopback, bound to a local address of its choice (127.x.y.z), as
// another copy of the program would write: the bare bytes of a line.
class RawPeer {
public:
    explicit RawPeer(const std::string& fromAddress) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, fromAddress.c_str(), &local.sin_addr);
        bound_ = ::bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
    }
    ~RawPeer() { closesocket(socket_); }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool Connect(int port) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<u_short>(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        return bound_ && ::connect(socket_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    bool Send(const std::string& bytes) {
        return ::send(socket_, bytes.data(), static_cast<int>(bytes.size()), 0) == static_cast<int>(bytes.size());
    }

private:
    SOCKET socket_ = INVALID_SOCKET;
    bool bound_ = false;
};

class ChatFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        ui::SetClockForTests([] { return ui::LocalTime{2024, 5, 1, 18, 30, 5, 0}; });
    }
    void TearDown() override {
        ui::SetClockForTests(nullptr);
        AppFixture::TearDown();
        WSACleanup();
    }

    void StartWith(std::vector<std::pair<int, std::string>> settings = {},
                   const std::vector<std::string>& friendLines = {}) {
        WriteConfig(ConfigText(std::move(settings), friendLines));
        Start();
    }

    // Adds a friend through the add-friend fields and button, as a user would.
    static void AddFriend(const std::string& name, const std::string& address) {
        Form1->Edit2.SetText(name);
        Form1->Edit3.SetText(address);
        Form1->Image1Click(&Form1->Image1);
    }

    // A left press and release on a list row, or a double click on it.
    static void ClickRow(ui::ListBox& list, int row) {
        const LPARAM at = MAKELPARAM(5, row * 13 + 5);
        SendMessageA(list.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(list.Handle(), WM_LBUTTONUP, 0, at);
    }
    static void DoubleClickRow(ui::ListBox& list, int row) {
        const LPARAM at = MAKELPARAM(5, row * 13 + 5);
        ClickRow(list, row);
        SendMessageA(list.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        SendMessageA(list.Handle(), WM_LBUTTONUP, 0, at);
    }
    static void TypeKeys(ui::Control& field, const std::string& keys) {
        for (char c : keys) SendMessageA(field.Handle(), WM_CHAR, static_cast<unsigned char>(c), 0);
    }
    static void PressKey(ui::Control& field, WORD virtualKey) {
        SendMessageA(field.Handle(), WM_KEYDOWN, virtualKey, 0);
        SendMessageA(field.Handle(), WM_KEYUP, virtualKey, 0);
    }

    // Puts friend row `row` into the first free chat slot, as a double click would.
    static void PutInSlot(int row) {
        Form1->ListBox1.SetItemIndex(row);
        Form1->ListBox2.SetItemIndex(-1);
        Form1->Image2Click(&Form1->Image2);
    }

    static bool SlotUp(int k) { return Form1->ClientSockets[k] && Form1->ClientSockets[k]->Active(); }

    static void Send(const std::string& line) {
        Form1->Edit4.SetText(line);
        Form1->Image5Click();
    }

    // The chat view's rows, for the message of a failed wait.
    static std::string Shown() {
        std::string text = "chat view:";
        for (const std::string& row : Rows(Form1->Memo1)) text += "\n  " + row;
        for (const std::string& box : testing_support::Failures()) text += "\nerror box: " + box;
        return text;
    }
    static std::vector<std::string> LogLines() { return SplitLines(Form1->Memo2.Text()); }
    static bool Contains(const std::vector<std::string>& rows, const std::string& row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
    static int CountOf(const std::vector<std::string>& rows, const std::string& row) {
        return static_cast<int>(std::count(rows.begin(), rows.end(), row));
    }
};

}  // namespace chat_testing
