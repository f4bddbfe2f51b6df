#include "platform/sdl/x11/scheduler_slice.h"

#include <cstdint>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::sdl {
namespace {

// The kernel's struct sched_attr (its first version, which every kernel with the call knows); the
// C library has neither it nor a wrapper for the two calls before glibc 2.41, and the kernel's
// own header clashes with <sched.h>.
struct sched_attr {
    std::uint32_t size;
    std::uint32_t sched_policy;
    std::uint64_t sched_flags;
    std::int32_t sched_nice;
    std::uint32_t sched_priority;
    std::uint64_t sched_runtime;
    std::uint64_t sched_deadline;
    std::uint64_t sched_period;
};

bool readAttributes(sched_attr& attributes)
{
    attributes = sched_attr{};
    return syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) == 0;
}

} // namespace

bool askForSchedulerSlice(std::uint64_t sliceNs)
{
    sched_attr attributes{};
    if (!readAttributes(attributes) || attributes.sched_policy != SCHED_OTHER) {
        return false;
    }
    // The whole attribute set is written: the nice value read is written back with the slice.
    attributes.size = sizeof attributes;
    attributes.sched_flags = 0;
    attributes.sched_runtime = sliceNs;
    return syscall(SYS_sched_setattr, 0, &attributes, 0) == 0;
}

std::uint64_t schedulerSliceNs()
{
    sched_attr attributes{};
    if (!readAttributes(attributes) || attributes.sched_policy != SCHED_OTHER) {
        return 0;
    }
    return attributes.sched_runtime;
}

} // namespace platform::sdl
