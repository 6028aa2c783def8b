#include "platform/color_dialog.h"

#include <commdlg.h>

#include "platform/logic/failure.h"
#include "platform/system_entry.h"

namespace ui {

namespace {
// The common dialog library is loaded when the dialog is first asked for, not at
// start: under Wine it brings the shell libraries with it, a good part of the
// program's start-up.
using ChooseColorFunction = BOOL(WINAPI*)(CHOOSECOLORA*);
ChooseColorFunction ChooseColorEntry() {
    static const auto entry = SystemEntry<ChooseColorFunction>("comdlg32.dll", "ChooseColorA");
    return entry;
}

std::function<bool(COLORREF&)>& TestAnswer() {
    static std::function<bool(COLORREF&)> answer;
    return answer;
}
}  // namespace

bool ColorDialog::Execute(HWND owner) {
    COLORREF picked = color_;
    bool ok;
    if (TestAnswer()) {
        ok = TestAnswer()(picked);
    } else {
        CHOOSECOLORA cc{};
        cc.lStructSize = sizeof cc;
        cc.hwndOwner = owner;
        cc.rgbResult = color_;
        cc.lpCustColors = custom_;
        cc.Flags = CC_FULLOPEN | CC_RGBINIT | CC_ANYCOLOR;
        const ChooseColorFunction choose = ChooseColorEntry();
        if (!choose) throw Failure("The colour dialog is not available");
        ok = choose(&cc) != FALSE;
        picked = cc.rgbResult;
    }
    if (ok) color_ = picked & 0xFFFFFF;
    return ok;
}

void SetColorDialogForTests(std::function<bool(COLORREF&)> answer) { TestAnswer() = std::move(answer); }

}  // namespace ui
