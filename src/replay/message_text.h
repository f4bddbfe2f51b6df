#pragma once
// The replay tool's messages quote text as every message of the game does (platform/base).

#include "platform/base/message_text.h"

namespace replay {

using platform::escapedForMessage;
using platform::kMessageTextLimit;
using platform::quotedForMessage;

} // namespace replay
