#pragma once
// Reads a script a line at a time, NUL bytes included, and tells a read error from the end. A
// line is never held past kMaxLineBytes: the rest of a longer one is only counted. Shared by
// brivona-replay and brivona --play.

#include "replay/script.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace replay {

class LineReader {
public:
    explicit LineReader(std::FILE* in) : in_(in) {}

    enum class Result { Line, End, Error };

    // The next line, without its newline, in `line` (its first kMaxLineBytes bytes) and
    // `length` (all of it).
    Result next(std::string& line, std::uint64_t& length)
    {
        line.clear();
        length = 0;
        while (true) {
            if (at_ == filled_ && !refill()) {
                return error_ != 0 ? Result::Error : length > 0 ? Result::Line : Result::End;
            }
            const char* start = chunk_.data() + at_;
            const auto* newline = static_cast<const char*>(std::memchr(start, '\n', filled_ - at_));
            const std::size_t taken = newline != nullptr ? static_cast<std::size_t>(newline - start) : filled_ - at_;
            if (line.size() < kMaxLineBytes) {
                line.append(start, std::min(taken, kMaxLineBytes - line.size()));
            }
            length += taken;
            at_ += taken;
            if (newline != nullptr) {
                ++at_;
                return Result::Line;
            }
        }
    }

    [[nodiscard]] int error() const { return error_; }

private:
    bool refill()
    {
        errno = 0;
        filled_ = std::fread(chunk_.data(), 1, chunk_.size(), in_);
        at_ = 0;
        if (filled_ == 0 && std::ferror(in_)) {
            error_ = errno != 0 ? errno : EIO;
        }
        return filled_ > 0;
    }

    std::FILE* in_;
    std::array<char, 1 << 16> chunk_{};
    std::size_t filled_ = 0;
    std::size_t at_ = 0;
    int error_ = 0;
};

} // namespace replay
