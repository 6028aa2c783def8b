/*
 * Writes benchmark moments to the file named by PALAVERIX_TRACE, which is read once on the first
 * call. Each line is appended by opening and closing the file, so nothing stays buffered between
 * calls.
 */
#include "platform/trace.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace ui {

namespace {
const std::string& TracePath() {
    static const std::string path = [] {
        const char* value = std::getenv("PALAVERIX_TRACE");
        return std::string(value ? value : "");
    }();
    return path;
}
}  // namespace

bool TraceOn() { return !TracePath().empty(); }

void Trace(const std::string& what) {
    if (!TraceOn()) return;
    // The wall clock, which the benchmark on the Linux side reads too.
    FILETIME ft;
    GetSystemTimePreciseAsFileTime(&ft);
    const unsigned long long ticks = (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    // FILETIME counts 100-nanosecond ticks, so dividing by 1e7 gives seconds.
    const double seconds = static_cast<double>(ticks - 116444736000000000ULL) / 1e7;
    if (FILE* f = std::fopen(TracePath().c_str(), "ab")) {
        std::fprintf(f, "%.6f %s\n", seconds, what.c_str());
        std::fclose(f);
    }
}

}  // namespace ui
