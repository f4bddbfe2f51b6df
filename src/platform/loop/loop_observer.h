#pragma once
// What the event loop tells a measuring tool (bench/): each input event as it is taken, each
// present, each due tick. Nothing is told, and nothing costs, unless an observer is set.

#include "platform/base/geometry.h"
#include "platform/base/input.h"
#include "platform/loop/timer.h"

#include <cstdint>
#include <vector>

namespace platform {

class LoopObserver {
public:
    virtual ~LoopObserver() = default;
    virtual void inputTaken(const InputEvent& event) = 0;
    virtual void presentBegins() = 0;
    virtual void presented(const std::vector<TRect>& areas) = 0;
    // Right before the timer's handler runs; `dueMs` on the loop's clock.
    virtual void dueTick(const TTimer& timer, std::int64_t dueMs) = 0;
};

} // namespace platform
