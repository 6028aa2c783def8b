#pragma once
// A fresh program inside the test process: the six windows created hidden, the
// configuration file next to the test exe prepared (or removed) first, then the main
// window's first show. Everything is torn down after the test.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "app/project1.h"
#include "forms/failures.h"
#include "forms/pump.h"
#include "platform/paths.h"

// The lines of a text whose lines end with CR LF (the configuration file, the log buffer).
inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A configuration text as the program writes it, with some lines replaced.
inline std::string ConfigWith(std::initializer_list<std::pair<int, std::string>> replaced,
                              const std::vector<std::string>& friendLines = {}) {
    std::vector<std::string> lines = SplitLines(app::CreatedConfigText());
    for (const auto& [number, text] : replaced) lines[static_cast<size_t>(number - 1)] = text;
    for (const auto& f : friendLines) lines.push_back(f);
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

inline std::string ChatLogFolder() { return ui::ExeDir() + "chatlogs"; }

inline void RemoveChatLogs() {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((ChatLogFolder() + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            DeleteFileA((ChatLogFolder() + "\\" + found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(ChatLogFolder().c_str());
}

class AppFixture : public testing::Test {
protected:
    // Writes the configuration file's bytes before the start; std::nullopt-like empty
    // optional is expressed by not calling it (no file).
    void WriteConfig(const std::string& bytes) {
        HANDLE file = CreateFileA(ConfigPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    std::string ReadConfig() const { return ReadFileBytes(ConfigPath()); }
    static std::string ReadFileBytes(const std::string& path) {
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return {};
        std::string bytes(GetFileSize(file, nullptr), '\0');
        DWORD got = 0;
        ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
        CloseHandle(file);
        bytes.resize(got);
        return bytes;
    }
    static bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    void SetUp() override {
        DeleteFileA(ConfigPath().c_str());
        testing_support::Failures().clear();
    }
    // Creates the windows and runs the first show, as the message loop would.
    void Start() {
        CreateForms();
        Form1->Show();
        Pump();
    }
    void TearDown() override {
        DestroyForms();
        DeleteFileA(ConfigPath().c_str());
        Pump();
    }
    static void Pump() { testing_support::Pump(); }
    // Pumps messages until `done` holds or the time is up; true when it held.
    static bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000) {
        return testing_support::PumpUntil(done, timeoutMs);
    }
    // Pumps for a while, for timers and input to arrive or things that must not happen.
    static void PumpFor(DWORD ms) { testing_support::PumpFor(ms); }
};
