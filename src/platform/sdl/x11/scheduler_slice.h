#pragma once
// A short scheduler slice for the loop's thread. The kernel's fair scheduler (EEVDF) gives each
// task a slice of a few milliseconds; a waking task whose slice is short is run sooner, so the
// tick's wake-up is not held back behind a busy neighbour on its core. Asking needs no privilege
// and changes nothing else of the thread's scheduling.

#include <cstdint>

namespace platform::sdl {

inline constexpr std::uint64_t kLoopSliceNs = 100'000;

// Asks for a slice of `sliceNs` for the calling thread when it runs under the ordinary policy
// (SCHED_OTHER), keeping its nice value. A kernel that does not know the request ignores it; a
// thread under another policy (SCHED_BATCH, SCHED_IDLE, real time, as a user may start the game)
// keeps it as it is. Returns whether the kernel took the request.
bool askForSchedulerSlice(std::uint64_t sliceNs = kLoopSliceNs);

// The calling thread's slice as the kernel reports it (0 when it keeps its default, or cannot say).
std::uint64_t schedulerSliceNs();

} // namespace platform::sdl
