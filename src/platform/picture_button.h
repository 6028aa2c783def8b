#pragma once
// A picture button: a picture control that shows one of its looks, pictures of one
// picture list, and changes between its normal look and its look under the pointer as
// the pointer enters and leaves it.
#include <functional>

#include "platform/picture.h"

namespace ui {

// A button's normal picture and its picture under the pointer, as indices into its list.
struct ButtonLooks {
    int normal = -1;
    int over = -1;
};

struct PictureButtonArgs {
    Bounds bounds{};
    bool autoSize = false;  // take the size of each picture shown
    bool visible = true;
    const PictureList* list = nullptr;  // the pictures of every look; it outlives the button
    // Lists of their own for the over and pressed looks (null: `list`), for buttons whose
    // looks lie in one list per look at the same number (the keys of a keyboard).
    const PictureList* overList = nullptr;
    const PictureList* pressedList = nullptr;
    ButtonLooks looks{};                // the looks of the first state (the only one for most)
    ButtonLooks secondLooks{};          // the looks while `state` gives 1 (a box ticked, say)
    int disabled = -1;                  // the look of a button that is not to be used
    int pressed = -1;                   // the look of a button held down, or switched on
    // The pointer changes the look only while this holds (null: always), so a disabled
    // or pressed look stays under the pointer.
    std::function<bool()> hoverWhile{};
    // 0 or 1: which of the two sets of looks the button shows now (null: always 0).
    std::function<int()> state{};
    // The second press of a double click raises OnClick too: every press is a click.
    bool doubleClickPresses = false;
};

class PictureButton : public PictureBox {
public:
    enum class Look { Normal, Over, Disabled, Pressed };

    void Create(Control* parent, const PictureButtonArgs& args);
    // Shows a look at once, whatever the pointer does (the state's own for Normal and Over).
    void Show(Look look);
    // What the pointer entering (over) or leaving the button does: the state's over or
    // normal look while `hoverWhile` holds, nothing otherwise.
    void Hover(bool over);

protected:
    void PointerOver(bool over) override;
    void DoubleClicked() override;

private:
    PictureButtonArgs args_;
};

}  // namespace ui
