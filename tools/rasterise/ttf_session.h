#pragma once
// SDL_ttf started for as long as this object lives: the one place that starts and stops it (the
// build's rasteriser and the tests that compare against it; the game never runs it).

namespace rasterise {

class TtfSession {
public:
    TtfSession(); // throws PlatformError when the font library does not start
    ~TtfSession();
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
};

} // namespace rasterise
