#pragma once
// The program's start: single instance, the six windows, the message loop.
int RunProgram();
// Creates the six windows hidden, in their order (also used by in-process tests).
void CreateForms();
void DestroyForms();
