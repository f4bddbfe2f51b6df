#pragma once
// Client pixel rectangles: signed, origin at the client area's top-left, y downwards.

#include <algorithm>

namespace platform {

struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    [[nodiscard]] int Right() const { return Left + Width; }  // one past the last column
    [[nodiscard]] int Bottom() const { return Top + Height; } // one past the last row
    [[nodiscard]] bool empty() const { return Width <= 0 || Height <= 0; }
    [[nodiscard]] bool contains(int x, int y) const { return x >= Left && x < Right() && y >= Top && y < Bottom(); }

    [[nodiscard]] TRect intersected(const TRect& other) const
    {
        const int left = std::max(Left, other.Left);
        const int top = std::max(Top, other.Top);
        const int right = std::min(Right(), other.Right());
        const int bottom = std::min(Bottom(), other.Bottom());
        if (right <= left || bottom <= top) {
            return {};
        }
        return {left, top, right - left, bottom - top};
    }

    // Whether every pixel of `other` (not empty) is one of this rectangle's.
    [[nodiscard]] bool contains(const TRect& other) const
    {
        return other.Left >= Left && other.Top >= Top && other.Right() <= Right() && other.Bottom() <= Bottom();
    }

    // Whether intersected(other) is not empty, without making it.
    [[nodiscard]] bool meets(const TRect& other) const
    {
        return std::max(Left, other.Left) < std::min(Right(), other.Right()) &&
               std::max(Top, other.Top) < std::min(Bottom(), other.Bottom());
    }

    [[nodiscard]] TRect united(const TRect& other) const
    {
        if (empty()) {
            return other;
        }
        if (other.empty()) {
            return *this;
        }
        const int left = std::min(Left, other.Left);
        const int top = std::min(Top, other.Top);
        return {left, top, std::max(Right(), other.Right()) - left, std::max(Bottom(), other.Bottom()) - top};
    }

    [[nodiscard]] TRect offset(int dx, int dy) const { return {Left + dx, Top + dy, Width, Height}; }

    friend bool operator==(const TRect&, const TRect&) = default;
};

} // namespace platform
