// The window's table of objects against the build: the pictures it loads are the pictures the
// build embeds, no more and no fewer.

#include "window/scene_objects.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

std::set<std::string> split(std::string_view list, char separator)
{
    std::set<std::string> names;
    while (!list.empty()) {
        const std::size_t end = list.find(separator);
        names.emplace(list.substr(0, end));
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    return names;
}

TEST(WindowTable, LoadsEveryPictureTheBuildEmbedsAndNoOther)
{
    std::set<std::string> loaded;
    for (const window::ObjectRow& row : window::kObjects) {
        if (!row.asset.empty()) {
            loaded.emplace(row.asset);
        }
    }
    EXPECT_EQ(loaded, split(BRIVONA_PICTURE_NAMES, '|')) << "assets/CMakeLists.txt lists other pictures";
}

} // namespace
