// Preloaded into the game (LD_PRELOAD) by wait_test.sh, to put the event wait in the spots that
// timing alone hits only by luck. Each is asked for through the environment:
//   WAIT_SHIM_RAISE=N, WAIT_SHIM_ARM=FILE, WAIT_SHIM_MARK=FILE: once FILE exists, the next
//     ppoll() without a timeout (the game waiting for its first key) raises signal N just
//     before it sleeps, as a signal that lands after the loop last looked would, and creates
//     the MARK file;
//   WAIT_SHIM_FAIL=1: every ppoll() fails with ENOMEM;
//   WAIT_SHIM_BEFORE_COUNT=FILE: once FILE exists, the game's next XEventsQueued() (the wait
//     counting what Xlib holds, the last look before it sleeps) first runs FILE's text as a shell
//     command (one that sends the game an X event: a close message, a key) and waits until the
//     event is on the game's X connection: an event that comes just as the wait is about to
//     sleep, which a read of the socket after the count (a flush) would take into Xlib's queue
//     behind the wait's back. SDL's own Xlib calls go through its own handle, not through here.

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

namespace {

using Ppoll = int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*);

bool raised = false;
bool sentBeforeCount = false;

void raiseOnceArmed(const timespec* timeout)
{
    const char* signal = std::getenv("WAIT_SHIM_RAISE");
    const char* arm = std::getenv("WAIT_SHIM_ARM");
    if (raised || timeout != nullptr || signal == nullptr || arm == nullptr || access(arm, F_OK) != 0) {
        return;
    }
    raised = true;
    if (const char* mark = std::getenv("WAIT_SHIM_MARK")) {
        const int fd = open(mark, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            close(fd);
        }
    }
    raise(std::atoi(signal));
}

// Runs the command once armed; then waits (at most a few seconds) for the X connection to have
// something to read.
void sendOnceArmed(Display* display)
{
    const char* arm = std::getenv("WAIT_SHIM_BEFORE_COUNT");
    if (sentBeforeCount || arm == nullptr || display == nullptr || access(arm, F_OK) != 0) {
        return;
    }
    sentBeforeCount = true;
    // The command's own X clients run without the shim.
    const std::string command = "env -u LD_PRELOAD sh " + std::string(arm);
    if (std::system(command.c_str()) != 0) {
        return;
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    static const auto realPoll = reinterpret_cast<Ppoll>(dlsym(RTLD_NEXT, "ppoll"));
    const timespec patience{5, 0};
    realPoll(&connection, 1, &patience, nullptr);
}

} // namespace

extern "C" int XEventsQueued(Display* display, int mode)
{
    using Count = int (*)(Display*, int);
    static const auto real = reinterpret_cast<Count>(dlsym(RTLD_NEXT, "XEventsQueued"));
    sendOnceArmed(display);
    return real(display, mode);
}

extern "C" int ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask)
{
    static const auto real = reinterpret_cast<Ppoll>(dlsym(RTLD_NEXT, "ppoll"));
    if (const char* fail = std::getenv("WAIT_SHIM_FAIL"); fail != nullptr && *fail == '1') {
        errno = ENOMEM;
        return -1;
    }
    raiseOnceArmed(timeout);
    return real(fds, count, timeout, mask);
}
