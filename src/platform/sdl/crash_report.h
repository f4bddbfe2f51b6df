#pragma once
// A crash says what the game was doing. SDL and the libraries under it (the display's drivers,
// Mesa) may crash in ways no check of ours can see coming; then one line goes to standard error,
//   brivona: crashed (segmentation fault) while starting SDL
// and the process still ends by the signal, as it would have without us (its status, a core dump).
// SIGQUIT, which asks for a core dump, says "brivona: ended by SIGQUIT while playing".

namespace platform::sdl {

// Catches SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT and SIGQUIT (on POSIX systems; elsewhere nothing
// happens). A handler that was there before (a sanitizer's, whose report follows ours) is called
// after the line instead of the default action. `programName` starts the line; it must live for
// as long as the process.
void reportCrashes(const char* programName);

// What the game does from now on, as the line says it ("starting SDL", "playing", ...): a string
// that lives for as long as the process.
void setCrashPhase(const char* phase);

} // namespace platform::sdl
