#pragma once
// What the event loop tells a recording of the game (brivona --record): each handler it ran, once
// the handler has returned, with the millisecond the handler ran at. The draws the handler took
// come from the random service's own observer, before this call.

#include "platform/base/input.h"

#include <cstdint>
#include <optional>

namespace platform {

class LoopRecorder {
public:
    virtual ~LoopRecorder() = default;
    // A main-window input event (a close included, an expose never), handled at `nowMs`;
    // `pendingDueMs` is when the first tick was due as it came, if one was.
    virtual void inputHandled(const InputEvent& event, std::int64_t nowMs,
                              std::optional<std::int64_t> pendingDueMs) = 0;
    // A timer's tick that fell due at `dueMs` and ran at `nowMs` (later when the loop was late;
    // missed periods merged into it).
    virtual void tickHandled(std::int64_t dueMs, std::int64_t nowMs) = 0;
};

} // namespace platform
