/*
 * Keeps timers in creation order beside a parallel array of their deadlines, and runs at most one
 * due tick per call. Changing a timer's settings goes through restart(), which writes its deadline
 * into the array and drops the cached minimum; nextDeadline() rescans only then. A tick passes
 * through deliver(), which books the following deadline before calling the handler.
 */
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
    // Setting the same value again leaves the current period running instead of starting it
    // afresh.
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
    // The timer is stopped and its deadline cleared first, so it stays stopped when the refusal
    // below throws.
    running_ = false;
    service_.rescheduled(*this);
    if (!enabled_ || interval_ == 0 || !onTimer_) {
        return;
    }
    if (service_.refusesNewTimers_) {
        throw PlatformError(kNotEnoughTimers);
    }
    running_ = true;
    nextDue_ = service_.nowMs() + periodMs();
    service_.rescheduled(*this);
}

void TimerService::add(TTimer* timer)
{
    timer->slot_ = timers_.size();
    timers_.push_back(timer);
    dueAt_.push_back(std::numeric_limits<std::int64_t>::max());
}

void TimerService::remove(TTimer* timer)
{
    const std::size_t slot = timer->slot_;
    // Erasing keeps the others in creation order, which decides ties; each timer behind the gap
    // then needs its new slot.
    timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(slot));
    dueAt_.erase(dueAt_.begin() + static_cast<std::ptrdiff_t>(slot));
    for (std::size_t i = slot; i < timers_.size(); ++i) {
        timers_[i]->slot_ = i;
    }
    earliestKnown_ = false;
}

void TimerService::rescheduled(const TTimer& timer)
{
    // A stopped timer holds the maximum value, so the minimum scan passes over it without a test.
    dueAt_[timer.slot_] = timer.running_ ? timer.nextDue_ : std::numeric_limits<std::int64_t>::max();
    earliestKnown_ = false;
}

std::int64_t TimerService::earliest() const
{
    if (!earliestKnown_) {
        earliest_ = std::numeric_limits<std::int64_t>::max();
        for (const std::int64_t due : dueAt_) {
            earliest_ = std::min(earliest_, due);
        }
        earliestKnown_ = true;
    }
    return earliest_;
}

std::optional<std::int64_t> TimerService::nextDeadline() const
{
    const std::int64_t due = earliest();
    if (due == std::numeric_limits<std::int64_t>::max()) {
        return std::nullopt;
    }
    return due;
}

bool TimerService::runOneDueTick()
{
    const std::int64_t now = nowMs();
    if (earliest() > now) {
        return false;
    }
    // The first timer due (ties: creation order), and the earliest deadline of all the others.
    // Selections rather than branches: which timer comes first changes from tick to tick.
    std::size_t firstSlot = 0;
    // Slot 0 exists here: without timers, earliest() is the maximum and the call has already
    // returned.
    std::int64_t firstDue = dueAt_[0];
    std::int64_t othersEarliest = std::numeric_limits<std::int64_t>::max();
    for (std::size_t slot = 1; slot < dueAt_.size(); ++slot) {
        const std::int64_t due = dueAt_[slot];
        const bool sooner = due < firstDue;
        othersEarliest = std::min(othersEarliest, sooner ? firstDue : due);
        firstSlot = sooner ? slot : firstSlot;
        firstDue = sooner ? due : firstDue;
    }
    TTimer* first = timers_[firstSlot];
    // Periods missed while other work ran merge into this one tick; the schedule keeps its phase.
    const std::int64_t period = first->periodMs();
    const std::int64_t late = now - first->nextDue_;
    // With period 50, a tick due at 100 that runs at 230 is 130 late: lastDue becomes 200 and the
    // next tick falls at 250.
    const std::int64_t lastDue = late < period ? first->nextDue_ : first->nextDue_ + late / period * period;
    if (dueTickObserver_) {
        dueTickObserver_(*first, first->nextDue_);
    }
    const HeldTime held(*this, now);
    deliver(*first, lastDue, othersEarliest);
    return true;
}

void TimerService::tickNow(TTimer& timer)
{
    if (timer.running_) {
        // deliver() gets no minimum of the other timers here, so the cache must be rebuilt by the
        // next query.
        earliestKnown_ = false;
        const std::int64_t now = nowMs();
        const HeldTime held(*this, now);
        deliver(timer, now);
    }
}

void TimerService::deliver(TTimer& timer, std::int64_t due, std::optional<std::int64_t> othersEarliest)
{
    // Booked before the handler runs, so that a restart or stop made inside it is not overwritten
    // afterwards.
    timer.nextDue_ = due + timer.periodMs();
    dueAt_[timer.slot_] = timer.nextDue_;
    if (othersEarliest) {
        earliest_ = std::min(*othersEarliest, timer.nextDue_);
        earliestKnown_ = true;
    }
    // The handler may change any timer, this one included; the schedule follows at once.
    const std::shared_ptr<const std::function<void()>> handler = timer.onTimer_;
    (*handler)();
}

} // namespace platform
