#include "app/config_store.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "platform/logic/failure.h"

namespace app {

namespace {

[[noreturn]] void ThrowLastError() { throw ui::IoFailure(GetLastError()); }

class FileHandle {
public:
    explicit FileHandle(HANDLE h) : h_(h) {}
    ~FileHandle() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

HANDLE OpenOrThrow(const std::string& path, DWORD access, DWORD share, DWORD disposition) {
    HANDLE h = CreateFileA(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) ThrowLastError();
    return h;
}

std::int64_t freeSpaceForTests = -1;  // negative: no limit but the disk's

// WriteFile, except that a test may make the disk full part-way.
BOOL WriteChunk(HANDLE h, const char* data, DWORD size, DWORD* written) {
    if (freeSpaceForTests < 0) return WriteFile(h, data, size, written, nullptr);
    const DWORD fits = static_cast<DWORD>(std::min<std::int64_t>(size, freeSpaceForTests));
    if (fits > 0 && !WriteFile(h, data, fits, written, nullptr)) return FALSE;
    freeSpaceForTests -= fits;
    if (fits == size) return TRUE;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

void WriteAll(HANDLE h, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteChunk(h, bytes.data() + done, chunk, &written)) ThrowLastError();
        // A write that takes fewer bytes without an error means the disk is full.
        if (written == 0) throw ui::IoFailure(ERROR_DISK_FULL);
        done += written;
    }
}

// Converts between a code page and UTF-16; false when the input is not valid in `from`.
bool ToWide(UINT codePage, DWORD flags, const std::string& in, std::wstring& out) {
    out.clear();
    if (in.empty()) return true;
    if (in.size() > INT_MAX) return false;
    const int n = MultiByteToWideChar(codePage, flags, in.data(), static_cast<int>(in.size()), nullptr, 0);
    if (n <= 0) return false;
    out.resize(static_cast<std::size_t>(n));
    return MultiByteToWideChar(codePage, flags, in.data(), static_cast<int>(in.size()), out.data(), n) == n;
}

std::string FromWide(UINT codePage, const std::wstring& in) {
    if (in.empty()) return {};
    const int n = WideCharToMultiByte(codePage, 0, in.data(), static_cast<int>(in.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, in.data(), static_cast<int>(in.size()), out.data(), n, nullptr, nullptr);
    return out;
}

class SystemCodecImpl final : public TextCodec {
public:
    std::string ToUtf8(const std::string& ansi) const override {
        std::wstring wide;
        ToWide(CP_ACP, 0, ansi, wide);
        return FromWide(CP_UTF8, wide);
    }
    bool FromUtf8(const std::string& utf8, std::string& ansi) const override {
        std::wstring wide;
        if (!ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, wide)) return false;
        ansi = FromWide(CP_ACP, wide);
        return true;
    }
};

bool IsFolder(const std::string& path) {
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

const TextCodec& SystemCodec() {
    static const SystemCodecImpl codec;
    return codec;
}

bool FileExists(const std::string& path) {
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadWholeFile(const std::string& path) {
    FileHandle file(OpenOrThrow(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
    std::string bytes;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) ThrowLastError();
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    return bytes;
}

namespace {

// Removes a file of ours when the scope ends, unless told it is no longer ours.
class RemoveOnExit {
public:
    explicit RemoveOnExit(std::string path) : path_(std::move(path)) {}
    ~RemoveOnExit() {
        if (!path_.empty()) DeleteFileA(path_.c_str());
    }
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;
    void Keep() { path_.clear(); }

private:
    std::string path_;
};

void WriteAndFlush(HANDLE h, const std::string& bytes) {
    WriteAll(h, bytes);
    if (!FlushFileBuffers(h)) ThrowLastError();
}

}  // namespace

void CreateNewFile(const std::string& path, const std::string& bytes) {
    HANDLE h = OpenOrThrow(path, GENERIC_WRITE, 0, CREATE_NEW);
    RemoveOnExit partial(path);
    {
        FileHandle file(h);
        WriteAndFlush(file.get(), bytes);
    }
    partial.Keep();
}

bool ReplaceFileContents(const std::string& path, const std::string& bytes) {
    if (!FileExists(path)) return false;
    const std::string saving = path + kSavingSuffix;
    const std::string replaced = path + kReplacedSuffix;
    // A file of this name is ours, left by a run that ended mid-way: it is written over.
    RemoveOnExit leftover(saving);
    {
        FileHandle file(OpenOrThrow(saving, GENERIC_WRITE, 0, CREATE_ALWAYS));
        WriteAndFlush(file.get(), bytes);
    }
    // The old file is moved aside under a name of ours rather than a name the system
    // makes up, which some systems leave behind.
    if (ReplaceFileA(path.c_str(), saving.c_str(), replaced.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr)) {
        DeleteFileA(replaced.c_str());
        return true;
    }
    DWORD error = GetLastError();
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        // The old file is already aside and the new text, whole, still under its own
        // name: move it into place, or put the old file back.
        if (MoveFileExA(saving.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            DeleteFileA(replaced.c_str());
            return true;
        }
        error = GetLastError();
        MoveFileExA(replaced.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
    }
    // Otherwise the old file kept its name and content. Our copy aside goes; when the
    // old file is somehow not in its place, that copy is what is left of it.
    const bool inPlace = FileExists(path);
    if (inPlace) DeleteFileA(replaced.c_str());
    // Deleted meanwhile: the writer does not create the file.
    if (!inPlace && error == ERROR_FILE_NOT_FOUND) return false;
    throw ui::IoFailure(error);
}

bool RestoreReplacedFile(const std::string& path) {
    const std::string replaced = path + kReplacedSuffix;
    if (FileExists(path) || !FileExists(replaced)) return false;
    if (!MoveFileExA(replaced.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) ThrowLastError();
    return true;
}

void AppendToFile(const std::string& path, const std::string& bytes) {
    FileHandle file(OpenOrThrow(path, GENERIC_WRITE, 0, OPEN_ALWAYS));
    if (SetFilePointer(file.get(), 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
        ThrowLastError();
    WriteAll(file.get(), bytes);
    if (!FlushFileBuffers(file.get())) ThrowLastError();
}

void CreateFolders(const std::string& path) {
    std::string folder = path;
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    if (folder.empty() || IsFolder(folder)) return;
    // Parents first; the walk stops at a drive ("C:") or a share root, which exist or not
    // as they are.
    const std::size_t slash = folder.find_last_of("\\/");
    if (slash != std::string::npos && slash > 0) {
        const std::string parent = folder.substr(0, slash);
        if (!(parent.size() == 2 && parent[1] == ':')) CreateFolders(parent);
    }
    if (CreateDirectoryA(folder.c_str(), nullptr)) return;
    const DWORD error = GetLastError();
    // Made by someone else meanwhile: fine. A file of that name is not.
    if (error == ERROR_ALREADY_EXISTS && IsFolder(folder)) return;
    throw ui::IoFailure(error);
}

void SetFreeSpaceForTests(std::int64_t bytes) { freeSpaceForTests = bytes; }

}  // namespace app
