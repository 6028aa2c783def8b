#pragma once
// The one failure type of the program. A handler that cannot go on throws it; the UI
// layer catches it where it dispatched the event and shows the error box. The texts
// below are the program's own messages, kept here so every module words them alike.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace ui {

class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

// "'abc' is not a valid integer value"
Failure NotAnIntegerFailure(const std::string& text);
// "File not found", "File access denied", "Disk full", otherwise "I/O error <code>";
// the code is a Windows system error number.
Failure IoFailure(std::uint32_t systemError);
// "Windows socket error: <text> (<code>), on API '<api>'"
Failure SocketFailure(const std::string& text, int code, const std::string& api);

// The text as the error box shows it: a full stop is added when the last character
// sorts after ".".
std::string ErrorBoxText(const std::string& message);

// Text to a 32-bit signed integer: optional "+" or "-", then decimal digits, or hex
// digits after "$", "0x" or "0X". Anything else, an empty text or a value outside the
// 32-bit range fails with NotAnIntegerFailure.
std::int32_t StrToInt(const std::string& text);
// The same without throwing: false when the text is not a number.
bool TryStrToInt(const std::string& text, std::int32_t& value);

}  // namespace ui
