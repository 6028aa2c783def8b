// The way out of a chat line: the message box, the send routine with its local echo,
// and the display routine that also shows received lines.
#include <windows.h>

#include <optional>

#include "app/form1.h"
#include "app/logic/skin.h"
#include "chat/chat_state.h"
#include "chat/logic/chat_lines.h"
#include "chat/logic/colors.h"
#include "chat/logic/key_filters.h"
#include "overlay/overlay_forms.h"
#include "platform/clock.h"

void TForm1::Edit4KeyPress(ui::Control*, char& key) {
    const chat::MessageKey filtered = chat::FilterMessageKey(key, Edit4.Text().size());
    key = filtered.key;
    if (filtered.send) Image5Click();
}

void TForm1::Image5Click() {
    // The placeholder stands for an empty box.
    if (Edit4.PlaceholderShown()) return;
    const std::string line = Edit4.Text();
    if (!line.empty() && line[0] == '/') {
        RunCommandLine(line);  // never sent, echoed or logged; it stays in the box
        return;
    }
    if (line.empty()) return;
    Edit4.SetText("");

    for (int k = 1; k <= kChatSlots; ++k) {
        if (!chat::SlotGetsLine(Chat, k, ListBox2.Item(k - 1).empty())) continue;
        ConnectSlot(k);
        // Nothing is queued: a slot still connecting misses this line, and the attempt
        // just started serves the next one.
        if (ClientSockets[k]->Active()) ClientSockets[k]->Socket()->SendText(line);
    }

    const COLORREF color = Cfg.ColoredText == 0 ? skin::kWhite : chat::ColorOrWhite(Cfg.UserColor);
    ShowChatLine(chat::EchoName(Chat, Edit0.Text()), line, color);
}

void TForm1::ShowChatLine(const std::string& name, const std::string& text, COLORREF color) {
    std::optional<std::string> gameClock;
    if (LaTime.Visible()) gameClock = LaTime.Text();
    const chat::ChatLineTexts line = chat::FormatChatLine(Cfg.ShowTime, ui::Now(), gameClock, name, text);

    // The chat view shows the line in the same colour as the overlay; chat lines never
    // go to the strip.
    ShowLine({.display = line.display, .color = color, .toView = true, .toOverlay = true,
              .overlayBox = OverlayBox::Main, .toLog = true, .log = line.log});
    Shell.LogDirty = 1;
}

void TForm1::Edit4Change(ui::Control*) {
    Edit4.ApplyMargins();
    Form4->MirrorInputLine(Edit4, Shell.CaretStr);
}
