#pragma once
// Entries of system libraries that the program loads when it first needs them rather
// than at start-up.
#include <windows.h>

namespace ui {

// The entry `name` of the system library `dll`, as the function type `Function`;
// nullptr where either is missing. The library stays loaded for the run; callers keep
// the entry in a static of their own.
template <class Function>
Function SystemEntry(const char* dll, const char* name) {
    HMODULE library = LoadLibraryA(dll);
    if (!library) return nullptr;
    // GetProcAddress gives every entry as one generic type; the cast names the real one.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

}  // namespace ui
