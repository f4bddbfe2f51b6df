/*
 * Turns the loop's callbacks into fixed-size records appended to one stdio stream. The constructor
 * opens the stream, writes the Start record and only then registers as the application's observer,
 * so the callbacks use file_ without a null check. With no path, or one that cannot be opened, it
 * never registers and nothing is recorded.
 */
#include "loop_trace.h"

#include "platform/base/program_name.h"
#include "trace_format.h"

#include <cstdlib>
#include <string>

namespace measure {
namespace {

void write(std::FILE* file, RecordKind kind, std::int32_t detail, std::int64_t value)
{
    const Record record{monotonicNs(), value, kind, detail};
    std::fwrite(&record, sizeof record, 1, file);
}

// Joins the name's digits into one decimal number: "Timer8" gives 8, a name without digits 0.
std::int32_t timerNumber(const std::string& name)
{
    std::int32_t number = 0;
    for (const char c : name) {
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
        }
    }
    return number;
}

} // namespace

LoopTrace::LoopTrace(platform::Application& application, const platform::Clock& clock)
    : LoopTrace(application, clock, std::getenv("BRIVONA_LOOP_TRACE"))
{
}

LoopTrace::LoopTrace(platform::Application& application, const platform::Clock& clock, const char* path)
    : application_(application)
{
    if (path == nullptr || *path == '\0') {
        return;
    }
    file_ = std::fopen(path, "wb");
    if (file_ == nullptr) {
        std::fprintf(stderr, "%s: cannot write the loop trace to %s\n", platform::programName(), path);
        return;
    }
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
    // Taken once: with the loop clock at 2,000 ns and the monotonic one at 5,000, the offset is
    // 3,000.
    clockToMonotonicNs_ = monotonicNs() - clock.nowNs();
    write(file_, RecordKind::Start, 0, clockToMonotonicNs_);
    application_.setObserver(this);
}

LoopTrace::~LoopTrace()
{
    if (file_ != nullptr) {
        // Detached before the close, so that no callback writes to a closed stream; the
        // application must still exist here.
        application_.setObserver(nullptr);
        std::fclose(file_);
    }
}

void LoopTrace::flush()
{
    if (file_ != nullptr) {
        std::fflush(file_);
    }
}

void LoopTrace::inputTaken(const platform::InputEvent& event)
{
    const bool typed = event.kind == platform::InputEvent::Kind::Character;
    write(file_, RecordKind::Input, typed ? event.character : -1, 0);
}

void LoopTrace::presentBegins()
{
    write(file_, RecordKind::PresentBegins, 0, 0);
}

void LoopTrace::presented(const std::vector<platform::TRect>& areas)
{
    std::int64_t pixels = 0;
    for (const platform::TRect& area : areas) {
        pixels += static_cast<std::int64_t>(area.Width) * area.Height;
    }
    // Goes before its areas: the detail says how many Area records follow.
    write(file_, RecordKind::Present, static_cast<std::int32_t>(areas.size()), pixels);
    for (const platform::TRect& area : areas) {
        write(file_, RecordKind::Area, 0, packArea(area.Left, area.Top, area.Width, area.Height));
    }
}

void LoopTrace::dueTick(const platform::TTimer& timer, std::int64_t dueMs)
{
    // The value is the due time moved to the monotonic clock, so the record's own time minus it is
    // the lateness.
    write(file_, RecordKind::Tick, timerNumber(timer.Name()), dueMs * platform::Clock::kNsPerMs + clockToMonotonicNs_);
}

} // namespace measure
