#pragma once
// The Windows side of the configuration file and the chat-log file: the system's text
// codec and whole-file helpers. Every helper that fails throws ui::IoFailure with the
// system's error ("File not found", "File access denied", "Disk full", "I/O error n").
#include <cstdint>
#include <string>

#include "app/logic/text_codec.h"

namespace app {

// UTF-8 <-> the system code page (CP_ACP). Characters the code page lacks become "?".
const TextCodec& SystemCodec();

// True when a file (not a folder) is at the path.
bool FileExists(const std::string& path);
// The file's bytes.
std::string ReadWholeFile(const std::string& path);
// Creates a new file holding the bytes. A file that is already there is left alone
// (the call fails), and a file that could not be written whole is removed again.
void CreateNewFile(const std::string& path, const std::string& bytes);
// Gives an existing file new contents, whole or not at all: the bytes are written and
// flushed to a file beside it (the path plus kSavingSuffix), which then takes the
// file's place, keeping its attributes and security where the system can. A failure
// leaves the old file as it was and nothing beside it. A missing file is not created:
// false, nothing written.
bool ReplaceFileContents(const std::string& path, const std::string& bytes);
inline constexpr const char kSavingSuffix[] = ".saving";      // the new text until it is whole
inline constexpr const char kReplacedSuffix[] = ".replaced";  // the old file while it is swapped
// A rewrite whose swap failed both ways can leave the old file only under the path plus
// kReplacedSuffix. When nothing is at the path and that file is there, it is moved back
// into place (true); throws when it cannot be. False when there was nothing to restore.
bool RestoreReplacedFile(const std::string& path);
// Creates the file when missing, adds the bytes at its end and flushes them to disk.
void AppendToFile(const std::string& path, const std::string& bytes);
// Makes the folder and any missing folders above it; an existing folder is fine.
void CreateFolders(const std::string& path);

// Tests only: writes fail with "Disk full" once this many more bytes were written, as
// on a disk that is nearly full; a negative number lifts the limit.
void SetFreeSpaceForTests(std::int64_t bytes);

}  // namespace app
