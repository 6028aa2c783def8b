// Reading, creating and rewriting the configuration file next to the program file.
#include "app/config_store.h"
#include "app/form1.h"
#include "chat/chat_state.h"
#include "platform/application.h"
#include "platform/logic/failure.h"
#include "platform/paths.h"

namespace {
// The add-friend fields are pre-filled when the file is first created, so a new user
// can try the chat at once; this address is the user's own computer.
constexpr char kPrefilledFriendName[] = "Orbo77";
constexpr char kPrefilledFriendAddress[] = "127.0.0.1";
}  // namespace

std::string ConfigPath() { return ui::ExeDir() + app::kConfigFileName; }

void TForm1::ReadOrCreateConfig() {
    const std::string path = ConfigPath();
    // Stays set when the file can be neither read nor made (a failure leaves here).
    Shell.ConfigUnread = true;
    // The user's settings and friends, left aside by an earlier run's failed rewrite,
    // come back before a missing file would be made anew with the defaults.
    app::RestoreReplacedFile(path);
    if (!app::FileExists(path)) {
        app::CreateNewFile(path, app::CreatedConfigText());
        Shell.ConfigUnread = false;
        Edit2.SetText(kPrefilledFriendName);
        Edit3.SetText(kPrefilledFriendAddress);
        return;
    }
    const std::string bytes = app::ReadWholeFile(path);
    Shell.ConfigUnread = false;
    ApplyConfig(app::ReadConfigText(bytes, app::SystemCodec()));
}

void TForm1::ApplyConfig(const app::ConfigRead& read) {
    // The overlay's font and the black layer's opacity follow from the settings at the
    // end of the first show, or when those windows are made after it.
    Cfg = read.settings;

    int i = 1;
    for (const app::FriendLine& f : read.friends) {
        Chat.FriendNames[i] = f.Name;
        Chat.FriendIPs[i] = f.IP;
        Chat.FriendColors[i] = f.Color;
        ListBox1.Add(f.Name + " [" + f.IP + "]");
        ++i;
    }
    // Every value that is not a number kept its default; all of them are reported in
    // one box, not one box each.
    if (!read.errors.empty()) {
        std::string text;
        for (const std::string& error : read.errors) text += (text.empty() ? "" : "\n") + ui::ErrorBoxText(error);
        ui::Application::Instance().ShowFailure(text);
    }
}

void TForm1::filesave() {
    // What a run that could not read the file would write is defaults and no friends:
    // the file stays as it was instead.
    if (Shell.ConfigUnread) return;
    const std::string path = ConfigPath();
    if (!app::FileExists(path)) return;  // the writer never creates the file
    if (Edit0.Text().empty()) Edit0.SetText("Me");

    std::vector<app::FriendLine> friends;
    const int count = ListBox1.Count();
    for (int k = 1; k <= count; ++k) friends.push_back({Chat.FriendNames[k], Chat.FriendIPs[k], Chat.FriendColors[k]});
    app::ReplaceFileContents(path, app::WriteConfigText(Cfg, Edit0.Text(), friends, app::SystemCodec()));
}
