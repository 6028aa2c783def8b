#pragma once
// The Windows side of the configuration file and the chat-log file: the system's text
// codec and whole-file helpers. Every helper that fails throws ui::IoFailure with the
// system's error ("File not found", "File access denied", "Disk full", "I/O error n").
#include <string>

#include "app/logic/text_codec.h"

namespace app {

// UTF-8 <-> the system code page (CP_ACP). Characters the code page lacks become "?".
const TextCodec& SystemCodec();

// True when a file (not a folder) is at the path.
bool FileExists(const std::string& path);
// The file's bytes.
std::string ReadWholeFile(const std::string& path);
// Creates the file or empties an existing one, then writes the bytes.
void WriteWholeFile(const std::string& path, const std::string& bytes);
// Creates the file when missing, adds the bytes at its end and flushes them to disk.
void AppendToFile(const std::string& path, const std::string& bytes);
// Makes the folder and any missing folders above it; an existing folder is fine.
void CreateFolders(const std::string& path);

}  // namespace app
