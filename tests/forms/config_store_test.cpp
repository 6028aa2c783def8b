// The Windows side of the configuration and chat-log files: the system codec and the
// whole-file helpers, in a scratch folder under the temp folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/config_store.h"
#include "app/logic/text_codec.h"
#include "platform/logic/failure.h"

namespace {

// The failure text a call throws, or "" when it does not throw.
template <typename F>
std::string FailureOf(F&& call) {
    try {
        call();
    } catch (const ui::Failure& f) {
        return f.what();
    }
    return "";
}

// Each malformed input must make FromUtf8 return false and leave the output as it was, so a caller
// keeps its earlier text when a conversion is refused.
TEST(SystemCodec, RefusesInvalidUtf8) {
    const auto& codec = app::SystemCodec();
    const char* invalid[] = {"\xFF", "ab\xC3", "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xD0\x41"};
    for (const char* bad : invalid) {
        // The output starts with a marker, so any partial write made before the refusal would show
        // in the check below.
        std::string ansi = "untouched";
        EXPECT_FALSE(codec.FromUtf8(bad, ansi)) << bad;
        EXPECT_EQ(ansi, "untouched");
    }
    std::string ansi = "x";
    // Empty input is valid: it must succeed and overwrite "x" with empty text, which shows that
    // the output is replaced on success.
    ASSERT_TRUE(codec.FromUtf8("", ansi));
    EXPECT_EQ(ansi, "");
    EXPECT_EQ(codec.ToUtf8(""), "");
}

TEST(SystemCodec, AsciiPassesAndMissingCharactersBecomeQuestionMarks) {
    const auto& codec = app::SystemCodec();
    std::string ascii;
    // Bytes 1 to 127 cover all ASCII except NUL, which is appended separately below.
    for (int b = 1; b < 128; ++b) ascii += static_cast<char>(b);
    ascii += '\0';  // a NUL inside the text is kept, not taken as its end
    ascii += "end";
    // Both directions must return the same bytes, including the embedded NUL and the three bytes
    // after it.
    EXPECT_EQ(codec.ToUtf8(ascii), ascii);
    std::string back;
    ASSERT_TRUE(codec.FromUtf8(ascii, back));
    EXPECT_EQ(back, ascii);
    // U+4E2D (a CJK letter) is in no single-byte code page.
    ASSERT_TRUE(codec.FromUtf8("a\xE4\xB8\xADz", back));
    // FromUtf8 still returns true here, so a lost letter becomes one question mark rather than a
    // refusal.
    EXPECT_EQ(back, "a?z");
}

TEST(SystemCodec, LettersOfTheCodePage) {
    const auto& codec = app::SystemCodec();
    // The expected letters depend on the system ANSI code page; only 1251 and 1252 have
    // expectations here.
    const UINT acp = GetACP();
    if (acp == 1251) {
        // The running system agrees with the table codec byte for byte.
        for (int b = 0; b < 256; ++b) {
            const std::string one(1, static_cast<char>(b));
            EXPECT_EQ(codec.ToUtf8(one), app::Windows1251Codec().ToUtf8(one)) << b;
        }
        EXPECT_EQ(codec.ToUtf8("\xC2\xE0\xF1\xFF"), "\xD0\x92\xD0\xB0\xD1\x81\xD1\x8F");
    } else if (acp == 1252) {
        EXPECT_EQ(codec.ToUtf8("caf\xE9"), "caf\xC3\xA9");
        EXPECT_EQ(codec.ToUtf8("\x80"), "\xE2\x82\xAC");
        std::string back;
        ASSERT_TRUE(codec.FromUtf8("\xD0\x92", back));  // a Cyrillic letter is not in 1252
        EXPECT_EQ(back, "?");
    } else {
        // GTEST_SKIP returns from the test, so the round-trip loop below runs only under code page
        // 1251 or 1252.
        GTEST_SKIP() << "no letter table for code page " << acp;
    }
    // Letters of the upper half survive a round trip (the user's own names do).
    for (int b = 0xC0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        std::string back;
        // Each byte from 0xC0 to 0xFF must come back unchanged after going to UTF-8 and back; the
        // ASSERT stops at the first byte that is refused.
        ASSERT_TRUE(codec.FromUtf8(codec.ToUtf8(one), back));
        EXPECT_EQ(back, one) << b;
    }
}

// Each test gets a fresh folder under the temp path, named from the process id and tick count so
// repeated runs do not share one, and TearDown removes the whole tree.
class ConfigStore : public testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
        dir_ = std::string(temp) + "palaverix_store_" + std::to_string(GetCurrentProcessId()) + "_" +
               std::to_string(GetTickCount()) + "\\";
        // CreateDirectoryA fails if the folder already exists, so a name clash aborts the test
        // instead of reusing files left by an earlier run.
        ASSERT_TRUE(CreateDirectoryA(dir_.c_str(), nullptr));
    }
    void TearDown() override { RemoveTree(dir_); }

    // Removes depth first, deleting files and recursing into subfolders before removing the folder
    // itself, because RemoveDirectoryA needs an empty folder. The path must end in a backslash,
    // and failures are ignored.
    static void RemoveTree(const std::string& folder) {
        WIN32_FIND_DATAA fd;
        HANDLE find = FindFirstFileA((folder + "*").c_str(), &fd);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = fd.cFileName;
                // The search returns "." and "..", and following them would recurse into the
                // folder itself or its parent.
                if (name == "." || name == "..") continue;
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(folder + name + "\\");
                else DeleteFileA((folder + name).c_str());
            } while (FindNextFileA(find, &fd));
            FindClose(find);
        }
        RemoveDirectoryA(folder.c_str());
    }
    // The names in the scratch folder, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        WIN32_FIND_DATAA fd;
        HANDLE find = FindFirstFileA((dir_ + "*").c_str(), &fd);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = fd.cFileName;
                if (name != "." && name != "..") names.push_back(name);
            } while (FindNextFileA(find, &fd));
            FindClose(find);
        }
        // Sorted so that comparisons do not depend on the order FindNextFileA returns.
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool IsFolder(const std::string& path) {
        const DWORD a = GetFileAttributesA(path.c_str());
        // INVALID_FILE_ATTRIBUTES has every bit set, including the directory bit, so it must be
        // ruled out before the bit test.
        return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
    }

    std::string dir_;
};

TEST_F(ConfigStore, CreateThenReplaceWholeContents) {
    const std::string path = dir_ + "palaverixconfig.ini";
    EXPECT_FALSE(app::FileExists(path));
    // The writer never creates the file.
    EXPECT_FALSE(app::ReplaceFileContents(path, "settings"));
    EXPECT_FALSE(app::FileExists(path));

    // The length of 17 is given explicitly, so the string keeps its embedded NUL and the bytes
    // after it.
    const std::string bytes = std::string("line 1\r\n\xC0\xFF\0tail\r\n", 17);
    app::CreateNewFile(path, bytes);
    EXPECT_TRUE(app::FileExists(path));
    EXPECT_EQ(app::ReadWholeFile(path), bytes);
    // Creating never empties a file that is there.
    EXPECT_EQ(FailureOf([&] { app::CreateNewFile(path, "x"); }), "I/O error 80");
    EXPECT_EQ(app::ReadWholeFile(path), bytes);

    std::string big(200000, 'x');  // bigger than one read
    // Every 997th byte gets a varying value, so a block written twice or out of place would not
    // compare equal.
    for (std::size_t i = 0; i < big.size(); i += 997) big[i] = static_cast<char>(i);
    // The replacements run short, empty, large, then back to the binary bytes, so the file must
    // both shrink and grow; after each one, only the target file may remain.
    for (const std::string& contents : {std::string("short"), std::string(), big, bytes}) {
        EXPECT_TRUE(app::ReplaceFileContents(path, contents));
        EXPECT_EQ(app::ReadWholeFile(path), contents);
        EXPECT_EQ(Files(), std::vector<std::string>{"palaverixconfig.ini"});
    }
}

TEST_F(ConfigStore, ReplaceWritesOverWhatAnEarlierRunLeftBeside) {
    // A run that ended mid-way (power cut) left its new text and the old file beside.
    const std::string path = dir_ + "palaverixconfig.ini";
    app::CreateNewFile(path, "old");
    // These create the leftover files beside the target under both suffixes; the replace must
    // write over or remove both and leave only the target.
    app::CreateNewFile(path + app::kSavingSuffix, "half of a new te");
    app::CreateNewFile(path + app::kReplacedSuffix, "older");
    EXPECT_TRUE(app::ReplaceFileContents(path, "new"));
    EXPECT_EQ(app::ReadWholeFile(path), "new");
    EXPECT_EQ(Files(), std::vector<std::string>{"palaverixconfig.ini"});
}

TEST_F(ConfigStore, FailedWritesLeaveTheOldFileWholeAndNothingBeside) {
    const std::string path = dir_ + "palaverixconfig.ini";
    const std::string old = "old settings\r\nand friends\r\n";
    app::CreateNewFile(path, old);
    const std::string text(10000, 'n');
    // freeSpace -1 means no limit, the same value used to reset after each case; the text is 10000
    // bytes, so 9999 is one byte short.
    struct Case {
        const char* what;
        std::int64_t freeSpace;
        DWORD attributes;
        bool held;
        const char* failure;
    } cases[] = {
        {"disk full at once", 0, FILE_ATTRIBUTE_NORMAL, false, "Disk full"},
        {"disk full part-way", 4096, FILE_ATTRIBUTE_NORMAL, false, "Disk full"},
        {"one byte short", 9999, FILE_ATTRIBUTE_NORMAL, false, "Disk full"},
        {"held without sharing", -1, FILE_ATTRIBUTE_NORMAL, true, "File access denied"},
        {"read-only file", -1, FILE_ATTRIBUTE_READONLY, false, "File access denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), c.attributes));
        HANDLE held = c.held ? CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                             : INVALID_HANDLE_VALUE;
        // The injected free space is reset to -1 right after the call, so the limit cannot carry
        // into later cases.
        app::SetFreeSpaceForTests(c.freeSpace);
        EXPECT_EQ(FailureOf([&] { app::ReplaceFileContents(path, text); }), c.failure);
        app::SetFreeSpaceForTests(-1);
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        // Attributes are restored first, so the read below and the next case start from a writable
        // file.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        // Whatever the failure was, the old contents stay whole and no helper file is left beside
        // them.
        EXPECT_EQ(app::ReadWholeFile(path), old);
        EXPECT_EQ(Files(), std::vector<std::string>{"palaverixconfig.ini"});
    }

    // A file that cannot be made whole is not made at all.
    app::SetFreeSpaceForTests(100);
    // With 100 bytes free for a 10000-byte text, creation must fail without leaving a partial
    // file.
    EXPECT_EQ(FailureOf([&] { app::CreateNewFile(dir_ + "new.ini", text); }), "Disk full");
    app::SetFreeSpaceForTests(-1);
    EXPECT_FALSE(app::FileExists(dir_ + "new.ini"));
}

TEST_F(ConfigStore, AppendCreatesThenAppends) {
    const std::string path = dir_ + "20240131_235959.log";
    // The first call creates the file and the second adds to its end; the contents show both texts
    // in call order.
    app::AppendToFile(path, "first run\r\n\r\n");
    app::AppendToFile(path, "second run\r\n\r\n");
    EXPECT_EQ(app::ReadWholeFile(path), "first run\r\n\r\nsecond run\r\n\r\n");
}

TEST_F(ConfigStore, CreateFoldersMakesMissingParents) {
    const std::string nested = dir_ + "a\\b\\chatlogs";
    app::CreateFolders(nested);
    EXPECT_TRUE(IsFolder(nested));
    app::CreateFolders(nested);  // existing: nothing to do
    // A trailing backslash is accepted and still makes folder c.
    app::CreateFolders(dir_ + "a\\b\\c\\");
    EXPECT_TRUE(IsFolder(dir_ + "a\\b\\c"));
    app::AppendToFile(nested + "\\x.log", "x");
    EXPECT_EQ(app::ReadWholeFile(nested + "\\x.log"), "x");
}

TEST_F(ConfigStore, FailuresNameTheirCause) {
    EXPECT_EQ(FailureOf([&] { app::ReadWholeFile(dir_ + "missing.ini"); }), "File not found");
    EXPECT_EQ(FailureOf([&] { app::CreateNewFile(dir_ + "no\\such\\folder.ini", "x"); }), "File not found");
    // A folder counts as no file for FileExists, and ReplaceFileContents returns false for it
    // instead of throwing.
    EXPECT_FALSE(app::FileExists(dir_));  // a folder is not a file
    EXPECT_FALSE(app::ReplaceFileContents(dir_, "x"));

    // A file stands where a folder should be made.
    app::CreateNewFile(dir_ + "chatlogs", "in the way");
    // A plain file with the folder's name makes CreateFolders throw, both for that name and for a
    // path below it.
    EXPECT_EQ(FailureOf([&] { app::CreateFolders(dir_ + "chatlogs"); }), "I/O error 183");
    EXPECT_EQ(FailureOf([&] { app::CreateFolders(dir_ + "chatlogs\\deeper"); }), "I/O error 183");

    // Someone else holds the file open without sharing it.
    const std::string locked = dir_ + "locked.log";
    // Share mode 0, so any other open of this file fails while h stays open.
    HANDLE h = CreateFileA(locked.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(FailureOf([&] { app::AppendToFile(locked, "x"); }), "File access denied");
    EXPECT_EQ(FailureOf([&] { app::ReadWholeFile(locked); }), "File access denied");
    // Closed so that TearDown can delete the scratch folder.
    CloseHandle(h);
}

}  // namespace
