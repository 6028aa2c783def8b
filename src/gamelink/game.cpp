#include "gamelink/game.h"

#include "gamelink/game_access_win.h"

namespace {
gamelink::GameAccess* testGame = nullptr;
}

gamelink::GameAccess& Game() {
    static gamelink::WinGameAccess real;
    return testGame ? *testGame : real;
}

void SetGameForTests(gamelink::GameAccess* game) { testGame = game; }
