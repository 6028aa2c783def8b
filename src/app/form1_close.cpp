// Closing the main window: the configuration is rewritten and the run's chat log saved.
#include <cstdio>

#include "app/config_store.h"
#include "app/form1.h"
#include "chat/form2.h"
#include "gamelink/control_bytes.h"
#include "gamelink/form3.h"
#include "gamelink/game.h"
#include "gamelink/link_state.h"
#include "platform/clock.h"
#include "platform/paths.h"

void TForm1::FormCloseQuery(ui::Control*, bool& canClose) {
    // No tick runs from here to the end: an error box below runs a message loop, and a
    // game-link tick inside it could switch in-game typing on again and set the players'
    // control bytes after they were given back, for the program to end with them set.
    for (ui::Timer* timer : {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5}) timer->SetEnabled(false);
    // The players' control bytes that in-game typing set go back to the game first.
    if (Link.TypingOn == 1) GiveBackFromOutside();
    ReleaseGame();
    // A dialog still open when the program closes (the taskbar's close reaches the
    // disabled main window) is cancelled as its Cancel would: nothing half-edited is
    // stored, and the main window is enabled again.
    for (ui::Form* dialog : std::initializer_list<ui::Form*>{Form2.IfMade(), Form3.IfMade()})
        if (dialog && dialog->Visible()) ui::Guarded([dialog] { dialog->Close(); });
    // Each failure is shown, and the program still ends: a file that cannot be written
    // must not keep the user from closing it.
    ui::Guarded([this] { filesave(); });
    if (Cfg.SaveLogs && Shell.LogDirty == 1) ui::Guarded([this] { WriteChatLog(); });
    canClose = true;
}

void TForm1::WriteChatLog() {
    const std::string folder = ui::ExeDir() + "chatlogs";
    app::CreateFolders(folder);
    const ui::LocalTime t = ui::Now();
    char name[32];
    std::snprintf(name, sizeof name, "%04d%02d%02d_%02d%02d%02d.log", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    app::AppendToFile(folder + "\\" + name, app::SystemCodec().ToUtf8(Memo2.Text()) + "\r\n");
}
