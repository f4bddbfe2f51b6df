// The loop thread's short scheduler slice: asked for under the ordinary policy only, and nothing
// else of the thread's scheduling changes with it.

#include "platform/sdl/x11/scheduler_slice.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::sdl::askForSchedulerSlice;
using platform::sdl::schedulerSliceNs;

struct Scheduling {
    int policy = 0;
    int nice = 0;
};

Scheduling threadScheduling()
{
    return {sched_getscheduler(0), getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()))};
}

struct SliceCase {
    const char* name;
    int policy; // the thread's before the request
    int nice;   // raised from the test's own, which an ordinary user may do
    bool asks;  // whether the slice is asked for
};

class SchedulerSlice : public testing::TestWithParam<SliceCase> {};

// Each case in a thread of its own: a thread's policy and nice value are its own, and the test
// process keeps its own.
TEST_P(SchedulerSlice, IsAskedForUnderTheOrdinaryPolicyAndKeepsTheRest)
{
    const SliceCase& c = GetParam();
    std::thread([&c] {
        const sched_param none{};
        ASSERT_EQ(sched_setscheduler(0, c.policy, &none), 0);
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())) + c.nice;
        ASSERT_EQ(setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nice), 0);
        const bool taken = askForSchedulerSlice(200'000);
        const Scheduling after = threadScheduling();
        EXPECT_EQ(after.policy, c.policy);
        EXPECT_EQ(after.nice, nice);
        if (!c.asks) {
            EXPECT_FALSE(taken);
            return;
        }
        EXPECT_TRUE(taken);
        // A kernel without custom slices takes the request and keeps its default.
        const std::uint64_t slice = schedulerSliceNs();
        EXPECT_TRUE(slice == 200'000 || slice == 0) << slice;
    }).join();
}

INSTANTIATE_TEST_SUITE_P(Policies, SchedulerSlice,
                         testing::Values(SliceCase{"Ordinary", SCHED_OTHER, 0, true},
                                         SliceCase{"OrdinaryNiced", SCHED_OTHER, 5, true},
                                         SliceCase{"Batch", SCHED_BATCH, 0, false},
                                         SliceCase{"Idle", SCHED_IDLE, 0, false}),
                         [](const testing::TestParamInfo<SliceCase>& info) { return info.param.name; });

} // namespace
