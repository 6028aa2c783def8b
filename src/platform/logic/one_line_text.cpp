/*
 * Overwrites each byte below 0x20 with a blank, so the length and byte offsets stay the same.
 */
#include "platform/logic/one_line_text.h"

namespace ui {

std::string OneLineText(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    return text;
}

}  // namespace ui
