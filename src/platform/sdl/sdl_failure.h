#pragma once
// A failure in play that the game survives, such as a frame that could not be shown: told on
// stderr in the program's usual form ("brivona: cannot show the frame: SDL's reason"), once, and
// again only after the call has worked in between, so that a failing call repeated a hundred
// times a second is still one line.

#include <cstdio>
#include <string>

namespace platform::sdl {

class PlayFailure {
public:
    explicit PlayFailure(std::string what, std::FILE* out = stderr) : what_(std::move(what)), out_(out) {}

    // `reason` is SDL's error text; an empty one is said to be missing rather than left out.
    void failed(const std::string& reason);
    void succeeded() { told_ = false; }

private:
    std::string what_;
    std::FILE* out_;
    bool told_ = false;
};

} // namespace platform::sdl
