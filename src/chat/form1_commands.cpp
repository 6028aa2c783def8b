// Command lines: a line in the message box that starts with "/" is handed here
// instead of being sent. No command is interpreted yet; the line simply stays in
// the box.
#include "app/form1.h"

void TForm1::RunCommandLine(const std::string&) {}
