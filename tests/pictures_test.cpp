// Pixel checks on the pictures built into the game: the cars and their wrecks, the road pictures
// and the trophy, as the game draws them.

#include "platform/base/platform_error.h"
#include "platform/paint/appearance.h"
#include "platform/paint/palette.h"
#include "platform/paint/picture.h"
#include "rasterise/embedded_assets.h"
#include "rasterise/sdl_decode.h"

#include "support/near_colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::Image;

using namespace platform::colors;
// These names are compared with rgbAt(), whose values are 24-bit RGB without alpha. Where a test
// reads at() instead, the expected value carries the alpha in its top byte, as in 0xFFFFFF00 for
// opaque yellow.
constexpr std::uint32_t kBlack = clBlack;
constexpr std::uint32_t kWhite = clWhite;
constexpr std::uint32_t kGrey = clGray;
constexpr std::uint32_t kSilver = clSilver;
constexpr std::uint32_t kRed = clRed;
constexpr std::uint32_t kYellow = clYellow;
constexpr std::uint32_t kBlue = clBlue;
constexpr std::uint32_t kCyan = clAqua;
// clGreen is the half-bright green 0x008000, which is also the green car's body colour. Full
// green, 0x00FF00, is that car's accent, so the two must not be mixed up when counting body
// pixels.
constexpr std::uint32_t kDarkGreen = clGreen;

constexpr auto& kCarPalette = kSixteenColors;
// Side of the square car pictures. It bounds both the row and the column loops, so tests that walk
// a car rely on both sides being 32.
constexpr int kCarSize = 32;

// Returns a copy. The TPicture is a temporary that is gone when the return statement ends, so a
// reference to its image must not be handed out from here.
Image picture(const std::string& name)
{
    return platform::TPicture::bitmap(name).image();
}

// The drawing is built at 113 x 161 only, and asking for another non-empty size throws a
// PlatformError. The tests' trophy coordinates are pixels at this size.
Image trophy()
{
    return platform::TPicture::drawing("Trofel.svg").renderedAt(113, 161);
}

// Anti-aliasing may leave a drawing's fill a step or two off its exact colour.
using pixeltest::nearColour;

// Full opacity is required: a half-transparent pixel counts as neither opaque here nor transparent
// in the checks for alpha 0.
bool opaque(const Image& image, int x, int y)
{
    return image.alphaAt(x, y) == 0xFF;
}

// Two car pixels agree when both are transparent, or both opaque in the same colour.
bool samePixel(const Image& a, const Image& b, int x, int y)
{
    // Alpha is settled first, because the colour stored under a fully transparent pixel cannot be
    // seen and must not make two pictures differ.
    if (a.alphaAt(x, y) != b.alphaAt(x, y)) {
        return false;
    }
    return a.alphaAt(x, y) == 0 || a.rgbAt(x, y) == b.rgbAt(x, y);
}

// Text for failure messages. Most checks run inside pixel loops, where the source position alone
// would not tell which pixel failed.
std::string where(int x, int y)
{
    return "column " + std::to_string(x) + ", row " + std::to_string(y);
}

// ---------------------------------------------------------------------------------------------
// Intact cars

struct Scheme {
    // Name of the built-in picture, which also serves as the trace label when a check fails.
    const char* intact;
    // Body and accent are 0xRRGGBB, in the form rgbAt() returns. They are the two colours that
    // differ from car to car.
    std::uint32_t body;
    std::uint32_t accent;
};
// The blue car has to stay first: OneDrawingWithThreeColourSchemes takes entry 0 as its reference
// and derives the cars after it from that one.
constexpr std::array<Scheme, 3> kSchemes{{
    {"BomAzul.xpm", 0x0000FF, 0x00FFFF},
    {"VermelhoBom.xpm", 0xFF0000, 0xFF00FF},
    {"BomVerde.xpm", 0x008000, 0x00FF00},
}};

// What a sample pixel stands for, independent of the car. Body and Accent get their colour from
// the scheme through colourOf(), the other opaque roles have one fixed colour, and Transparent is
// checked by alpha instead.
enum class Role { Transparent, Black, White, Grey, Silver, Body, Accent };

struct Sample {
    // Column and row count from 0 at the top left. The nose points up, so small rows are the front
    // of the car.
    int x;
    int y;
    Role role;
    // Goes into the failure trace, so that a wrong pixel is reported by the part of the car it
    // belongs to.
    const char* element;
};

// Sample pixels of the shared car drawing, element by element.
constexpr Sample kIntactSamples[] = {
    {15, 0, Role::Black, "nose tip"},
    {17, 0, Role::Black, "nose tip"},
    {14, 0, Role::Transparent, "beside the nose tip"},
    {18, 0, Role::Transparent, "beside the nose tip"},
    {8, 1, Role::Black, "front wing, left end"},
    {24, 3, Role::Black, "front wing, right end"},
    {15, 1, Role::Black, "front wing beside the nose"},
    {13, 2, Role::Black, "front wing beside the body"},
    {7, 2, Role::Transparent, "left of the front wing"},
    {25, 2, Role::Transparent, "right of the front wing"},
    {16, 1, Role::Body, "body crossing the front wing"},
    {14, 2, Role::Body, "body crossing the front wing"},
    {18, 3, Role::Body, "body crossing the front wing"},
    {16, 6, Role::Body, "nose"},
    {13, 9, Role::Body, "body beside the cockpit"},
    {19, 14, Role::Body, "body beside the cockpit"},
    {12, 15, Role::Body, "body behind the side pods"},
    {20, 20, Role::Body, "body behind the side pods"},
    {16, 18, Role::Body, "body behind the cockpit"},
    {14, 10, Role::Body, "body at the cockpit's corner"},
    {18, 16, Role::Body, "body at the cockpit's corner"},
    {16, 23, Role::Body, "engine cover"},
    {13, 4, Role::Black, "outline of the nose"},
    {19, 7, Role::Black, "outline of the nose"},
    {12, 8, Role::Black, "outline, step at row 8"},
    {20, 14, Role::Black, "outline beside the cockpit"},
    {11, 15, Role::Black, "outline of the side pods"},
    {21, 20, Role::Black, "outline of the side pods"},
    {11, 21, Role::Black, "outline behind the side pods"},
    {13, 21, Role::Black, "outline behind the side pods"},
    {21, 21, Role::Black, "outline behind the side pods"},
    {13, 22, Role::Black, "outline of the engine cover"},
    {19, 23, Role::Black, "outline of the engine cover"},
    {15, 10, Role::Black, "cockpit frame, top"},
    {17, 16, Role::Black, "cockpit frame, bottom"},
    {14, 11, Role::Black, "cockpit frame, left"},
    {18, 15, Role::Black, "cockpit frame, right"},
    {15, 11, Role::White, "cockpit opening"},
    {16, 13, Role::White, "cockpit opening"},
    {17, 15, Role::White, "cockpit opening"},
    {8, 5, Role::Black, "left front wheel, frame"},
    {10, 12, Role::Black, "left front wheel, frame"},
    {9, 5, Role::Black, "left front wheel, frame"},
    {9, 6, Role::Grey, "left front wheel, hub"},
    {9, 8, Role::Silver, "left front wheel, hub"},
    {9, 9, Role::Silver, "left front wheel, hub"},
    {9, 11, Role::Grey, "left front wheel, hub"},
    {22, 7, Role::Black, "right front wheel, frame"},
    {24, 11, Role::Black, "right front wheel, frame"},
    {23, 7, Role::Grey, "right front wheel, hub"},
    {23, 9, Role::Silver, "right front wheel, hub"},
    {11, 4, Role::Grey, "front suspension"},
    {21, 4, Role::Grey, "front suspension"},
    {11, 7, Role::Grey, "front suspension"},
    {12, 7, Role::Grey, "front suspension"},
    {20, 7, Role::Grey, "front suspension"},
    {21, 8, Role::Grey, "front suspension"},
    {11, 9, Role::Grey, "front suspension"},
    {6, 21, Role::Black, "left rear wheel, frame"},
    {9, 29, Role::Black, "left rear wheel, frame"},
    {6, 25, Role::Black, "left rear wheel, frame"},
    {7, 22, Role::Grey, "left rear wheel, hub"},
    {8, 23, Role::Grey, "left rear wheel, hub"},
    {7, 24, Role::Silver, "left rear wheel, hub"},
    {8, 26, Role::Silver, "left rear wheel, hub"},
    {7, 28, Role::Grey, "left rear wheel, hub"},
    {26, 29, Role::Black, "right rear wheel, frame"},
    {23, 22, Role::Black, "right rear wheel, frame"},
    {24, 25, Role::Silver, "right rear wheel, hub"},
    {25, 27, Role::Grey, "right rear wheel, hub"},
    {11, 24, Role::Accent, "rear wing, front stripe"},
    {21, 24, Role::Accent, "rear wing, front stripe"},
    {16, 26, Role::Accent, "rear wing, rear stripe"},
    {10, 24, Role::Grey, "rear wing, end plate"},
    {22, 26, Role::Grey, "rear wing, end plate"},
    {10, 25, Role::Grey, "rear wing, between the stripes"},
    {16, 25, Role::Grey, "rear wing, between the stripes"},
    {22, 25, Role::Grey, "rear wing, between the stripes"},
    {11, 27, Role::Grey, "rear wing"},
    {21, 28, Role::Grey, "rear wing"},
    {11, 29, Role::Black, "rear wing, trailing edge"},
    {21, 30, Role::Black, "rear wing, trailing edge"},
    {11, 5, Role::Transparent, "between front wheel and body"},
    {12, 6, Role::Transparent, "between front wheel and body"},
    {21, 12, Role::Transparent, "between front wheel and body"},
    {10, 17, Role::Transparent, "beside the side pods"},
    {10, 22, Role::Transparent, "between rear wheel and engine cover"},
    {22, 23, Role::Transparent, "between rear wheel and engine cover"},
    {10, 27, Role::Transparent, "between rear wheel and rear wing"},
    {22, 30, Role::Transparent, "beside the trailing edge"},
    {7, 30, Role::Transparent, "under the left rear wheel"},
};

// Turns a role into the RGB value expected in one scheme. Role::Body, for instance, gives 0x0000FF
// for the blue car, 0xFF0000 for the red and 0x008000 for the green.
std::uint32_t colourOf(Role role, const Scheme& scheme)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a role is added.
    switch (role) {
    case Role::Black:
        return kBlack;
    case Role::White:
        return kWhite;
    case Role::Grey:
        return kGrey;
    case Role::Silver:
        return kSilver;
    case Role::Body:
        return scheme.body;
    case Role::Accent:
        return scheme.accent;
    // Transparent has no colour and falls out to the 0 below. That is the same value as black, so
    // a caller has to sort out transparent samples before comparing colours.
    case Role::Transparent:
        break;
    }
    return 0;
}

// Runs the one sample table against the three cars. The sample at column 16, row 1 has the role
// Body, so the same entry expects blue, red or dark green depending on the scheme.
TEST(IntactCars, ElementsInEachColourScheme)
{
    for (const Scheme& scheme : kSchemes) {
        SCOPED_TRACE(scheme.intact);
        const Image car = picture(scheme.intact);
        // The size is asserted rather than expected, because the sample coordinates are only
        // meaningful in a 32 x 32 picture. A failed ASSERT leaves the whole test, the remaining
        // schemes included.
        ASSERT_EQ(car.width, kCarSize);
        ASSERT_EQ(car.height, kCarSize);
        for (const Sample& sample : kIntactSamples) {
            SCOPED_TRACE(std::string(sample.element) + " at " + where(sample.x, sample.y));
            if (sample.role == Role::Transparent) {
                EXPECT_EQ(car.alphaAt(sample.x, sample.y), 0);
            } else {
                // Opacity comes before colour: a transparent pixel may still store a matching RGB
                // value, and would pass a comparison of colour alone.
                ASSERT_TRUE(opaque(car, sample.x, sample.y));
                EXPECT_EQ(car.rgbAt(sample.x, sample.y), colourOf(sample.role, scheme));
            }
        }
    }
}

TEST(IntactCars, BorderColumnsAndLastRowAreTransparent)
{
    for (const Scheme& scheme : kSchemes) {
        SCOPED_TRACE(scheme.intact);
        const Image car = picture(scheme.intact);
        for (int y = 0; y < kCarSize; ++y) {
            for (int x = 0; x < kCarSize; ++x) {
                // The drawing spans columns 6 to 26. That leaves six empty columns on the left and
                // five on the right, which puts its middle at column 16 and not between columns 15
                // and 16.
                if (x <= 5 || x >= 27 || y == 31) {
                    EXPECT_EQ(car.alphaAt(x, y), 0) << where(x, y);
                }
            }
        }
        // The drawing does reach its edges: the rear wheels' outer columns and the trailing edge.
        EXPECT_TRUE(opaque(car, 6, 25));
        EXPECT_TRUE(opaque(car, 26, 25));
        EXPECT_TRUE(opaque(car, 16, 30));
    }
}

// Compares each pixel with its partner on the other side, alpha first and then colour where the
// pixel is opaque.
TEST(IntactCars, DrawingIsSymmetricAboutColumn16)
{
    for (const Scheme& scheme : kSchemes) {
        SCOPED_TRACE(scheme.intact);
        const Image car = picture(scheme.intact);
        for (int y = 0; y < kCarSize; ++y) {
            // Starts at 6 and not at 0: column 0 would be mirrored to column 32, outside the
            // picture. The columns left out are covered by the border test above.
            for (int x = 6; x <= 26; ++x) {
                // Twice the axis column, 16, minus x: 6 pairs with 26, 15 with 17, and 16 with
                // itself. The 32 comes from the axis, so it would not follow a change of the
                // picture's width.
                const int mirror = 32 - x;
                EXPECT_EQ(car.alphaAt(x, y), car.alphaAt(mirror, y)) << where(x, y);
                if (opaque(car, x, y)) {
                    EXPECT_EQ(car.rgbAt(x, y), car.rgbAt(mirror, y)) << where(x, y);
                }
            }
        }
    }
}

TEST(IntactCars, OneDrawingWithThreeColourSchemes)
{
    // Every pixel of the red and the green car follows from the blue car's pixel: body blue and
    // stripe cyan change to the scheme's colours, everything else stays.
    const Image blue = picture(kSchemes[0].intact);
    // Skips the blue car, which is the reference and would only be compared with itself.
    for (const Scheme& scheme : std::span(kSchemes).subspan(1)) {
        SCOPED_TRACE(scheme.intact);
        const Image car = picture(scheme.intact);
        for (int y = 0; y < kCarSize; ++y) {
            for (int x = 0; x < kCarSize; ++x) {
                // With the masks proved equal at this pixel, the blue car's alpha below speaks for
                // both cars.
                ASSERT_EQ(car.alphaAt(x, y), blue.alphaAt(x, y)) << where(x, y);
                if (blue.alphaAt(x, y) == 0) {
                    continue;
                }
                // Starts from the blue car's pixel and swaps the two scheme colours. Cyan
                // 0x00FFFF, for example, is expected as magenta 0xFF00FF in the red car and as
                // 0x00FF00 in the green one, while a grey hub pixel stays as it is.
                std::uint32_t expected = blue.rgbAt(x, y);
                if (expected == kSchemes[0].body) {
                    expected = scheme.body;
                } else if (expected == kSchemes[0].accent) {
                    expected = scheme.accent;
                }
                EXPECT_EQ(car.rgbAt(x, y), expected) << where(x, y);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Every car picture

constexpr std::array<const char*, 6> kAllCars{"BomAzul.xpm",    "VermelhoBom.xpm",    "BomVerde.xpm",
                                              "BatidoAzul.xpm", "VermelhoBatido.xpm", "BatidoVerde.xpm"};

// Covers the three intact cars and the three wrecks. A pixel must be wholly transparent or wholly
// opaque, and an opaque one must have a colour of the sixteen-colour palette.
TEST(CarPictures, OneBitMaskAndSixteenColourPalette)
{
    for (const char* name : kAllCars) {
        SCOPED_TRACE(name);
        const Image car = picture(name);
        ASSERT_EQ(car.width, kCarSize);
        ASSERT_EQ(car.height, kCarSize);
        int opaquePixels = 0;
        for (int y = 0; y < kCarSize; ++y) {
            for (int x = 0; x < kCarSize; ++x) {
                const std::uint8_t alpha = car.alphaAt(x, y);
                ASSERT_TRUE(alpha == 0 || alpha == 0xFF) << where(x, y);
                if (alpha == 0xFF) {
                    ++opaquePixels;
                    EXPECT_NE(std::find(kCarPalette.begin(), kCarPalette.end(), car.rgbAt(x, y)), kCarPalette.end())
                        << where(x, y);
                }
            }
        }
        // The palette check looks at opaque pixels alone, so an entirely transparent picture would
        // pass it. Requiring more than 300 of the 1024 pixels to be opaque rules that out.
        EXPECT_GT(opaquePixels, 300);
    }
}

// ---------------------------------------------------------------------------------------------
// Wrecks

struct KeptRows {
    // One stretch of rows in which two car pictures must be the same.
    const char* wreck;
    // Not necessarily an intact car: one entry measures the red wreck against the blue wreck,
    // whose lower rows it shares.
    const char* original;
    // Both row numbers are inclusive.
    int firstRow;
    int lastRow;
};
// Read the other way round, the table says where damage may lie: from row 18 down in the blue
// wreck, from row 21 down in the red one, and in rows 0 to 11 of the green one. Rows 21 to 23 of
// the red wreck are in neither of its entries and have their own test,
// RedTailTurnsTheBlueBodyRedButForThreeFragments.
constexpr KeptRows kKeptRows[] = {
    {"BatidoAzul.xpm", "BomAzul.xpm", 0, 17},
    {"VermelhoBatido.xpm", "VermelhoBom.xpm", 0, 20},
    {"VermelhoBatido.xpm", "BatidoAzul.xpm", 24, 31},
    {"BatidoVerde.xpm", "BomVerde.xpm", 12, 31},
};

// Compares whole rows through samePixel(), so the transparent surroundings have to match as well
// as the painted pixels.
TEST(Wrecks, EqualTheirOriginalOutsideTheWreckedRows)
{
    for (const KeptRows& kept : kKeptRows) {
        SCOPED_TRACE(std::string(kept.wreck) + " against " + kept.original);
        const Image wreck = picture(kept.wreck);
        const Image original = picture(kept.original);
        for (int y = kept.firstRow; y <= kept.lastRow; ++y) {
            for (int x = 0; x < kCarSize; ++x) {
                EXPECT_TRUE(samePixel(wreck, original, x, y)) << where(x, y);
            }
        }
    }
}

TEST(Wrecks, TailWrecksKeepTheOuterHalvesOfTheRearTyres)
{
    // Class template argument deduction turns the string literals into const char*, so both pairs
    // have one type although the names differ in length. The braced list needs that to be
    // iterable.
    for (const auto& [wreckName, intactName] :
         {std::pair{"BatidoAzul.xpm", "BomAzul.xpm"}, std::pair{"VermelhoBatido.xpm", "VermelhoBom.xpm"}}) {
        SCOPED_TRACE(wreckName);
        const Image wreck = picture(wreckName);
        const Image intact = picture(intactName);
        // Rows 21 to 29 are the rear wheels' height. The wheels take columns 6 to 9 and 23 to 26,
        // so the four columns tested are the outer two of each wheel.
        for (int y = 21; y <= 29; ++y) {
            for (int x : {6, 7, 25, 26}) {
                EXPECT_TRUE(samePixel(wreck, intact, x, y)) << where(x, y);
            }
        }
    }
}

// The pixels a wreck paints where its intact car is transparent.
std::vector<std::pair<int, int>> paintedOutsideOutline(const Image& wreck, const Image& intact)
{
    // Filled row by row, with each position visited once, so the list has no duplicates and its
    // size is a pixel count.
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < kCarSize; ++y) {
        for (int x = 0; x < kCarSize; ++x) {
            // Any alpha above 0 counts as painted, so a faint pixel beyond the outline would be
            // found too.
            if (intact.alphaAt(x, y) == 0 && wreck.alphaAt(x, y) != 0) {
                pixels.emplace_back(x, y);
            }
        }
    }
    return pixels;
}

TEST(Wrecks, BlueTailFireOutsideTheOutline)
{
    const Image wreck = picture("BatidoAzul.xpm");
    const Image intact = picture("BomAzul.xpm");
    const std::set<std::pair<int, int>> expected{
        {10, 22}, {12, 22},                     // beside the engine cover
        {20, 23}, {21, 23}, {22, 23},           // ... on the right
        {22, 27}, {22, 28}, {22, 29}, {22, 30}, // along the right rear wheel's inner edge
        {24, 30},                               // just under that wheel
        {15, 31}, {16, 31}, {17, 31}, {18, 31}, // the flame under the tail
    };
    // The helper finds the pixels and the set pins down exactly which they are, so both an extra
    // pixel and a missing one fail the test.
    const auto outside = paintedOutsideOutline(wreck, intact);
    // The comparison is between sets, so the order of the scan does not matter. The extra
    // parentheses keep the commas in the template arguments from splitting the macro's arguments.
    EXPECT_EQ((std::set<std::pair<int, int>>(outside.begin(), outside.end())), expected);
    for (const auto& [x, y] : outside) {
        const std::uint32_t colour = wreck.rgbAt(x, y);
        EXPECT_TRUE(colour == kRed || colour == kYellow) << where(x, y);
    }
    // Colours of the flame's bottom row from left to right. Column 15 maps to index 0 and column
    // 18 to index 3.
    const std::uint32_t flame[] = {kYellow, kRed, kYellow, kRed};
    for (int x = 15; x <= 18; ++x) {
        EXPECT_EQ(wreck.rgbAt(x, 31), flame[x - 15]) << where(x, 31);
    }
}

TEST(Wrecks, BlueTailSpecklesBehindTheCockpit)
{
    const Image wreck = picture("BatidoAzul.xpm");
    const std::set<std::pair<int, int>> red{{17, 18}, {19, 18}, {13, 19}, {15, 19},
                                            {17, 19}, {19, 19}, {17, 20}, {19, 20}};
    // The block has 3 rows of 9 columns, 27 pixels: the 8 listed ones must be red and the other 19
    // still the body's blue.
    for (int y = 18; y <= 20; ++y) {
        for (int x = 12; x <= 20; ++x) {
            EXPECT_EQ(wreck.rgbAt(x, y), red.count({x, y}) != 0 ? kRed : kBlue) << where(x, y);
        }
    }
}

// Counts opaque pixels of exactly this colour across the full width. Both rows are inclusive, so
// 21 to 31 covers eleven rows, and a first row beyond the last gives 0.
int countColour(const Image& image, std::uint32_t colour, int firstRow, int lastRow)
{
    int count = 0;
    for (int y = firstRow; y <= lastRow; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The opacity test matters because a transparent pixel can store any colour and would
            // otherwise be counted.
            count += opaque(image, x, y) && image.rgbAt(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// The same numbers are asked of both wrecks. Cyan is the blue car's accent, yet the red wreck has
// it too, since its rows from 24 down equal the blue wreck's.
TEST(Wrecks, TailWreckIsFireWithSixCyanFragments)
{
    for (const char* name : {"BatidoAzul.xpm", "VermelhoBatido.xpm"}) {
        SCOPED_TRACE(name);
        const Image wreck = picture(name);
        EXPECT_EQ(countColour(wreck, kCyan, 21, 31), 6);
        EXPECT_GT(countColour(wreck, kRed, 21, 31), 40);
        EXPECT_GT(countColour(wreck, kYellow, 21, 31), 10);
        // Magenta is the intact red car's accent. The whole picture is searched, because a
        // leftover stripe pixel would be wrong in any row.
        EXPECT_EQ(countColour(wreck, 0xFF00FF, 0, 31), 0) << "no magenta stripe left";
    }
}

// Derives rows 21 to 23 of the red wreck from the blue wreck: blue becomes red, the listed
// fragments stay blue, and other pixels are the same in both.
TEST(Wrecks, RedTailTurnsTheBlueBodyRedButForThreeFragments)
{
    const Image red = picture("VermelhoBatido.xpm");
    const Image blue = picture("BatidoAzul.xpm");
    const std::set<std::pair<int, int>> fragments{{15, 22}, {14, 23}, {16, 23}};
    int turned = 0;
    for (int y = 21; y <= 23; ++y) {
        for (int x = 0; x < kCarSize; ++x) {
            SCOPED_TRACE(where(x, y));
            // Fragments are tested first. A fragment that is blue in the blue wreck would
            // otherwise fall into the next branch and be expected to be red.
            if (fragments.count({x, y}) != 0) {
                ASSERT_TRUE(opaque(red, x, y));
                EXPECT_EQ(red.rgbAt(x, y), kBlue);
            } else if (opaque(blue, x, y) && blue.rgbAt(x, y) == kBlue) {
                ASSERT_TRUE(opaque(red, x, y));
                EXPECT_EQ(red.rgbAt(x, y), kRed);
                ++turned;
            } else {
                EXPECT_TRUE(samePixel(red, blue, x, y));
            }
        }
    }
    // Shows that the blue-to-red branch was really taken. Without blue pixels in these rows the
    // loop would pass having proved nothing about the change of colour.
    EXPECT_GT(turned, 0);
}

TEST(Wrecks, GreenNoseDebris)
{
    const Image wreck = picture("BatidoVerde.xpm");
    const Image intact = picture("BomVerde.xpm");
    const auto debris = paintedOutsideOutline(wreck, intact);
    // The count is asserted before the pixels are examined. An empty list would skip the loop and
    // leave the extremes below at their starting values.
    ASSERT_EQ(debris.size(), 16U);
    int yellow = 0;
    // Both extremes start just outside the picture, at 32 and -1, so the first debris pixel
    // replaces them whatever its column.
    int leftmost = kCarSize;
    int rightmost = -1;
    for (const auto& [x, y] : debris) {
        SCOPED_TRACE(where(x, y));
        EXPECT_LE(y, 6);
        const std::uint32_t colour = wreck.rgbAt(x, y);
        EXPECT_TRUE(colour == kRed || colour == kYellow);
        yellow += colour == kYellow ? 1 : 0;
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
    }
    // As each debris pixel is red or yellow, one yellow among the sixteen leaves fifteen red.
    EXPECT_EQ(yellow, 1);
    // The debris reaches columns 5 and 29, beyond the intact car's columns 6 to 26.
    EXPECT_EQ(leftmost, 5);
    EXPECT_EQ(rightmost, 29);
}

TEST(Wrecks, GreenNoseIsBrokenUpByFire)
{
    const Image wreck = picture("BatidoVerde.xpm");
    // A named rectangle of the picture, with all four bounds inclusive.
    struct Region {
        const char* element;
        int x0, x1, y0, y1;
    };
    // The rectangles follow the parts of the intact car. The wing and the nose overlap in columns
    // 13 to 19 of rows 1 to 3, so one burning pixel there can count for both.
    const Region burnt[] = {
        {"front wing", 8, 24, 1, 3},        {"nose", 13, 19, 0, 9},
        {"left front wheel", 8, 10, 5, 11}, {"right front wheel", 22, 24, 5, 11},
        {"front suspension", 11, 12, 4, 9},
    };
    for (const Region& region : burnt) {
        SCOPED_TRACE(region.element);
        int fire = 0;
        for (int y = region.y0; y <= region.y1; ++y) {
            for (int x = region.x0; x <= region.x1; ++x) {
                fire += opaque(wreck, x, y) && (wreck.rgbAt(x, y) == kRed || wreck.rgbAt(x, y) == kYellow) ? 1 : 0;
            }
        }
        // One red or yellow pixel is enough for a part to count as hit; the amount of fire is not
        // fixed here.
        EXPECT_GT(fire, 0);
    }
    // Dark green is the green car's body colour, so these counts tell how much of the nose is
    // left: none in rows 0 to 3, and between 1 and 10 pixels in rows 4 to 9.
    EXPECT_EQ(countColour(wreck, kDarkGreen, 0, 3), 0) << "the nose's front is gone";
    const int noseLeft = countColour(wreck, kDarkGreen, 4, 9);
    EXPECT_GT(noseLeft, 0);
    EXPECT_LE(noseLeft, 10) << "only a few dark-green bits of the nose remain";
    // In the intact car this pixel is part of the white cockpit opening.
    ASSERT_TRUE(opaque(wreck, 15, 11));
    EXPECT_EQ(wreck.rgbAt(15, 11), kRed) << "the cockpit's top-left corner";
}

// ---------------------------------------------------------------------------------------------
// Road pictures

TEST(Verge, EveryRowAlikeWithItsColumnColours)
{
    const Image verge = picture("Verge.xpm");
    ASSERT_EQ(verge.width, 32);
    ASSERT_EQ(verge.height, 400);
    // A band of neighbouring columns in one colour, first and last inclusive.
    struct Columns {
        int first, last;
        std::uint32_t colour;
    };
    // The five bands are 1, 4, 22, 4 and 1 columns wide, 32 together, so no column of the picture
    // is left unchecked.
    const Columns columns[] = {
        {0, 0, 0x006000}, {1, 4, 0x00A000}, {5, 26, 0x006000}, {27, 30, 0x004000}, {31, 31, 0x006000},
    };
    for (const Columns& band : columns) {
        for (int x = band.first; x <= band.last; ++x) {
            ASSERT_TRUE(opaque(verge, x, 0));
            EXPECT_EQ(verge.rgbAt(x, 0), band.colour) << "column " << x;
        }
    }
    // Row 0 has been checked against the bands, so equality with it settles the remaining 399
    // rows. at() includes the alpha, which carries the opacity down as well.
    for (int y = 1; y < verge.height; ++y) {
        for (int x = 0; x < verge.width; ++x) {
            ASSERT_EQ(verge.at(x, y), verge.at(x, 0)) << where(x, y);
        }
    }
}

TEST(Stripe, SolidYellow)
{
    const Image stripe = picture("Stripe.xpm");
    ASSERT_EQ(stripe.width, 7);
    ASSERT_EQ(stripe.height, 40);
    for (int y = 0; y < stripe.height; ++y) {
        for (int x = 0; x < stripe.width; ++x) {
            // 0xFF alpha followed by yellow's FFFF00: one comparison covers both opacity and
            // colour.
            EXPECT_EQ(stripe.at(x, y), 0xFFFFFF00u) << where(x, y);
        }
    }
}

// A stretch of neighbouring pixels of one colour within a row.
struct ColourRun {
    // Taken from at(), so it includes the alpha, and a change of opacity alone starts a new run.
    std::uint32_t colour;
    int start;
    int length;
};

// Splits a row into runs from left to right. Black, black, white gives {black, 0, 2} and {white,
// 2, 1}. The runs join without gaps and their lengths add up to the width.
std::vector<ColourRun> runsOfRow(const Image& image, int y)
{
    std::vector<ColourRun> runs;
    for (int x = 0; x < image.width; ++x) {
        // The test for empty has to come first, because back() may not be called on an empty
        // vector.
        if (runs.empty() || runs.back().colour != image.at(x, y)) {
            // A new run opens with length 0, since the increment after the if counts its first
            // pixel together with those of runs already open.
            runs.push_back({image.at(x, y), x, 0});
        }
        ++runs.back().length;
    }
    return runs;
}

// Checks the first row of each band square by square, holds the band's other rows against it, and
// finally compares the two bands' edges.
TEST(StartLine, TwoRowsOfSixteenSquaresWithABlackLineBetween)
{
    const Image line = picture("Largada.xpm");
    ASSERT_EQ(line.width, 220);
    ASSERT_EQ(line.height, 30);
    struct Band {
        int firstRow, lastRow;
        std::uint32_t firstColour;
    };
    // Row 15 belongs to neither band. It is the black line, checked on its own further down. The
    // upper band has 15 rows and the lower one 14.
    const Band bands[] = {{0, 14, 0xFF000000u}, {16, 29, 0xFFFFFFFFu}};
    std::vector<std::vector<ColourRun>> bandRuns;
    for (const Band& band : bands) {
        const std::vector<ColourRun> first = runsOfRow(line, band.firstRow);
        SCOPED_TRACE("rows " + std::to_string(band.firstRow) + "-" + std::to_string(band.lastRow));
        ASSERT_EQ(first.size(), 16U);
        for (std::size_t i = 0; i < first.size(); ++i) {
            // The exclusive or flips the three colour bytes and leaves the alpha: 0xFF000000
            // becomes 0xFFFFFFFF and the reverse. Even squares have the band's first colour, odd
            // squares the opposite one.
            const std::uint32_t expected = i % 2 == 0 ? band.firstColour : (band.firstColour ^ 0x00FFFFFFu);
            EXPECT_EQ(first[i].colour, expected) << "square " << i;
            // 220 columns over 16 squares make 13.75 on average, so the squares cannot all be
            // equally wide. 12 to 16 is the range allowed.
            EXPECT_GE(first[i].length, 12) << "square " << i;
            EXPECT_LE(first[i].length, 16) << "square " << i;
        }
        for (int y = band.firstRow + 1; y <= band.lastRow; ++y) {
            const std::vector<ColourRun> runs = runsOfRow(line, y);
            // Must hold before the loop, which uses one index for both lists.
            ASSERT_EQ(runs.size(), first.size()) << "row " << y;
            for (std::size_t i = 0; i < runs.size(); ++i) {
                // Lengths need no comparison: a run ends where the next begins, and the last ends
                // at the picture's edge, so equal starts mean equal lengths.
                EXPECT_TRUE(runs[i].colour == first[i].colour && runs[i].start == first[i].start) << "row " << y;
            }
        }
        // The upper band lands at index 0 and the lower at index 1. A failed ASSERT ends the test
        // earlier, so the edge comparison below finds both with 16 runs.
        bandRuns.push_back(first);
    }
    const std::vector<ColourRun> middle = runsOfRow(line, 15);
    // A single run means that the row has one colour from edge to edge.
    ASSERT_EQ(middle.size(), 1U);
    EXPECT_EQ(middle[0].colour, 0xFF000000u);

    // The lower row's edges lie one pixel beside the upper row's.
    for (std::size_t i = 1; i < 16; ++i) {
        // Edge 0 is column 0 in both bands, so the comparison starts at 1. The lower edge may lie
        // to the left or to the right of the upper one.
        EXPECT_EQ(std::abs(bandRuns[1][i].start - bandRuns[0][i].start), 1) << "edge " << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Trophy

TEST(Trophy, RendersAtItsSceneSize)
{
    const Image cup = trophy();
    ASSERT_EQ(cup.width, 113);
    ASSERT_EQ(cup.height, 161);
}

TEST(Trophy, SceneShowsAroundAndBetweenItsShapes)
{
    const Image cup = trophy();
    ASSERT_EQ(cup.width, 113);
    ASSERT_EQ(cup.height, 161);
    struct Point {
        int x, y;
        const char* where;
    };
    // Points around the shapes and in the gaps between them. Alpha must be exactly 0, so not even
    // an anti-aliased edge may reach them.
    const Point clear[] = {
        {0, 0, "top-left corner"},         {112, 0, "top-right corner"},       {0, 160, "bottom-left corner"},
        {112, 160, "bottom-right corner"}, {18, 26, "inside the left handle"}, {94, 26, "inside the right handle"},
        {30, 90, "left of the stem"},      {85, 90, "right of the stem"},      {10, 120, "left of the stand"},
        {102, 120, "right of the stand"},
    };
    for (const Point& point : clear) {
        EXPECT_EQ(cup.alphaAt(point.x, point.y), 0) << point.where;
    }
}

TEST(Trophy, ShapesAndTheirColours)
{
    const Image cup = trophy();
    ASSERT_EQ(cup.width, 113);
    ASSERT_EQ(cup.height, 161);
    struct Point {
        int x, y;
        std::uint32_t colour;
        const char* where;
    };
    // These points are inside filled areas, where alpha must be full even though the colour is
    // given a small tolerance.
    const Point shapes[] = {
        {56, 40, 0xFF8000, "bowl's centre"}, {56, 6, 0xC06000, "inside of the cup"},
        {56, 60, 0xFF8000, "lower bowl"},    {45, 76, 0xFF8000, "rounded bottom under the bowl"},
        {56, 140, 0xFF8000, "name plate"},   {20, 155, 0x402000, "plinth"},
    };
    for (const Point& point : shapes) {
        SCOPED_TRACE(point.where);
        EXPECT_EQ(cup.alphaAt(point.x, point.y), 0xFF);
        EXPECT_TRUE(nearColour(cup.rgbAt(point.x, point.y), point.colour)) << std::hex << cup.rgbAt(point.x, point.y);
    }
    // The seam between the bowl and its rounded bottom (y 43.4 %, row 70) is painted over.
    for (int x : {40, 45, 52, 56}) {
        // 43.4 % of 161 is about 69.9, so rows 66 to 74 take in the seam with a few rows on either
        // side. A gap or a thin line of another colour there would fail.
        for (int y = 66; y <= 74; ++y) {
            EXPECT_TRUE(nearColour(cup.rgbAt(x, y), 0xFF8000)) << where(x, y) << std::hex << " " << cup.rgbAt(x, y);
        }
    }
    // The two columns mirror each other in a picture 113 wide: 4 + 108 = 112, the last column.
    for (const auto& [x, y] : {std::pair{4, 17}, std::pair{108, 17}}) {
        EXPECT_EQ(cup.alphaAt(x, y), 0xFF) << "handle's outer end at " << where(x, y);
    }
}

// ---------------------------------------------------------------------------------------------
// Built at build time

// The game's pictures are SDL_image's decoding of the source files, pixel for pixel.
TEST(BuiltInPictures, AreSdlImagesDecodingOfTheSourceFiles)
{
    for (const char* name : {"BomAzul.xpm", "VermelhoBom.xpm", "BomVerde.xpm", "BatidoAzul.xpm", "VermelhoBatido.xpm",
                             "BatidoVerde.xpm", "Verge.xpm", "Stripe.xpm", "Largada.xpm"}) {
        SCOPED_TRACE(name);
        // Decodes the embedded source afresh while the test runs, giving the reference for the
        // picture that was prepared at build time.
        const Image decoded = rasterise::decodeImage(platform::embeddedAsset(name));
        // Kept in a named variable so that the reference to its image stays valid through the
        // comparisons. Inside this loop the name hides the helper function picture().
        const platform::TPicture picture = platform::TPicture::bitmap(name);
        const Image& built = picture.image();
        // Sizes are compared as well as pixels, because the same list of pixels could be laid out
        // in another shape: 7 x 40 and 40 x 7 both have 280.
        EXPECT_EQ(built.width, decoded.width);
        EXPECT_EQ(built.height, decoded.height);
        EXPECT_EQ(built.pixels, decoded.pixels);
    }
    // A drawing has no pixels of its own until it is rendered at a size, so the reference is
    // rendered at the size the build used.
    const Image rendered = rasterise::renderDrawing(platform::embeddedAsset("Trofel.svg"), 113, 161);
    const platform::TPicture trophy = platform::TPicture::drawing("Trofel.svg");
    const Image& built = trophy.renderedAt(113, 161);
    EXPECT_EQ(built.width, rendered.width);
    EXPECT_EQ(built.height, rendered.height);
    EXPECT_EQ(built.pixels, rendered.pixels);
}

TEST(BuiltInPictures, RefuseWhatTheBuildDidNotMake)
{
    // An unknown name is refused as soon as the picture is asked for, whereas a drawing with a
    // known name is accepted and refuses a wrong size later, in renderedAt().
    EXPECT_THROW((void)platform::TPicture::bitmap("Missing.xpm"), platform::PlatformError);
    const platform::TPicture trophy = platform::TPicture::drawing("Trofel.svg");
    // EXPECT_THROW would check the exception's type alone. The catch block is needed to look at
    // the message too.
    try {
        (void)trophy.renderedAt(100, 100);
        // Reached when nothing was thrown. Without it the test would pass silently in that case.
        ADD_FAILURE() << "rendered the drawing at a size the build did not make";
    } catch (const platform::PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find("built at 113 x 161 only"), std::string::npos) << error.what();
    }
}

// An object with no width or no height has nothing to paint: a picture, a stretched image and a
// control's look at such a size are empty, whatever kind of picture it is, and the drawing built
// at one size does not refuse them.
TEST(BuiltInPictures, NothingAtAnEmptySize)
{
    const platform::TPicture stripe = platform::TPicture::bitmap("Stripe.xpm");
    const platform::TPicture trophy = platform::TPicture::drawing("Trofel.svg");
    const Image& source = stripe.image();
    // Zero and negative sizes, in one direction or both. The first entry names std::pair to fix
    // the list's element type, and the others are built to match it.
    for (const auto& [width, height] : {std::pair{0, 73}, {9, 0}, {-1, 73}, {9, -1}, {0, 0}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        // One bitmap and one drawing, so both kinds of picture are held to the same rule.
        for (const platform::TPicture* picture : {&stripe, &trophy}) {
            const platform::Sprite& sprite = picture->spriteAt(width, height);
            EXPECT_EQ(sprite.width(), 0);
            EXPECT_EQ(sprite.height(), 0);
        }
        // None of these sizes is 113 x 161, yet no exception may come: an empty size is answered
        // with an empty image before the built size matters.
        EXPECT_NO_THROW(EXPECT_TRUE(trophy.renderedAt(width, height).pixels.empty()));
        const Image stretched =
            platform::stretchPixels(source.pixels.data(), source.width, source.height, width, height);
        EXPECT_EQ(stretched.width, 0);
        EXPECT_EQ(stretched.height, 0);
        // Records whether the paint callback ran. It must not be called at all for an empty size,
        // not even with an empty canvas.
        bool painted = false;
        const platform::Sprite look = platform::paintOffscreen(
            width, height, [&painted](const platform::Canvas&, platform::TRect) { painted = true; });
        EXPECT_FALSE(painted);
        EXPECT_EQ(look.width(), 0);
        EXPECT_EQ(look.height(), 0);
    }
    // Nor can a source without width or height be stretched to any size.
    for (const auto& [width, height] : {std::pair{0, source.height}, {source.width, 0}}) {
        // Here the target, 9 x 73, is a proper size, so the empty result can only come from the
        // source's missing width or height.
        const Image stretched = platform::stretchPixels(source.pixels.data(), width, height, 9, 73);
        EXPECT_TRUE(stretched.pixels.empty()) << width << " x " << height;
        EXPECT_EQ(stretched.width, 0);
    }
}

// A picture asked for at its own width but another height, or the other way round, is stretched
// that one way: only both of its own sizes give the picture as it is.
TEST(BuiltInPictures, StretchedOneWayOnly)
{
    const platform::TPicture car = platform::TPicture::bitmap("BomAzul.xpm");
    // Refers to the image obtained from car, which is declared before it and lives until the end
    // of the test.
    const Image& source = car.image();
    // For the 32 x 32 car these are 32 x 64, 64 x 32 and 27 x 32: taller, wider and narrower, with
    // the other side unchanged.
    for (const auto& [width, height] : {std::pair{source.width, source.height * 2},
                                        {source.width * 2, source.height},
                                        {source.width - 5, source.height}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const platform::Sprite& sprite = car.spriteAt(width, height);
        // Both sizes are asserted because the loop below reads this many rows and this many pixels
        // in each of them from the sprite.
        ASSERT_EQ(sprite.width(), width);
        ASSERT_EQ(sprite.height(), height);
        const Image stretched =
            platform::stretchPixels(source.pixels.data(), source.width, source.height, width, height);
        for (int y = 0; y < height; ++y) {
            // The stretched pixels are one continuous list, so row y starts at y * width. At width
            // 64, row 2 starts at index 128.
            const auto row = stretched.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
            // Compares the sprite's row with a direct stretch of the same source. A sprite that
            // returned the picture unstretched, because one side already fitted, would differ.
            EXPECT_TRUE(std::equal(row, row + width, sprite.rowPixels(y))) << "row " << y;
        }
    }
}

} // namespace
