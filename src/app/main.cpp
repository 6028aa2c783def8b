/*
 * Windows entry point that ignores its arguments and returns RunProgram's result.
 */
#include <windows.h>

#include "app/project1.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunProgram(); }
