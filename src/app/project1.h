#pragma once
// The program's start: single instance, the windows, the message loop.
int RunProgram();
// Makes the main window hidden; the other five are made by CreateLaterForms, or when
// something reaches one of them first.
void CreateMainForm();
// Makes those of the other five windows that do not exist yet, hidden, in their order.
// The program runs it once the main window is painted.
void CreateLaterForms();
// All six at once, as in-process tests start.
void CreateForms();
void DestroyForms();
