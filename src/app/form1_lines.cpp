// The one road of a shown line into the chat view, the overlay and the log buffer.
#include "app/form1.h"
#include "overlay/overlay_forms.h"

void TForm1::ShowLine(const ShownLine& line) {
    if (line.toLog) Memo2.AddLine(line.log);
    if (line.toView) {
        Memo1.SetSelColor(line.color);
        Memo1.AddLine(line.display);
    }
    if (line.toOverlay) Form4->AddLine(line.overlayBox, line.display, line.color);
}
