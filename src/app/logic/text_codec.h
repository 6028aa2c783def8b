#pragma once
// Conversion between the program's 8-bit text (the system code page) and UTF-8, the
// encoding of the user-name and friend lines of the configuration file and of the
// chat-log file. The Windows side provides the codec of the running system; the
// Windows-1251 table codec below needs no system and serves the tests.
#include <string>

namespace app {

class TextCodec {
public:
    virtual ~TextCodec();
    // 8-bit text to UTF-8.
    virtual std::string ToUtf8(const std::string& ansi) const = 0;
    // UTF-8 to 8-bit text; characters the code page lacks become "?". False (and
    // ansi untouched) when the bytes are not valid UTF-8.
    virtual bool FromUtf8(const std::string& utf8, std::string& ansi) const = 0;
};

// Windows-1251 (Cyrillic) by table, the way Windows converts it: the one unassigned
// byte 0x98 maps to U+0098, so every byte survives a round trip.
const TextCodec& Windows1251Codec();

}  // namespace app
