#pragma once
// Moments for the benchmarks: when the environment variable PALAVERIX_TRACE names a
// file, the program appends one line "<seconds since 1970> <what>" to it at the moments
// a user would see something (the first complete paint, a drawing of the chat view).
// Off, as it is for users, it costs one test of a flag.
#include <string>

namespace ui {

bool TraceOn();
void Trace(const std::string& what);

}  // namespace ui
