#pragma once
// Checks the race's invariants after every handler the event loop runs, and stops the program
// loudly at the first one broken. The test, sanitizer and fuzz builds turn it on
// (BRIVONA_INVARIANTS); a plain build of the game never pays for it.

#include "platform/loop/application.h"
#include "window/FrmBrivona.h"

namespace window {

// True in a build made with BRIVONA_INVARIANTS.
bool invariantChecksBuiltIn();

// Installs the checks on `application`, for the race of `form`. A broken invariant prints
// "brivona: broken invariant after WHAT: WHICH" on standard error and aborts.
void checkInvariantsAfterEveryHandler(platform::Application& application, const TForm1& form);

// Installs them only in a build made with BRIVONA_INVARIANTS.
void checkInvariantsIfBuiltIn(platform::Application& application, const TForm1& form);

} // namespace window
