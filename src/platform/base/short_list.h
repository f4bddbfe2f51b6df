#pragma once
// A list that keeps its first N elements in place, without allocating: for the few objects and
// rectangles of one repaint. The places are left unwritten until used, so making a list costs
// nothing however large N is.

#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

namespace platform {

template <typename T, std::size_t N>
class ShortList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "elements are kept in raw storage and never destroyed");

public:
    ShortList() = default;
    ShortList(const ShortList&) = delete;
    ShortList& operator=(const ShortList&) = delete;

    void push_back(const T& value)
    {
        if (size_ < N) {
            ::new (static_cast<void*>(inPlace() + size_)) T(value);
        } else {
            if (overflow_.empty()) {
                overflow_.assign(inPlace(), inPlace() + N);
            }
            overflow_.push_back(value);
        }
        ++size_;
    }
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] bool empty() const { return size_ == 0; }
    T* begin() { return size_ <= N ? inPlace() : overflow_.data(); }
    T* end() { return begin() + size_; }
    const T* begin() const { return size_ <= N ? inPlace() : overflow_.data(); }
    const T* end() const { return begin() + size_; }
    T& operator[](std::size_t i) { return begin()[i]; }
    const T& operator[](std::size_t i) const { return begin()[i]; }

private:
    T* inPlace() { return reinterpret_cast<T*>(storage_); }
    const T* inPlace() const { return reinterpret_cast<const T*>(storage_); }

    alignas(T) std::byte storage_[N * sizeof(T)]; // NOLINT(bugprone-sizeof-expression): T may be a pointer
    std::vector<T> overflow_;
    std::size_t size_ = 0;
};

} // namespace platform
