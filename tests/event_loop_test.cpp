// The event loop's order: the start-up tick first, then input, then the repaint, then due ticks,
// sleeping in between; handler errors go to the error box and the loop carries on.

#include "platform/base/platform_error.h"
#include "platform/controls/gauge.h"
#include "platform/controls/group_box.h"
#include "platform/loop/application.h"
#include "platform/paint/font.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::InputEvent;

// A window system on a virtual clock: input arrives at scripted times, and sleeping moves the
// clock to the deadline or to the next input, whichever comes first.
class ScriptedBackend final : public platform::Backend {
public:
    // Keeps references to both, so the clock and the log must outlive the backend. The tests hand
    // the same log to the form and the timers, which puts paints, keys and ticks into one
    // sequence.
    ScriptedBackend(platform::VirtualClock& clock, std::vector<std::string>& log) : clock_(clock), log_(log) {}

    // Events are kept in the order of the calls and not sorted. Polling and waiting look at the
    // front alone, so times must be given in ascending order.
    void at(std::int64_t time, InputEvent event) { script_.push_back({time, event}); }

    // Hands out one event per call, and none before its time has come. Events with the same time
    // come out in script order, as 'x' and 'y' at 25 do.
    bool pollInput(InputEvent& event) override
    {
        if (script_.empty() || script_.front().time > clock_.nowMs()) {
            return false;
        }
        event = script_.front().event;
        script_.pop_front();
        return true;
    }
    // Input that arrives during the next wait, at the time it begins.
    void duringNextWait(InputEvent event) { duringWait_.push_back(event); }

    // Returns true when input is ready to be polled and false when the deadline came first.
    // Instead of blocking it moves the virtual clock, so a run takes no real time and gives the
    // same result each time.
    bool waitForInput(const platform::Clock&, std::optional<std::int64_t> deadlineNs) override
    {
        // Recorded before the early returns, so the list holds one deadline per call, even for
        // waits that do not sleep.
        waits.push_back(deadlineNs);
        if (!duringWait_.empty()) {
            for (const InputEvent& event : duringWait_) {
                // Stamped with the present time and put ahead of the later scripted events, so the
                // next poll delivers it.
                script_.push_front({clock_.nowMs(), event});
            }
            duringWait_.clear();
            return true;
        }
        // A deadline already reached is no sleep, just a look for input, and a frame may still be
        // held back then. For two ticks due at 10, the wait between them has deadline 10 with the
        // clock at 10 and is not counted.
        if ((!deadlineNs || *deadlineNs > clock_.nowNs()) && !showsTheFrame()) {
            ++sleptWithoutTheFrame; // the player would look at a frame older than the window's pixels
        }
        std::optional<std::int64_t> wake;
        if (deadlineNs) {
            // Nanoseconds to whole milliseconds, the unit of the script: 30'000'000 becomes 30.
            wake = *deadlineNs / platform::Clock::kNsPerMs;
        }
        // Input wins when it is strictly earlier. At equal times the clock stops at the same
        // millisecond, and the return value below still reports the input.
        if (!script_.empty() && (!wake || script_.front().time < *wake)) {
            wake = script_.front().time;
        }
        // Without a timer or scripted input the clock could not move on; the Close makes run()
        // return instead of looping forever.
        if (!wake) { // nothing will ever happen again: the user closes the window
            script_.push_back({clock_.nowMs(), InputEvent::of(InputEvent::Kind::Close)});
            return true;
        }
        // The larger of the two keeps the clock from running backwards: a deadline of 30, when a
        // slow handler has already brought the clock to 35, leaves it at 35.
        clock_.set(std::max(*wake, clock_.nowMs()));
        return !script_.empty() && script_.front().time <= clock_.nowMs();
    }
    platform::BackendWindow& mainWindow() override { return main_; }
    // Reached through MainWindow. It copies just the given areas to the simulated screen, so a
    // pixel that was composed but left out of the areas stays old there and showsTheFrame() finds
    // it.
    void present(const platform::Framebuffer& frame, const std::vector<platform::TRect>& areas)
    {
        log_.push_back("paint@" + std::to_string(clock_.nowMs()));
        // Made at the first present, when the frame's size becomes known.
        if (!screen_) {
            screen_ = std::make_unique<platform::Framebuffer>(frame.width(), frame.height());
        }
        // A pointer and not a copy: showsTheFrame() must see what has been composed since this
        // present. The frame therefore has to stay alive as long as the backend is asked.
        frame_ = &frame;
        for (const platform::TRect& area : areas) {
            // Clipped to the frame so the pixel loops stay within both buffers; the text recorded
            // below keeps the area as it was passed.
            const platform::TRect shown = area.intersected(frame.rect());
            for (int y = shown.Top; y < shown.Top + shown.Height; ++y) {
                for (int x = shown.Left; x < shown.Left + shown.Width; ++x) {
                    screen_->at(x, y) = frame.at(x, y);
                }
            }
        }
        // Written as left,top,widthxheight, for example "present 0,15,20x5", with a space before
        // each further area. The expected lists use the same form.
        std::string shown = "present";
        for (const platform::TRect& area : areas) {
            shown += " " + std::to_string(area.Left) + "," + std::to_string(area.Top) + "," +
                     std::to_string(area.Width) + "x" + std::to_string(area.Height);
        }
        seen.push_back(shown);
    }
    // The caller owns the returned window. Opening goes into both lists: errors holds
    // "caption|text", while seen places the box among the main window's presents.
    std::unique_ptr<platform::BackendWindow> openDialog(const std::string& caption, const std::string& text, int,
                                                        int) override
    {
        errors.push_back(caption + "|" + text);
        seen.push_back("error box");
        return std::make_unique<BoxWindow>();
    }

    // The pixels presented so far are the window's whole frame (true before the first present).
    [[nodiscard]] bool showsTheFrame() const
    {
        if (frame_ == nullptr) {
            return true;
        }
        for (int y = 0; y < frame_->height(); ++y) {
            for (int x = 0; x < frame_->width(); ++x) {
                if (screen_->at(x, y) != frame_->at(x, y)) {
                    return false;
                }
            }
        }
        return true;
    }

    std::vector<std::string> errors;
    std::vector<std::string> seen; // presents with their areas, and error boxes, in order
    // An empty entry is a wait without a deadline, as when no timer is running.
    std::vector<std::optional<std::int64_t>> waits;
    int sleptWithoutTheFrame = 0; // waits that slept before all composed pixels were presented

private:
    // The main window's presents are the backend's; the box's show nothing.
    class MainWindow final : public platform::BackendWindow {
    public:
        explicit MainWindow(ScriptedBackend& backend) : backend_(backend) {}
        void present(const platform::Framebuffer& frame, const std::vector<platform::TRect>& areas) override
        {
            backend_.present(frame, areas);
        }

    private:
        ScriptedBackend& backend_;
    };
    class BoxWindow final : public platform::BackendWindow {
    public:
        // Empty so that painting the box adds no paint to the log and no present to seen; both
        // describe the main window alone.
        void present(const platform::Framebuffer&, const std::vector<platform::TRect>&) override {}
    };

    struct Scripted {
        std::int64_t time;
        InputEvent event;
    };
    // Built before the clock and log references below it. That works because the constructor
    // stores the reference to the backend and does not use it yet.
    MainWindow main_{*this};
    platform::VirtualClock& clock_;
    std::vector<std::string>& log_;
    // A deque, because scripted events join at the back and those that arrive during a wait join
    // at the front.
    std::deque<Scripted> script_;
    std::vector<InputEvent> duringWait_;
    std::unique_ptr<platform::Framebuffer> screen_; // what the presents put on screen
    const platform::Framebuffer* frame_ = nullptr;
};

// At 20x20, a repaint of the whole form reads "0,0,20x20" in the backend's list. The key handler
// holds references, so the log and the clock must outlive the form.
class LoggingForm final : public platform::TCustomForm {
public:
    explicit LoggingForm(std::vector<std::string>& log, const platform::Clock& clock)
        : TCustomForm("test", 20, 20, 0x808080)
    {
        OnKeyPress = [&log, &clock](std::uint8_t& key) {
            // The cast prints the key as its letter; appended as it is, the number would not read
            // as "key a@0".
            log.push_back(std::string("key ") + static_cast<char>(key) + "@" + std::to_string(clock.nowMs()));
        };
    }
};

// The members are declared in the order they depend on each other: the service needs the clock,
// the backend the clock and log, the application the form, service and backend. Timers come last
// and are destroyed first, while their service still exists.
class EventLoop : public ::testing::Test {
protected:
    // Creates, sets up and starts a timer; with the clock at 0 its first due time is the interval.
    // The returned reference stays valid as more timers are added, because the vector moves the
    // pointers and not the timers.
    platform::TTimer& timer(const std::string& name, std::uint32_t interval, std::function<void()> also = {})
    {
        auto& t = *timers_.emplace_back(std::make_unique<platform::TTimer>(service, name));
        t.SetInterval(interval);
        // The tick is logged before the extra action, so an action that throws still leaves its
        // tick in the log.
        t.SetOnTimer([this, name, also = std::move(also)] {
            log.push_back(name + "@" + std::to_string(clock.nowMs()));
            if (also) {
                also();
            }
        });
        t.SetEnabled(true);
        return t;
    }

    std::vector<std::string> log;
    platform::VirtualClock clock;
    platform::TimerService service{clock};
    ScriptedBackend backend{clock, log};
    LoggingForm form{log, clock};
    platform::Application application{"Brivona v1.0", form, service, backend};
    std::vector<std::unique_ptr<platform::TTimer>> timers_;
};

// The timer given to run() ticks at 0 although its interval is 7. It then stops itself, the key
// and the paint follow, and nothing is left to wait for, so the backend supplies the Close that
// ends the run.
TEST_F(EventLoop, StartUpTickComesBeforeWaitingInputAndThePaint)
{
    // The handler has to be written before timer() returns the timer it stops, so it goes through
    // this pointer. It is set before run(), the first time the handler can be called.
    platform::TTimer* self = nullptr;
    platform::TTimer& track = timer("Timer8", 7, [&] { self->SetEnabled(false); });
    self = &track;
    backend.at(0, InputEvent::typed('a'));
    EXPECT_EQ(application.run(track), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Timer8@0", "key a@0", "paint@0"}));
    EXPECT_EQ(backend.waits.back(), std::nullopt) << "with no timer running the loop sleeps until input";
}

// The 'x' handler moves the clock from 25 to 35, past the tick due at 30. The waiting 'y' is still
// taken first, one paint covers both keys, and the late tick follows at 35. The next comes at 40,
// not 45, because due times keep to the interval's grid.
TEST_F(EventLoop, InputAndRepaintComeBeforePendingTicks)
{
    platform::TTimer& startup = timer("startup", 1000);
    // run() takes a timer for the start-up tick, but a disabled one gets none, which is why the
    // log starts with the paint and has no "startup@0".
    startup.SetEnabled(false);
    timer("T", 10, [&] { form.scene().invalidateAll(); });
    // Replaces the handler set by LoggingForm, so it has to log the key itself.
    form.OnKeyPress = [&](std::uint8_t& key) {
        log.push_back(std::string("key ") + static_cast<char>(key) + "@" + std::to_string(clock.nowMs()));
        form.scene().invalidateAll();
        if (key == 'x') {
            clock.advance(10); // a slow handler: the tick due at 30 falls due meanwhile
        }
    };
    backend.at(25, InputEvent::typed('x'));
    backend.at(25, InputEvent::typed('y'));
    backend.at(42, InputEvent::of(InputEvent::Kind::Close));
    application.run(startup);
    EXPECT_EQ(log, (std::vector<std::string>{"paint@0", "T@10", "paint@10", "T@20", "paint@20", "key x@25", "key y@35",
                                             "paint@35", "T@35", "paint@35", "T@40", "paint@40"}));
}

// T ticks at 10, 20, 30 and 40 before the Close at 45. The second tick raises, and the two after
// it show that neither the error nor the refusal stops a timer that is already running.
TEST_F(EventLoop, ARaisingHandlerShowsTheErrorBoxAndTheGameGoesOn)
{
    platform::TTimer& startup = timer("startup", 1000);
    startup.SetEnabled(false);
    // Enabled by the helper and switched off again, so that enabling it in the handler asks for a
    // new timer, which is what gets refused.
    platform::TTimer& victim = timer("victim", 1000);
    victim.SetEnabled(false);
    service.setRefusesNewTimers(false);
    int ticks = 0;
    timer("T", 10, [&] {
        if (++ticks == 2) {
            service.setRefusesNewTimers(true);
            victim.SetEnabled(true); // raises: ends this handler here
            log.push_back("not reached");
        }
    });
    backend.at(45, InputEvent::of(InputEvent::Kind::Close));
    EXPECT_EQ(application.run(startup), 0);
    EXPECT_EQ(backend.errors, (std::vector<std::string>{"Brivona v1.0|Not enough timers available."}));
    EXPECT_EQ(ticks, 4) << "the timer that was running keeps running";
    EXPECT_EQ(std::count(log.begin(), log.end(), "not reached"), 0);
}

// The exception leaves from the start-up tick at 0. The Close at 45 is there to end the run should
// the loop ever swallow the error.
TEST_F(EventLoop, AProgrammingErrorLeavesTheLoopWithoutAnErrorBox)
{
    platform::TTimer& track = timer("T", 10, [] { throw std::logic_error("lane 8 of 7"); });
    backend.at(45, InputEvent::of(InputEvent::Kind::Close));
    EXPECT_THROW(application.run(track), std::logic_error);
    EXPECT_TRUE(backend.errors.empty()) << "the error box is for the platform's refusals, not for bugs";
}

TEST_F(EventLoop, SleepsToTheNanosecondTheNextTickFallsDue)
{
    platform::TTimer& track = timer("T", 10);
    backend.at(25, InputEvent::of(InputEvent::Kind::Close));
    application.run(track); // ticks at 0 (start-up), 10 and 20
    // The third wait has the deadline 30 but is cut short by the Close at 25. The list holds what
    // the loop asked for, not how long it slept.
    const std::vector<std::optional<std::int64_t>> deadlines{10'000'000, 20'000'000, 30'000'000};
    EXPECT_EQ(backend.waits, deadlines);
}

// The gauge's repaint at once (Scene::repaintNow) inside a tick, followed by other changes of the
// same handler: what the player sees, in order.
TEST_F(EventLoop, ARepaintAtOnceIsShownByTheRoundsPresentUnlessSomethingWouldComeFirst)
{
    using platform::TRect;
    // Mark invalidates an area for the round's normal repaint, AtOnce paints it inside the
    // handler, and Raise ends the handler with a platform error.
    enum class Step { Mark, AtOnce, Raise };
    struct Case {
        const char* what;
        std::vector<std::pair<Step, TRect>> steps;
        std::vector<std::string> seenAfterTheTick;
    };
    const TRect gauge{0, 15, 20, 5};
    const TRect car{0, 0, 5, 5};
    // Rows 10 to 19 and columns 0 to 9, so it overlaps the gauge's rows 15 to 19. The car's rows 0
    // to 4 stay clear of the gauge, and the two can share one present.
    const TRect overGauge{0, 10, 10, 10};
    const Case cases[] = {
        {"alone: one present", {{Step::AtOnce, gauge}}, {"present 0,15,20x5"}},
        {"with other changes: still one present",
         {{Step::Mark, car}, {Step::AtOnce, gauge}},
         {"present 0,0,5x5 0,15,20x5"}},
        {"twice: the first state is shown before the second is painted",
         {{Step::AtOnce, gauge}, {Step::AtOnce, gauge}},
         {"present 0,15,20x5", "present 0,15,20x5"}},
        {"painted over later in the handler: shown before",
         {{Step::AtOnce, gauge}, {Step::Mark, overGauge}},
         {"present 0,15,20x5", "present 0,10,10x10"}},
        {"the handler raises: shown before the error box",
         {{Step::AtOnce, gauge}, {Step::Raise, {}}},
         {"present 0,15,20x5", "error box"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These locals hide the fixture's members of the same names, so each case starts with
        // empty lists and the clock at 0.
        std::vector<std::string> log;
        platform::VirtualClock clock;
        platform::TimerService service{clock};
        ScriptedBackend backend{clock, log};
        LoggingForm form{log, clock};
        platform::Application application{"Brivona v1.0", form, service, backend};
        platform::TTimer once(service, "T");
        once.SetInterval(10);
        once.SetOnTimer([&] {
            // Stopped before the steps run, since a Raise step leaves the handler and would
            // otherwise let the timer tick again.
            once.SetEnabled(false);
            for (const auto& [step, area] : c.steps) {
                if (step == Step::Mark) {
                    form.scene().invalidate(area);
                } else if (step == Step::AtOnce) {
                    form.scene().repaintNow(area);
                } else {
                    throw platform::PlatformError(platform::kNotEnoughTimers);
                }
            }
        });
        once.SetEnabled(true);
        // Not enabled, so it gives no start-up tick and the first entry seen is the first frame.
        platform::TTimer startup(service, "startup");
        backend.at(50, InputEvent::of(InputEvent::Kind::Close));
        application.run(startup);
        // Needed before front() and begin() + 1, which an empty list does not allow.
        ASSERT_FALSE(backend.seen.empty());
        EXPECT_EQ(backend.seen.front(), "present 0,0,20x20") << "the first frame";
        EXPECT_EQ(std::vector<std::string>(backend.seen.begin() + 1, backend.seen.end()), c.seenAfterTheTick);
    }
}

// Three panels and a gauge whose changes the timers' handlers make, so that what the presents put
// on screen can be set beside the window's pixels.
class TiedTicksForm final : public platform::TCustomForm {
public:
    TiedTicksForm(std::vector<std::string>& log, const platform::Clock& clock) : TCustomForm("ties", 40, 20, 0x808080)
    {
        OnKeyPress = [&log, &clock](std::uint8_t& key) {
            log.push_back(std::string("key ") + static_cast<char>(key) + "@" + std::to_string(clock.nowMs()));
        };
        // Done in the body, when the panels and the gauge have been built; the order of the calls
        // is the paint order.
        for (platform::TGroupBox& panel : panels) {
            addToPaintOrder(panel);
        }
        addToPaintOrder(gauge);
    }

    platform::Font font{platform::FontFace::Classic, 12};
    // Set 4 pixels apart from each other and above the gauge, so each change stays a separate area
    // in the present.
    platform::TGroupBox panels[3]{
        {scene(), {0, 0, 4, 4}, 0x0000FF}, {scene(), {8, 0, 4, 4}, 0xFF0000}, {scene(), {16, 0, 4, 4}, 0x00FF00}};
    // Declared after the font it is given. It spans the form's full width from row 10 down, and a
    // change of its progress repaints it at once.
    platform::TGauge gauge{scene(), {0, 10, 40, 10}, 0, 100, font, 0x000080, 0xFFFFFF};
};

// Ticks due in the same millisecond: the repaints between them are composed in order, and all
// sent with the present after the last one, unless input, an error box or a later change over a
// gauge's repaint at once must be seen first. The handlers run as they always did, and whenever
// the loop sleeps the screen shows every pixel of the window.
TEST(EventLoopTies, TheRepaintsBetweenTiedTicksGoWithTheLastOnesPresent)
{
    // KeyDuringTheWait makes a key arrive when the loop next looks for input, which for tied ticks
    // is between the two handlers.
    enum class Do { Toggle, Gauge, KeyDuringTheWait, Slow, Raise };
    struct Step {
        Do what;
        int value; // the panel, the gauge's progress or how many ms the handler takes
    };
    struct Once {
        const char* name;
        std::uint32_t dueMs;
        std::vector<Step> steps;
    };
    struct Case {
        const char* what;
        std::vector<Once> ticks; // timers in creation order, each ticks once
        std::vector<std::string> log;
        std::vector<std::string> seenAfterTheFirstFrame;
    };
    // These match the panels' and the gauge's rectangles in TiedTicksForm, in the form the backend
    // writes them.
    const std::string a = "0,0,4x4";
    const std::string b = "8,0,4x4";
    const std::string c = "16,0,4x4";
    const std::string gauge = "0,10,40x10";
    const Case cases[] = {
        {"due apart: each repaint is shown before the next tick",
         {{"A", 10, {{Do::Toggle, 0}}}, {"B", 15, {{Do::Toggle, 1}}}},
         {"paint@0", "A@10", "paint@10", "B@15", "paint@15"},
         {"present " + a, "present " + b}},
        {"due together: the first repaint goes with the second's",
         {{"A", 10, {{Do::Toggle, 0}}}, {"B", 10, {{Do::Toggle, 1}}}},
         {"paint@0", "A@10", "B@10", "paint@10"},
         {"present " + a + " " + b}},
        {"three together: one present after the last",
         {{"A", 10, {{Do::Toggle, 0}}}, {"B", 10, {{Do::Toggle, 1}}}, {"C", 10, {{Do::Toggle, 2}}}},
         {"paint@0", "A@10", "B@10", "C@10", "paint@10"},
         {"present " + a + " " + b + " " + c}},
        {"together, the second changes the first's area back: the frame between is not shown",
         {{"A", 10, {{Do::Toggle, 0}}}, {"B", 10, {{Do::Toggle, 0}, {Do::Toggle, 1}}}},
         {"paint@0", "A@10", "B@10", "paint@10"},
         {"present " + a + " " + b}},
        {"together after a repaint at once: shown with the second's repaint",
         {{"A", 10, {{Do::Gauge, 50}}}, {"B", 10, {{Do::Toggle, 1}}}},
         {"paint@0", "A@10", "B@10", "paint@10"},
         {"present " + b + " " + gauge}},
        {"the second repaints the first's repaint at once again: the first state is seen first",
         {{"A", 10, {{Do::Gauge, 50}}}, {"B", 10, {{Do::Gauge, 60}}}},
         {"paint@0", "A@10", "B@10", "paint@10", "paint@10"},
         {"present " + gauge, "present " + gauge}},
        {"input comes before the second: the held frame is shown before it is taken",
         {{"A", 10, {{Do::Toggle, 0}, {Do::KeyDuringTheWait, 'k'}}}, {"B", 10, {{Do::Toggle, 1}}}},
         {"paint@0", "A@10", "paint@10", "key k@10", "B@10", "paint@10"},
         {"present " + a, "present " + b}},
        {"the second raises: the held frame is shown before the error box",
         {{"A", 10, {{Do::Toggle, 0}}}, {"B", 10, {{Do::Toggle, 1}, {Do::Raise, 0}}}},
         {"paint@0", "A@10", "B@10", "paint@10", "paint@10"},
         {"present " + a, "error box", "present " + b}},
        {"a slow handler: a tick due since in another millisecond is no tie and waits for the present",
         {{"A", 10, {{Do::Toggle, 0}, {Do::Slow, 5}}}, {"B", 12, {{Do::Toggle, 1}}}},
         {"paint@0", "A@10", "paint@15", "B@15", "paint@15"},
         {"present " + a, "present " + b}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        platform::VirtualClock clock;
        platform::TimerService service{clock};
        ScriptedBackend backend{clock, log};
        TiedTicksForm form{log, clock};
        platform::Application application{"Brivona v1.0", form, service, backend};
        std::vector<std::unique_ptr<platform::TTimer>> timers;
        for (const Once& once : c.ticks) {
            platform::TTimer& timer = *timers.emplace_back(std::make_unique<platform::TTimer>(service, once.name));
            timer.SetInterval(once.dueMs);
            // The handler runs long after this turn of the loop, so it keeps its own copy of the
            // name and binds to the case's steps, which last until run() has returned.
            timer.SetOnTimer([&, &steps = once.steps, name = std::string(once.name)] {
                log.push_back(name + "@" + std::to_string(clock.nowMs()));
                // Before the steps, so that even a timer whose handler raises ticks just once.
                timer.SetEnabled(false);
                for (const auto& [what, value] : steps) {
                    switch (what) {
                    case Do::Toggle:
                        // Toggling makes the same step work in both directions: when A hides panel
                        // 0 and B shows it again in the same millisecond, the area is still
                        // presented but the state between is not.
                        form.panels[value].SetVisible(!form.panels[value].Visible());
                        break;
                    case Do::Gauge:
                        form.gauge.SetProgress(value);
                        break;
                    case Do::KeyDuringTheWait:
                        // The key is handed over at the next wait and not now, so the loop has
                        // already composed A's repaint when the input turns up.
                        backend.duringNextWait(InputEvent::typed(static_cast<char>(value)));
                        break;
                    case Do::Slow:
                        clock.advance(value);
                        break;
                    case Do::Raise:
                        // Leaves the handler at once. What earlier steps changed remains, so panel
                        // 1, toggled before the error, is painted after the box has opened.
                        throw platform::PlatformError(platform::kNotEnoughTimers);
                    }
                }
            });
            timer.SetEnabled(true);
        }
        platform::TTimer startup(service, "startup");
        // Later than the last tick of any case, which runs at 15.
        backend.at(30, InputEvent::of(InputEvent::Kind::Close));
        application.run(startup);
        EXPECT_EQ(log, c.log);
        ASSERT_FALSE(backend.seen.empty());
        EXPECT_EQ(backend.seen.front(), "present 0,0,40x20") << "the first frame";
        EXPECT_EQ(std::vector<std::string>(backend.seen.begin() + 1, backend.seen.end()), c.seenAfterTheFirstFrame);
        // Holding a repaint back is allowed between tied ticks, but not across a wait that lets
        // time pass.
        EXPECT_EQ(backend.sleptWithoutTheFrame, 0);
        EXPECT_TRUE(backend.showsTheFrame());
    }
}

// What a measuring tool is told: each input event as it is taken, each present's start and end,
// each due tick with the time it fell due (the start-up tick is not a due tick).
class RecordingObserver final : public platform::LoopObserver {
public:
    explicit RecordingObserver(const platform::Clock& clock) : clock_(clock) {}
    void inputTaken(const InputEvent& event) override
    {
        // A Character event carries a letter to show; other kinds, such as Close, are told as
        // "other".
        const bool typed = event.kind == InputEvent::Kind::Character;
        told.push_back("input " + (typed ? std::string(1, static_cast<char>(event.character)) : "other") + at());
    }
    void presentBegins() override { told.push_back("present begins" + at()); }
    void presented(const std::vector<platform::TRect>& areas) override
    {
        // Tells the number of areas and not where they lie.
        told.push_back("presented " + std::to_string(areas.size()) + at());
    }
    void dueTick(const platform::TTimer& timer, std::int64_t dueMs) override
    {
        // Gives the due time and the present time side by side: "T due 10@13" is a tick 3 ms late.
        told.push_back(timer.Name() + " due " + std::to_string(dueMs) + at());
    }
    std::vector<std::string> told;

private:
    [[nodiscard]] std::string at() const { return "@" + std::to_string(clock_.nowMs()); }
    const platform::Clock& clock_;
};

// The key holds the clock until 13, so the tick due at 10 is told at 13 and the next one at its
// own time, 20. The tick due at 30 is missing because the Close at 30 is input and is taken first.
TEST_F(EventLoop, TellsAnObserverWhatItTakesPresentsAndTicks)
{
    platform::TTimer& track = timer("T", 10, [&] { form.scene().invalidateAll(); });
    form.OnKeyPress = [&](std::uint8_t&) { clock.advance(13); }; // a slow key: the tick due at 10 is late
    RecordingObserver observer(clock);
    // The application is given a pointer, so the observer has to stay alive until run() returns.
    application.setObserver(&observer);
    backend.at(0, InputEvent::typed('k'));
    backend.at(30, InputEvent::of(InputEvent::Kind::Close));
    application.run(track);
    const std::vector<std::string> expected{
        "input k@0",      "present begins@13", "presented 1@13",    "T due 10@13",    "present begins@13",
        "presented 1@13", "T due 20@20",       "present begins@20", "presented 1@20", "input other@30"};
    EXPECT_EQ(observer.told, expected);
    EXPECT_EQ(backend.seen.size(), 3u) << "each present told once";
}

// Close and 'z' share the time 15, and Close was scripted first. The key would have been logged,
// so "T@10" as the last entry shows that the loop stopped without taking the rest of the input.
TEST_F(EventLoop, CloseEndsTheLoopAtOnceWithStatusZero)
{
    platform::TTimer& track = timer("T", 10);
    backend.at(15, InputEvent::of(InputEvent::Kind::Close));
    backend.at(15, InputEvent::typed('z'));
    EXPECT_EQ(application.run(track), 0);
    EXPECT_EQ(log.back(), "T@10") << "nothing runs after the close";
    EXPECT_TRUE(application.closed());
}

} // namespace
