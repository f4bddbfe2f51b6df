#pragma once
// The game as a program: builds the main window, shows it and runs the event loop until the window
// is closed. The game's entry uses it as it is; the measuring tool's build and the tests' variant
// of the game add their part through GameVariant (window/game_wiring.h).

#include "window/game_wiring.h"

#include <functional>

namespace game {

using GameVariant = window::GameVariant;

// The name of the desktop entry (brivona.desktop), by which a Wayland desktop finds the icon.
inline constexpr const char* kDesktopId = "brivona";

// Runs the game to its end and gives the exit status: 0 when the window was closed, 1 after an
// error, told in one line on standard error (or, where the program has none, in a message box:
// window_system.h). SDL starts with the window and is shut down when the window is destroyed, on
// every way out.
int runGame(const GameVariant& variant = {});

// The same way out for another program on the game's window (brivona --play): `body` runs with
// the game's signal and crash handling under `programName`, and an exception it throws is told in
// one line, status 1.
int runInGameShell(const char* programName, const std::function<int()>& body);

} // namespace game
