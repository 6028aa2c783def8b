/*
 * Replaces each byte below 0x20 with one blank, keeping the text's length.
 */
#include "chat/logic/received_text.h"

namespace chat {

std::string OneLineText(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    return text;
}

}  // namespace chat
