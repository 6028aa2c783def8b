// The game link's tick: attachment, version check and game events.
#include "app/form1.h"

// Scaffolding until the game link is built: nothing links yet.
void TForm1::Timer3Timer(ui::Control*) {}
void TForm1::Image325Click(ui::Control*) {}
void TForm1::Image325MouseEnter(ui::Control*) {}
void TForm1::Image325MouseLeave(ui::Control*) {}
void TForm1::UnlinkGame() {}
void TForm1::ShowEvent(const std::string&, COLORREF) {}
void TForm1::NoteLine() {}
