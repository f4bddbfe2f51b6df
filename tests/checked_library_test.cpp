// The Debug and sanitizer builds check the standard library's indexes (_GLIBCXX_ASSERTIONS): one
// step past the end of a vector, an array or a string_view aborts where it happens, instead of
// reading whatever lies next to it.

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

namespace {

#ifndef NDEBUG
TEST(CheckedStandardLibrary, AnIndexOnePastTheEndAborts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<int> vector(3);
    const std::array<int, 3> array{};
    const std::string_view text = "abc";
    volatile std::size_t end = 3; // not known to the compiler
    EXPECT_DEATH((void)vector[end], "Assertion .* failed");
    EXPECT_DEATH((void)array[end], "Assertion .* failed");
    EXPECT_DEATH((void)text[end], "Assertion .* failed");
}
#endif

} // namespace
