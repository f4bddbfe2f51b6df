#include "platform/sdl/hangup.h"

#include "platform/sdl/posix.h"

#if BRIVONA_POSIX

#include <csignal>

namespace platform::sdl {
namespace {

void onHangup(int)
{
    // SDL's own handler takes it from here, as for a SIGTERM sent by anyone.
    ::raise(SIGTERM);
}

bool hasHandler(const struct sigaction& action)
{
    if ((action.sa_flags & SA_SIGINFO) != 0) {
        return action.sa_sigaction != nullptr;
    }
    return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

} // namespace

void closeOnHangup()
{
    struct sigaction hangup {};
    struct sigaction terminate {};
    if (::sigaction(SIGHUP, nullptr, &hangup) != 0 || ::sigaction(SIGTERM, nullptr, &terminate) != 0) {
        return;
    }
    if ((hangup.sa_flags & SA_SIGINFO) == 0 && hangup.sa_handler != SIG_DFL && hangup.sa_handler != onHangup) {
        return; // ignored, or somebody else's
    }
    if (!hasHandler(terminate)) {
        return; // SDL left SIGTERM alone (SDL_HINT_NO_SIGNAL_HANDLERS, or it was ignored)
    }
    struct sigaction action {};
    action.sa_handler = onHangup;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGHUP, &action, nullptr);
}

} // namespace platform::sdl

#else

namespace platform::sdl {

void closeOnHangup()
{
}

} // namespace platform::sdl

#endif
