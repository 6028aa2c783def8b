/*
 * Formats a LocalTime with snprintf into the bracketed stamps, each field zero-padded to two
 * digits and the year to four.
 */
#include "platform/logic/local_time.h"

#include <cstdio>

namespace ui {

std::string TimeStamp(const LocalTime& t) {
    char text[48];
    std::snprintf(text, sizeof text, "[%02d:%02d:%02d]", t.hour, t.minute, t.second);
    return text;
}

std::string LogStamp(const LocalTime& t) {
    char text[96];
    std::snprintf(text, sizeof text, "[%04d.%02d.%02d %02d:%02d:%02d]", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

}  // namespace ui
