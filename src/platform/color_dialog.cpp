#include "platform/color_dialog.h"

#include <commdlg.h>

namespace ui {

namespace {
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
        ok = ChooseColorA(&cc) != FALSE;
        picked = cc.rgbResult;
    }
    if (ok) color_ = picked & 0xFFFFFF;
    return ok;
}

void SetColorDialogForTests(std::function<bool(COLORREF&)> answer) { TestAnswer() = std::move(answer); }

}  // namespace ui
