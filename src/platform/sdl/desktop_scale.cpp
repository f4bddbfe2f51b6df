/*
 * Works out how big to draw the window and where to put it, as plain arithmetic with no shared
 * state. The desktop's settings become a whole factor, a second step lowers that factor until the
 * framed window fits, and a third shifts the window's corner onto the screen area.
 */
#include "platform/sdl/desktop_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace platform::sdl {
namespace {

constexpr double kBaseDpi = 96.0;
constexpr int kLargestFactor = 16; // beyond any screen made

std::optional<int> wholeNumber(const char* text)
{
    if (text == nullptr) {
        return std::nullopt;
    }
    const std::string_view view(text);
    int value = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // The number must fill the whole text: "2" gives 2, while "1.5", "2x", "0" and an empty text
    // give nothing, so the dpi decides.
    if (error != std::errc() || end != view.data() + view.size() || value < 1) {
        return std::nullopt;
    }
    return value;
}

} // namespace

int desktopScale(const char* gdkScale, std::optional<double> xftDpi)
{
    if (const std::optional<int> forced = wholeNumber(gdkScale)) {
        return std::min(*forced, kLargestFactor);
    }
    if (!xftDpi || !std::isfinite(*xftDpi) || *xftDpi < kBaseDpi) {
        return 1;
    }
    // 144 dpi gives 1.5 and so 1; 192 gives 2. The cap comes before the cast because a double too
    // big for int has no defined conversion.
    return static_cast<int>(std::min(std::floor(*xftDpi / kBaseDpi), static_cast<double>(kLargestFactor)));
}

int fittingScale(int wanted, int width, int height, int areaWidth, int areaHeight, FrameSize frame)
{
    int scale = std::max(1, wanted);
    while (scale > 1 && (width * scale + frame.width > areaWidth || height * scale + frame.height > areaHeight)) {
        --scale;
    }
    return scale;
}

Corner windowCorner(Corner wanted, int outerWidth, int outerHeight, const ScreenArea& area)
{
    const auto inside = [](int at, int size, int start, int length) {
        // The start is applied last, so it wins when the window is too long: size 1000 in 0 to
        // 800, wanted at 50, gives min -200, then 0.
        return std::max(start, std::min(at, start + length - size));
    };
    return {inside(wanted.x, outerWidth, area.x, area.width), inside(wanted.y, outerHeight, area.y, area.height)};
}

} // namespace platform::sdl
