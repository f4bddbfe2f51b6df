#pragma once
// The one kind of error the component layer raises inside a handler. The event loop catches it,
// shows it in the error box and carries on.

#include <stdexcept>
#include <string>

namespace platform {

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message a refused timer raises (the error box adds the full stop).
inline constexpr const char* kNotEnoughTimers = "Not enough timers available";

} // namespace platform
