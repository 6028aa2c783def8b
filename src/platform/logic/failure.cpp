/*
 * Builds Failure values with fixed messages for bad integers, system I/O errors and socket errors,
 * and adds a closing period for error boxes. TryStrToInt parses a signed 32-bit integer: decimal,
 * or hex marked by '$' or "0x", with an optional leading sign. StrToInt wraps it and throws the
 * not-an-integer failure when parsing fails.
 */
#include "platform/logic/failure.h"

#include <cstdint>

namespace ui {

Failure NotAnIntegerFailure(const std::string& text) {
    return Failure("'" + text + "' is not a valid integer value");
}

// Error codes without a case keep their number, e.g. 87 gives "I/O error 87".
Failure IoFailure(std::uint32_t systemError) {
    switch (systemError) {
    case 2:    // ERROR_FILE_NOT_FOUND
    case 3:    // ERROR_PATH_NOT_FOUND
        return Failure("File not found");
    case 5:    // ERROR_ACCESS_DENIED
    case 32:   // ERROR_SHARING_VIOLATION
        return Failure("File access denied");
    case 39:   // ERROR_HANDLE_DISK_FULL
    case 112:  // ERROR_DISK_FULL
        return Failure("Disk full");
    default:
        return Failure("I/O error " + std::to_string(systemError));
    }
}

Failure SocketFailure(const std::string& text, int code, const std::string& api) {
    return Failure("Windows socket error: " + text + " (" + std::to_string(code) + "), on API '" + api + "'");
}

std::string ErrorBoxText(const std::string& message) {
    // A period is added only after a byte above '.'. "Disk full" becomes "Disk full.", while text
    // ending in '.', '!' or ')' stays as it is.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

bool TryStrToInt(const std::string& text, std::int32_t& value) {
    std::size_t i = 0;
    bool negative = false;
    // At most one sign, placed before any hex prefix, as in "-$10".
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    unsigned base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A text that is empty or holds only a sign or prefix, such as "0x", fails.
    if (i == text.size()) return false;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        magnitude = magnitude * base + digit;
        // The check after each digit keeps the value below 2^36, so it never overflows 64 bits.
        if (magnitude > 0xFFFFFFFFull) return false;
    }
    if (base == 16) {
        // Hex texts name the 32-bit pattern: $FFFFFFFF is -1.
        std::int32_t bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        // A negative hex value takes the two's complement of the pattern: "-$1" gives -1, and
        // "-$FFFFFFFF" gives 1.
        value = negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(bits)) : bits;
        return true;
    }
    // Decimal range is asymmetric: "-2147483648" parses, while "2147483648" fails.
    if (negative ? magnitude > 0x80000000ull : magnitude > 0x7FFFFFFFull) return false;
    value = negative ? static_cast<std::int32_t>(0 - magnitude) : static_cast<std::int32_t>(magnitude);
    return true;
}

std::int32_t StrToInt(const std::string& text) {
    std::int32_t value = 0;
    if (!TryStrToInt(text, value)) throw NotAnIntegerFailure(text);
    return value;
}

}  // namespace ui
