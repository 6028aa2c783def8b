#pragma once
#include <string>

namespace ui {
// The folder of the program file, with a trailing backslash. The current directory
// plays no part in where the program keeps its files.
std::string ExeDir();
}  // namespace ui
