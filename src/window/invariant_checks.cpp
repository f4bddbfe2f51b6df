/*
 * Hooks a race checker into the event loop's after-handler callback: an empty result lets the loop
 * go on, a message ends the process.
 */
#include "window/invariant_checks.h"

#include "platform/base/program_name.h"
#include "race/invariants.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace window {

bool invariantChecksBuiltIn()
{
#ifdef BRIVONA_INVARIANTS
    return true;
#else
    return false;
#endif
}

void checkInvariantsAfterEveryHandler(platform::Application& application, const TForm1& form)
{
    // The lambda shares ownership, so the checker outlives this call and copies of the callback
    // use the same one.
    auto invariants = std::make_shared<race::RaceInvariants>(form.raceLogic());
    application.setAfterHandler([invariants](const char* what, std::int64_t nowMs) {
        if (const std::optional<std::string> broken = invariants->broken()) {
            std::fprintf(stderr, "%s: broken invariant after %s at %lld ms: %s\n", platform::programName(), what,
                         static_cast<long long>(nowMs), broken->c_str());
            // abort need not flush open streams, so the message goes out first.
            std::fflush(stderr);
            std::signal(SIGABRT, SIG_DFL); // the line says why: no crash report after it
            std::abort();
        }
    });
}

void checkInvariantsIfBuiltIn(platform::Application& application, const TForm1& form)
{
    // Without the macro no callback is installed.
    if (invariantChecksBuiltIn()) {
        checkInvariantsAfterEveryHandler(application, form);
    }
}

} // namespace window
