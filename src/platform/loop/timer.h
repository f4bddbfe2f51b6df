#pragma once
// Timers and their rules:
//   1. A timer ticks only while Enabled, Interval != 0 and a handler is attached. Interval 0 keeps
//      Enabled true and never ticks, until a non-zero Interval is assigned.
//   2. Assigning the value a property already has changes nothing: the countdown runs on. A
//      different value stops the timer and, if rule 1 allows, starts a fresh countdown now.
//   3. Disabling a timer inside its own handler stops all later ticks; the running handler ends.
//   4. Ticks are never queued: missed periods merge into one pending tick per timer; input and
//      repainting come before pending ticks (the event loop's job); an interval below the
//      resolution runs at the resolution.
//   5. A timer armed while the window is built gets its first tick as the loop's first act
//      (TimerService::tickNow).

#include "platform/base/clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class TimerService;

class TTimer {
public:
    TTimer(TimerService& service, std::string name);
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;
    ~TTimer();

    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled); // rules 2 and 3; may raise PlatformError
    [[nodiscard]] std::uint32_t Interval() const { return interval_; }
    void SetInterval(std::uint32_t interval); // rule 2; may raise PlatformError
    void SetOnTimer(std::function<void()> handler);

    [[nodiscard]] const std::string& Name() const { return name_; }
    // True while a countdown runs (rule 1 satisfied and the system accepted the timer).
    [[nodiscard]] bool running() const { return running_; }
    // The time the next tick falls due; only meaningful while running().
    [[nodiscard]] std::int64_t nextDue() const { return nextDue_; }
    [[nodiscard]] std::uint32_t periodMs() const;

private:
    friend class TimerService;
    void restart(); // stop, then start a fresh countdown when rule 1 allows

    TimerService& service_;
    std::string name_;
    bool enabled_ = false; // the window sets every timer up as it is built
    std::uint32_t interval_ = 1000;
    // Shared, so that a tick holds the handler it runs without copying it: the handler may give
    // its timer another one, or end the timer, while it runs.
    std::shared_ptr<const std::function<void()>> onTimer_;
    bool running_ = false;
    std::int64_t nextDue_ = 0;
    std::size_t slot_ = 0; // its place in the service's lists
};

class TimerService {
public:
    static constexpr std::uint32_t kResolutionMs = 10;

    explicit TimerService(const Clock& clock) : clock_(clock) {}
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    [[nodiscard]] const Clock& clock() const { return clock_; }

    // The earliest time any running timer falls due, or nothing when no timer runs.
    [[nodiscard]] std::optional<std::int64_t> nextDeadline() const;

    // Delivers the tick of the timer that fell due first (ties: creation order, Timer1 first),
    // when one is due at the clock's current time. Returns false when nothing is due. The
    // handler's exception, if any, propagates after the schedule has moved on.
    bool runOneDueTick();

    // Delivers one tick of `timer` at once, as if it fell due now (the start-up tick).
    void tickNow(TTimer& timer);

    // For a headless fast-forward: moves `timer`'s countdown on by `periods` periods, as if it
    // had ticked that many times on time, without calling its handler.
    void skipPeriods(TTimer& timer, std::int64_t periods)
    {
        timer.nextDue_ += periods * timer.periodMs();
        rescheduled(timer);
    }

    // For measuring tools: told of each due tick as it is delivered, with the time it fell due.
    void setDueTickObserver(std::function<void(const TTimer&, std::int64_t dueMs)> observer)
    {
        dueTickObserver_ = std::move(observer);
    }

    // While a handler runs, every timer it starts counts from the millisecond the handler began at:
    // a handler takes no time, as on the replay tool's virtual clock, so the moments the handlers
    // ran at (a recording) give the same schedule, whatever the clock did in between.
    class HeldTime {
    public:
        HeldTime(TimerService& service, std::int64_t nowMs) : service_(service), previous_(service.heldMs_)
        {
            service_.heldMs_ = nowMs;
        }
        ~HeldTime() { service_.heldMs_ = previous_; }
        HeldTime(const HeldTime&) = delete;
        HeldTime& operator=(const HeldTime&) = delete;

    private:
        TimerService& service_;
        std::optional<std::int64_t> previous_;
    };
    // The clock's millisecond, or the one held for the handler that runs.
    [[nodiscard]] std::int64_t nowMs() const { return heldMs_ ? *heldMs_ : clock_.nowMs(); }

    // Test hook: the system refuses every new timer from now on (or accepts them again).
    void setRefusesNewTimers(bool refuses) { refusesNewTimers_ = refuses; }

private:
    friend class TTimer;
    void add(TTimer* timer);
    void remove(TTimer* timer);
    // `timer` started, stopped or moved other than by its own tick.
    void rescheduled(const TTimer& timer);
    // `othersEarliest`, when known, is the earliest deadline of every other running timer.
    void deliver(TTimer& timer, std::int64_t due, std::optional<std::int64_t> othersEarliest = std::nullopt);
    [[nodiscard]] std::int64_t earliest() const; // max() when no timer runs

    const Clock& clock_;
    std::vector<TTimer*> timers_; // creation order breaks ties
    // Each timer's next deadline beside it, max() while it does not run: the scans read one short
    // array instead of every timer.
    std::vector<std::int64_t> dueAt_;
    bool refusesNewTimers_ = false;
    std::optional<std::int64_t> heldMs_;
    std::function<void(const TTimer&, std::int64_t)> dueTickObserver_;
    // The earliest deadline, kept between the loop's questions: a tick works it out from the scan
    // that finds the tick, and only a change by hand makes the next question scan again.
    mutable std::int64_t earliest_ = 0;
    mutable bool earliestKnown_ = false;
};

} // namespace platform
