#pragma once
// The program's settings, one per setting line of the configuration file. The member
// initialisers are the values that hold when there is no configuration file. The app
// keeps one process-wide instance.
#include <cstdint>
#include <string>

namespace app {

struct Settings {
    // Line 4. Only fills the user-name field at the first show; from then on the
    // field's text is the user's name.
    std::string UserName = "Me";
    // Line 5. Six hex digits red, green, blue.
    std::string UserColor = "FFFFFF";
    std::int32_t ChatPort = 64999;
    // Key codes 0 to 255, -1 for none.
    std::int32_t ChatHotkey = 189;
    std::int32_t HideShowHotkey = 187;
    std::int32_t MarkerHotkey = -1;
    // 0 or 1 as the file holds it; from the first show on the point size 8 or 10
    // (FontSizeFromFile).
    std::int32_t FontSize = 0;
    std::uint8_t FontBold = 1;
    // Opacity 1 to 255 of the black layer.
    std::int32_t BlackLayerAlpha = 50;
    std::int32_t OverlayX = 10;
    std::int32_t OverlayY = 10;
    std::int32_t ColoredText = 1;
    // 0 none, 1 local time, 2 in-game time.
    std::int32_t ShowTime = 1;
    bool SaveLogs = true;
    // 0 only the chat list, 1 friend list and chat list, 2 everybody.
    std::int32_t ReceiveMode = 2;
    // Bit 0 the chat view, bit 1 the overlay.
    std::int32_t EventsLog = 2;
    // The low byte of line 20 as read; the first show inverts it (EventsAsideFromFile),
    // after which 1 means status and game-event lines go to the overlay strip.
    std::uint8_t EventsAside = 0;
    std::int32_t SoundNotify = 0;
    std::int32_t IconFlash = 0;
    std::uint8_t OverlayLinesMax = 20;

    bool operator==(const Settings&) const = default;
};

// One friend as the configuration file holds him: name, dotted IPv4 address, colour text.
struct FriendLine {
    std::string Name, IP, Color;

    bool operator==(const FriendLine&) const = default;
};

}  // namespace app
