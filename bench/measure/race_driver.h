#pragma once
// Plays the game as a player would, through the X server: finds its window, types keys with
// XTest and keeps the green car out of the way of the traffic by looking at the road (a visible
// car is one with pure blue or pure red pixels). A crash is seen the same way, and answered
// with a new race.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace measure {

struct SentKey {
    char character;
    std::int64_t atNs; // CLOCK_MONOTONIC, just before the key went out
};

class RaceDriver {
public:
    RaceDriver(); // opens $DISPLAY; throws when it cannot
    ~RaceDriver();
    RaceDriver(const RaceDriver&) = delete;
    RaceDriver& operator=(const RaceDriver&) = delete;

    // Waits up to `timeoutMs` for a viewable window whose name ends with `name`; gives it the focus.
    bool findWindow(const std::string& name, int timeoutMs);

    // As findWindow, but leaves the focus where it is: for a reader of another program's window.
    bool watchWindow(const std::string& name, int timeoutMs);
    // Reads the road of the window found, as the driver does every 15 ms while it drives.
    void readRoad() { look(); }

    void type(char character);
    void typeAll(const std::string& characters, int gapMs);

    // Dodges for `seconds`; after a crash starts a new race and types `afterNewRace` (the gear).
    // Returns how many crashes it saw.
    int drive(double seconds, const std::string& afterNewRace);

    [[nodiscard]] const std::vector<SentKey>& sentKeys() const { return sent_; }
    // The X id of the window found, 0 before.
    [[nodiscard]] unsigned long windowId() const;

private:
    struct Road;
    bool look(); // reads the road into road_; false when it could not
    // The lowest row a visible car of `lane` reaches on the road, 0 when none is near.
    [[nodiscard]] int nearestCar(int lane) const;
    [[nodiscard]] bool crashed() const;
    [[nodiscard]] int playerLane() const;

    std::unique_ptr<Road> road_;
    std::vector<SentKey> sent_;
    int lane_ = 4; // the green car starts in lane 4
};

} // namespace measure
