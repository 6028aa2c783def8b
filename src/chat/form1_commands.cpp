// Command lines: a line in the message box that starts with "/" is handed here instead
// of being sent. It is never sent, echoed or logged, and it stays in the box.
#include "app/form1.h"
#include "chat/chat_state.h"
#include "chat/logic/commands.h"
#include "overlay/overlay_forms.h"

void TForm1::RunCommandLine(const std::string& line) {
    const chat::CommandStart start{Cfg.ColoredText, Cfg.FontSize, Cfg.FontBold};
    for (const chat::CommandStep& step : chat::InterpretCommandLine(line, Chat, start)) {
        switch (step.kind) {
        case chat::CommandStep::TogglePmTarget: {
            std::string row = ListBox2.Item(step.value - 1);
            chat::TogglePmTarget(Chat, row, step.value);
            ListBox2.SetItem(step.value - 1, row);
            break;
        }
        case chat::CommandStep::SetLinesMax:
            Cfg.OverlayLinesMax = static_cast<std::uint8_t>(step.value);
            Form4->TrimMainBox(Cfg.OverlayLinesMax);
            break;
        case chat::CommandStep::ClickMark:
            mich1Click(MarkBox(step.value));
            break;
        case chat::CommandStep::SetFontSize:
            Cfg.FontSize = step.value;
            Form4->SetTextFont(Cfg.FontSize, Cfg.FontBold != 0);
            break;
        case chat::CommandStep::SetFontBold:
            Cfg.FontBold = static_cast<std::uint8_t>(step.value);
            Form4->SetTextFont(Cfg.FontSize, Cfg.FontBold != 0);
            break;
        }
    }
}
