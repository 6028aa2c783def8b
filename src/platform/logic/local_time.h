#pragma once
// Local wall-clock time, as the platform's clock gives it, and the stamps the program
// writes it in. No windows.h: the pure logic formats lines with it.
#include <string>

namespace ui {

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// "[hh:mm:ss]", the time of day before a chat line.
std::string TimeStamp(const LocalTime& t);
// "[yyyy.mm.dd hh:mm:ss]", the stamp before a line of the log.
std::string LogStamp(const LocalTime& t);

}  // namespace ui
