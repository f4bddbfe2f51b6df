#pragma once
// The measuring tool's build of the game (brivona-traced) records its loop: every due tick with the
// time it fell due, every input event, every present, into the file named by BRIVONA_LOOP_TRACE.
// Records are buffered and written in large blocks, so that the trace adds neither system calls
// nor memory worth counting. The game's own build has none of this. The ports' traced builds
// (bench/ports/) record the same way.

#include "platform/base/clock.h"
#include "platform/loop/application.h"

#include <cstdio>

namespace measure {

class LoopTrace final : public platform::LoopObserver {
public:
    // Records nothing when BRIVONA_LOOP_TRACE is not set.
    LoopTrace(platform::Application& application, const platform::Clock& clock);
    // Records into `path`, or nothing when it is null or empty.
    LoopTrace(platform::Application& application, const platform::Clock& clock, const char* path);
    ~LoopTrace() override;
    LoopTrace(const LoopTrace&) = delete;
    LoopTrace& operator=(const LoopTrace&) = delete;

    void inputTaken(const platform::InputEvent& event) override;
    void presentBegins() override;
    void presented(const std::vector<platform::TRect>& areas) override;
    void dueTick(const platform::TTimer& timer, std::int64_t dueMs) override;

    // Writes out what is buffered: for a program that is never ended (the browser's page).
    void flush();

private:
    platform::Application& application_;
    std::FILE* file_ = nullptr;
    std::int64_t clockToMonotonicNs_ = 0; // added to the loop clock's readings
};

} // namespace measure
