/*
 * Chooses the game access the program uses: by default a Win32 access under a kept-process layer
 * and a snapshot layer, built once on first use. A test may put its own access in place, bare or
 * under fresh copies of the same layers. Game() returns the outermost one.
 */
#include "gamelink/game.h"

#include <memory>

#include "gamelink/game_access_win.h"
#include "gamelink/logic/kept_process.h"
#include "gamelink/logic/tick_snapshot.h"

namespace {

// The layers over a game: the process kept open per run, each use's reads snapshot.
struct Layered {
    // Members are built in declaration order, so kept exists before snapshot wraps it.
    explicit Layered(gamelink::GameAccess& game) : kept(game), snapshot(kept) {}
    gamelink::KeptProcess kept;
    gamelink::TickSnapshot snapshot;
};

Layered& RealGame() {
    static gamelink::WinGameAccess real;
    static Layered layered(real);
    return layered;
}

gamelink::GameAccess* testGame = nullptr;
std::unique_ptr<Layered> testLayers;

}  // namespace

gamelink::GameAccess& Game() {
    if (testLayers) return testLayers->snapshot;
    return testGame ? *testGame : RealGame().snapshot;
}

void ReleaseGame() {
    // A bare test game has no kept layer, so nothing is released.
    if (testLayers)
        testLayers->kept.Release();
    else if (!testGame)
        RealGame().kept.Release();
}

void SetGameForTests(gamelink::GameAccess* game, bool programLayers) {
    testLayers.reset();
    testGame = game;
    if (game && programLayers) testLayers = std::make_unique<Layered>(*game);
}
