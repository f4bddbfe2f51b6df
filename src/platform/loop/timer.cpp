#include "platform/loop/timer.h"

#include "platform/base/platform_error.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace platform {

TTimer::TTimer(TimerService& service, std::string name) : service_(service), name_(std::move(name))
{
    service_.add(this);
}

TTimer::~TTimer()
{
    service_.remove(this);
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    restart();
}

void TTimer::SetInterval(std::uint32_t interval)
{
    if (interval == interval_) {
        return;
    }
    interval_ = interval;
    restart();
}

void TTimer::SetOnTimer(std::function<void()> handler)
{
    onTimer_ = handler ? std::make_shared<const std::function<void()>>(std::move(handler)) : nullptr;
    restart();
}

std::uint32_t TTimer::periodMs() const
{
    return std::max(interval_, TimerService::kResolutionMs);
}

void TTimer::restart()
{
    running_ = false;
    if (!enabled_ || interval_ == 0 || !onTimer_) {
        return;
    }
    if (service_.refusesNewTimers_) {
        throw PlatformError(kNotEnoughTimers);
    }
    running_ = true;
    nextDue_ = service_.nowMs() + periodMs();
}

void TimerService::remove(TTimer* timer)
{
    std::erase(timers_, timer);
}

std::optional<std::int64_t> TimerService::nextDeadline() const
{
    // A plain minimum, made an optional once at the end: the loop asks before every tick.
    std::int64_t earliest = std::numeric_limits<std::int64_t>::max();
    bool anyRunning = false;
    for (const TTimer* timer : timers_) {
        if (timer->running_) {
            earliest = std::min(earliest, timer->nextDue_);
            anyRunning = true;
        }
    }
    if (!anyRunning) {
        return std::nullopt;
    }
    return earliest;
}

bool TimerService::runOneDueTick()
{
    const std::int64_t now = nowMs();
    TTimer* first = nullptr;
    for (TTimer* timer : timers_) {
        if (timer->running_ && timer->nextDue_ <= now && (first == nullptr || timer->nextDue_ < first->nextDue_)) {
            first = timer;
        }
    }
    if (first == nullptr) {
        return false;
    }
    // Periods missed while other work ran merge into this one tick; the schedule keeps its phase.
    const std::int64_t period = first->periodMs();
    const std::int64_t lastDue = first->nextDue_ + (now - first->nextDue_) / period * period;
    if (dueTickObserver_) {
        dueTickObserver_(*first, first->nextDue_);
    }
    const HeldTime held(*this, now);
    deliver(*first, lastDue);
    return true;
}

void TimerService::tickNow(TTimer& timer)
{
    if (timer.running_) {
        const std::int64_t now = nowMs();
        const HeldTime held(*this, now);
        deliver(timer, now);
    }
}

void TimerService::deliver(TTimer& timer, std::int64_t due)
{
    timer.nextDue_ = due + timer.periodMs();
    // The handler may change any timer, this one included; the schedule follows at once.
    const std::shared_ptr<const std::function<void()>> handler = timer.onTimer_;
    (*handler)();
}

} // namespace platform
