/*
 * Asks Windows for the program file's path, doubling the buffer while the path fills it, then cuts
 * after the last slash or backslash.
 */
#include "platform/paths.h"

#include <windows.h>

namespace ui {

std::string ExeDir() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace ui
