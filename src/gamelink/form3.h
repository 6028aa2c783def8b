#pragma once
// The hotkey dialog.
#include "platform/form.h"

class TForm3 : public ui::Form {
public:
    TForm3();
};
