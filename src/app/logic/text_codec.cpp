/*
 * Converts between Windows-1251 bytes and UTF-8 by table, with no system call. ToUtf8 turns each
 * byte into a code point through ByteToCodePoint and writes it with AppendUtf8. FromUtf8 hands the
 * work to DecodeUtf8, which checks the UTF-8 and maps each decoded code point back through
 * CodePointToByte. Both directions share kUpperHalf for bytes 0x80 to 0xBF and arithmetic for 0xC0
 * to 0xFF. Windows1251Codec returns one shared codec object.
 */
#include "app/logic/text_codec.h"

#include <cstdint>

namespace app {

TextCodec::~TextCodec() = default;

namespace {

// Bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order.
constexpr std::uint16_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Example: byte 0xC5 is past 0xC0, so it gives 0x0410 + 5 = U+0415.
std::uint32_t ByteToCodePoint(unsigned char b) {
    if (b < 0x80) return b;
    if (b < 0xC0) return kUpperHalf[b - 0x80];
    return 0x0410 + (b - 0xC0);
}

// Code points outside ASCII and the 0x0410 to 0x044F run are found by a linear search of the 64
// table entries, and any code point the table lacks becomes '?'.
char CodePointToByte(std::uint32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<char>(0xC0 + (cp - 0x0410));
    for (int i = 0; i < 64; ++i)
        if (kUpperHalf[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Example: U+0415 gives 0xC0 | 0x10 = 0xD0, then 0x80 | 0x15 = 0x95. Code points from
        // ByteToCodePoint are at most 0xFFFF, so three bytes always suffice.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no stray or
// missing continuation bytes (what MB_ERR_INVALID_CHARS refuses on Windows).
bool DecodeUtf8(const std::string& in, std::string& out) {
    // Output is built in a local string and moved into out only at the end, so any early false
    // return leaves out as it was.
    std::string result;
    result.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const unsigned char lead = static_cast<unsigned char>(in[i]);
        std::uint32_t cp;
        std::size_t more;
        std::uint32_t min;
        if (lead < 0x80) {
            result += static_cast<char>(lead);
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            cp = lead & 0x1F, more = 1, min = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            cp = lead & 0x0F, more = 2, min = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            cp = lead & 0x07, more = 3, min = 0x10000;
        } else {
            return false;
        }
        // The remaining count is checked as a subtraction, which cannot wrap because i < in.size()
        // here.
        if (in.size() - i - 1 < more) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const unsigned char c = static_cast<unsigned char>(in[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // The min check rejects overlong sequences such as E0 80 80, whose value 0 is below 0x800.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        result += CodePointToByte(cp);
        i += more + 1;
    }
    out = std::move(result);
    return true;
}

class Windows1251 final : public TextCodec {
public:
    std::string ToUtf8(const std::string& ansi) const override {
        std::string out;
        out.reserve(ansi.size() * 2);
        for (const char c : ansi) AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(c)));
        return out;
    }
    bool FromUtf8(const std::string& utf8, std::string& ansi) const override { return DecodeUtf8(utf8, ansi); }
};

}  // namespace

const TextCodec& Windows1251Codec() {
    // A function-local static, built on first call and returned as the same object every time.
    static const Windows1251 codec;
    return codec;
}

}  // namespace app
