#pragma once
// The program's start: single instance, the windows, the message loop.
int RunProgram();
// Makes the main window hidden; the other five are made by CreateLaterForms, or when
// something reaches one of them first.
void CreateMainForm();
// Makes what the main window's first paint does not need and does not exist yet: the
// application window's icon, the main window's unseen controls, then the other five
// windows, hidden, in their order.
// The program runs it once the main window is painted.
void CreateLaterForms();
// All six at once, as in-process tests start.
void CreateForms();
void DestroyForms();
