#pragma once
// The program's fixed colours, the message box's placeholder and the numbers of the
// main window's pictures in BL1 and BL2, named once; every subsystem draws with them.
// Colours are $BBGGRR values, the form the windows take them in.
#include <cstdint>

#include "platform/logic/field_look.h"

namespace skin {

// Fixed colours.
inline constexpr std::uint32_t kFieldBackground = 0x2C0900;  // chat view, lists, edit fields
inline constexpr std::uint32_t kFieldText = 0xFFFFFF;        // field text, not focused
inline constexpr std::uint32_t kFocusedText = 0xFF9B4F;      // the field being edited
inline constexpr std::uint32_t kHintText = 0x804536;         // the message box's placeholder
inline constexpr std::uint32_t kOverlayKey = 0x151515;       // see-through colour of the overlay text window
inline constexpr std::uint32_t kBlackLayer = 0x050505;       // the black layer under the overlay text
inline constexpr std::uint32_t kWhite = 0xFFFFFF;   // chat lines without a colour of their own
inline constexpr std::uint32_t kRed = 0x0000FF;     // status lines and game events
inline constexpr std::uint32_t kGreen = 0x00FF00;   // status lines and game events
inline constexpr std::uint32_t kYellow = 0x00FFFF;  // game events

// What the message box shows, in kHintText, while it holds no text of the user's; it
// counts as empty.
inline constexpr char kMessagePlaceholder[] = "> enter your text here...";

// Every text field of the main window and the friend dialog: its colours and margins.
inline constexpr ui::FieldLook kFieldLook{kFieldBackground, kFieldText, kFocusedText, kHintText, 3};

// Pictures of BL1, by what they show.
enum Bl1 : int {
    kAddNormal = 0, kAddOver = 1, kAddDisabled = 2,  // Image1
    kChatToggleNormal = 3, kChatToggleOver = 4,        // Image2
    kEditFriendNormal = 5, kEditFriendOver = 6,        // Image6
    kUnchatNormal = 7, kUnchatOver = 8,                // Image3
    kChatToggleDisabled = 9, kEditFriendDisabled = 10, kUnchatDisabled = 11,
    kBoxOff = 12, kBoxOffOver = 13, kBoxOn = 14, kBoxOnOver = 15,  // Image4, Image324 (linked)
    kHotkeyChatNormal = 16, kHotkeyChatOver = 17,                  // Image7
    kHotkeyHideShowNormal = 18, kHotkeyHideShowOver = 19,          // Image8
    kHotkeyMarkerNormal = 20, kHotkeyMarkerOver = 21,              // Image9
    kLayoutExpanded = 22, kLayoutExpandedOver = 23, kLayoutCompact = 24, kLayoutCompactOver = 25,  // Image323
    kBackgroundExpanded = 26, kBackgroundCompact = 27,             // ImBg
    kOverlayUnlinked = 28,                                         // Image324
    kLinkOff = 29, kLinkOffOver = 30, kLinkOn = 31,                // Image325
    kRadioOff = 32, kRadioOffOver = 33, kRadioOn = 34,
    kUnused35 = 35,
    kOptionsNormal = 36, kOptionsOver = 37,                        // ImOpt
    kCheckOff = 38, kCheckOffOver = 39, kCheckOn = 40, kCheckOnOver = 41,
    kKnobNormal = 42, kKnobOver = 43, kKnobPressed = 44,           // ImA
};

// Pictures of the friend dialog's list (Form2.Bitmap32List1), which also gives the main
// window's own-colour button and the hotkey dialog's OK and Cancel their pictures.
enum DialogButtons : int {
    kColourNormal = 0, kColourOver = 1,
    kOkNormal = 2, kOkOver = 3,
    kCancelNormal = 4, kCancelOver = 5,
    kOkDisabled = 6,
};

// The hotkey dialog's three key-picture lists (normal, under the pointer, picked) are
// indexed by key code; each holds this many items, empty where no key is offered.
inline constexpr int kKeyListSize = 223;

// Pictures of BL2: the day pictures of the options panel.
inline constexpr int kDayPictureNewYear = 32;  // 31 December and 1 January
inline constexpr int kDayPictureOct30 = 33;    // 30 October
inline constexpr int kDayPictureNever = 31;    // in the list, never shown

}  // namespace skin
