#pragma once
// The event loop, the one place that decides what runs when:
//   1. the start-up tick of the timer armed while the window was built, before any input;
//   2. then, round after round: all waiting input, one event at a time; the repaint of what was
//      marked, once no input waits, in one present; one wait for input until the next tick falls
//      due (to the nanosecond; at once when one is due already); and, unless input came, that
//      tick. Nothing else waits, sleeps or spins.
// The gauge's repaint at once is composed at once and shown by the round's present, which follows
// before anything else can show or wait (the error box shows it first).
// Ticks due in the same millisecond run one after another with a repaint between them; that
// repaint is composed in order, but sent to the screen together with the next one (unless input
// comes first), so that the next tick waits for no present: the player misses only a frame that
// would have lasted as long as one handler. A chain of such ties is as long as the timers due in
// that millisecond.
// A PlatformError raised by a handler ends that handler, is shown in the error box, and the loop
// carries on. Any other exception is a programming error: it leaves the loop.
// The error box is a window of its own, driven by this same loop: while it is up the timers keep
// ticking and the main window keeps repainting, but the main window takes no input (the keyboard
// goes to the box, clicks nowhere). Errors raised while a box is up are shown one after another,
// each once the one before is closed.

#include "platform/base/input.h"
#include "platform/controls/error_box.h"
#include "platform/controls/form.h"
#include "platform/loop/loop_observer.h"
#include "platform/loop/loop_recorder.h"
#include "platform/loop/timer.h"
#include "platform/paint/font.h"
#include "platform/paint/framebuffer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A window of the window system's: the main window, or the error box over it. A dialog closes
// when it is destroyed.
class BackendWindow {
public:
    virtual ~BackendWindow() = default;
    // Shows the given areas of the window's framebuffer on screen.
    virtual void present(const Framebuffer& frame, const std::vector<TRect>& areas) = 0;
};

// What the event loop needs of the window system.
class Backend {
public:
    virtual ~Backend() = default;
    // The next waiting input event, without blocking, marked with the window it is for and in
    // that window's own pixels.
    virtual bool pollInput(InputEvent& event) = 0;
    // Blocks until input arrives or `clock` reaches `deadlineNs` (for ever when there is none);
    // returns at once when input waits or the deadline has passed. True when input may wait.
    virtual bool waitForInput(const Clock& clock, std::optional<std::int64_t> deadlineNs) = 0;
    [[nodiscard]] virtual BackendWindow& mainWindow() = 0;
    // The error box's window, over the main window and modal to it, with its caption and client
    // size; its input is marked for the box. `text` is for a backend that cannot open the window:
    // it says the message its own way and returns null.
    virtual std::unique_ptr<BackendWindow> openDialog(const std::string& caption, const std::string& text, int width,
                                                      int height) = 0;
};

class Application {
public:
    // Installs the immediate repaint into the form's scene; the destructor takes it out again, so
    // the form may outlive the application.
    Application(std::string title, TCustomForm& form, TimerService& timers, Backend& backend);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    [[nodiscard]] const Framebuffer& frame() const { return frame_; }

    // Runs the loop until the window is closed, blocking in the backend's wait between rounds;
    // returns the exit status.
    int run(TTimer& startupTimer);

    // One round of the loop, for a driver that cannot block (the browser's callbacks) and for
    // run() alike, so that both keep the same rules: first what ended the wait since the last
    // round (`inputCame`: input may wait, and a frame held back for a tied tick goes out; otherwise
    // the tick that fell due runs), then all waiting input, the repaint and its present. Returns
    // when to come back: the next tick's deadline in nanoseconds on the timers' clock, or nothing
    // (only input). The first round after startupTick() runs no tick. After closed() there is no
    // next round.
    std::optional<std::int64_t> step(bool inputCame);

    // The loop's steps, for drivers that bring their own input and time (tests, replays).
    // repaint() presents at once everything composed, ties or not.
    void startupTick(TTimer& timer);
    void handle(const InputEvent& event);
    void repaint();
    bool runDueTick();
    [[nodiscard]] bool closed() const { return closed_; }
    // The error box on screen and its pixels, or null.
    [[nodiscard]] const ErrorBox* errorBox() const { return box_.get(); }
    [[nodiscard]] const Framebuffer* errorBoxFrame() const { return boxFrame_.get(); }

    // Called after every handler that returned normally (a dispatched input event, a timer tick),
    // with what ran and the time it ran at. The test and sanitizer builds check the game's
    // invariants here. After a handler has raised, it is no longer called: a handler stopped
    // halfway may leave the game in a state that play never reaches.
    void setAfterHandler(std::function<void(const char* what, std::int64_t nowMs)> hook)
    {
        afterHandler_ = std::move(hook);
    }

    // A measuring tool's view of the loop (null: none, the default).
    void setObserver(LoopObserver* observer);
    // A recording of the handlers the loop runs (null: none, the default).
    void setRecorder(LoopRecorder* recorder) { recorder_ = recorder; }

private:
    template <typename Handler>
    void guarded(Handler&& handler, const char* what);
    void dispatchToForm(const InputEvent& event);
    void handleWaitingInput();
    void composeMarked();
    // Whether the next tick, due at `dueMs`, is due at the same millisecond as the one that just ran.
    [[nodiscard]] bool tiedTickDue(std::optional<std::int64_t> dueMs) const;
    void repaintNow(TRect area);
    void presentComposed();
    void present(const std::vector<TRect>& areas);
    void showError(const std::string& text);
    void openWaitingErrorBox();
    void handleErrorBoxInput(const InputEvent& event);
    void repaintErrorBox();
    [[nodiscard]] bool overlapsComposed(TRect area) const;

    std::string title_;
    TCustomForm& form_;
    TimerService& timers_;
    Backend& backend_;
    Framebuffer frame_;
    std::vector<TRect> marked_;    // the areas composeMarked() took from the scene
    std::vector<TRect> composed_;  // repainted at once into frame_, to be seen before painted over
    std::vector<TRect> repainted_; // marked areas composed into frame_, not yet presented: may be painted over
    std::optional<std::int64_t> lastTickDueMs_; // when the last tick the loop ran fell due
    std::optional<std::int64_t> awaitedDueMs_;  // the tick the last round's wait was for
    bool stepped_ = false;
    bool closed_ = false;
    std::deque<std::string> waitingErrors_;
    std::unique_ptr<Font> boxFont_; // made with the first box
    std::unique_ptr<ErrorBox> box_;
    std::unique_ptr<Framebuffer> boxFrame_;
    std::unique_ptr<BackendWindow> boxWindow_;
    std::function<void(const char*, std::int64_t)> afterHandler_;
    LoopObserver* observer_ = nullptr;
    LoopRecorder* recorder_ = nullptr;
};

} // namespace platform
