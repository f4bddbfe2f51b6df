#pragma once
// A list that keeps its first N elements in place, without allocating: for the few objects and
// rectangles of one repaint.

#include <array>
#include <cstddef>
#include <vector>

namespace platform {

template <typename T, std::size_t N>
class ShortList {
public:
    void push_back(const T& value)
    {
        if (size_ < N) {
            inPlace_[size_] = value;
        } else {
            if (overflow_.empty()) {
                overflow_.assign(inPlace_.begin(), inPlace_.end());
            }
            overflow_.push_back(value);
        }
        ++size_;
    }
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] bool empty() const { return size_ == 0; }
    T* begin() { return size_ <= N ? inPlace_.data() : overflow_.data(); }
    T* end() { return begin() + size_; }
    const T* begin() const { return size_ <= N ? inPlace_.data() : overflow_.data(); }
    const T* end() const { return begin() + size_; }
    T& operator[](std::size_t i) { return begin()[i]; }
    const T& operator[](std::size_t i) const { return begin()[i]; }

private:
    std::array<T, N> inPlace_{};
    std::vector<T> overflow_;
    std::size_t size_ = 0;
};

} // namespace platform
