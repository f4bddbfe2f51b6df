// The game's command line: what each one asks for, and the one line a wrong one is told in.

#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Action = game::CommandLine::Action;

// A table of argument lists drives one parameterised test: each row goes through
// game::parseCommandLine, and the action it returns is compared first, then either its error or
// its file. A new case needs only a new row.
struct Case {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters
    // and digits, as GoogleTest requires.
    const char* name;
    // Without the program's name: an empty list stands for a bare start, which is Action::Play.
    std::vector<std::string_view> args;
    Action action;
    std::string fileOrError; // the FILE of --record and --play; the message of a wrong line
};

// Some rows pin which rule wins. "--record r --help" is Help with an empty file, yet "--x --help"
// stays Wrong; the argument after --record is its file even when it reads "--play".
const Case kCases[] = {
    {"Nothing", {}, Action::Play, ""},
    {"Record", {"--record", "race.replay"}, Action::Record, "race.replay"},
    {"RecordWithEquals", {"--record=race.replay"}, Action::Record, "race.replay"},
    {"RecordIntoAFileNamedLikeAnOption", {"--record", "--play"}, Action::Record, "--play"},
    {"Play", {"--play", "a b.replay"}, Action::PlayBack, "a b.replay"},
    {"PlayWithEquals", {"--play=x"}, Action::PlayBack, "x"},
    {"Help", {"--help"}, Action::Help, ""},
    {"ShortHelp", {"-h"}, Action::Help, ""},
    {"HelpAfterAnOption", {"--record", "r", "--help"}, Action::Help, ""},
    {"Version", {"--version"}, Action::Version, ""},
    {"UnknownOption", {"--recrd", "race.replay"}, Action::Wrong, "unknown option \"--recrd\""},
    {"UnknownOptionBeforeHelp", {"--x", "--help"}, Action::Wrong, "unknown option \"--x\""},
    {"ALoneDash", {"-"}, Action::Wrong, "unknown option \"-\""},
    {"UnexpectedArgument", {"race.replay"}, Action::Wrong, "unexpected argument \"race.replay\""},
    {"TerminalEscapeQuotedSafely", {"--\x1b[2J"}, Action::Wrong, "unknown option \"--\\x1B[2J\""},
    {"RecordWithoutFile", {"--record"}, Action::Wrong, "--record needs a FILE"},
    {"PlayWithEmptyFile", {"--play="}, Action::Wrong, "--play needs a FILE, not an empty name"},
    {"RecordEmptyFile", {"--record", ""}, Action::Wrong, "--record needs a FILE, not an empty name"},
    {"RecordAndPlay",
     {"--record", "a", "--play", "b"},
     Action::Wrong,
     "one of --record, --play and --version at a time"},
    {"RecordTwice",
     {"--record", "a", "--record", "b"},
     Action::Wrong,
     "one of --record, --play and --version at a time"},
    {"VersionAndPlay", {"--version", "--play", "b"}, Action::Wrong, "one of --record, --play and --version at a time"},
    {"RecordPrefixIsNoOption", {"--recordx"}, Action::Wrong, "unknown option \"--recordx\""},
};

class CommandLineTest : public testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, AsksForWhatItSays)
{
    const Case& row = GetParam();
    const game::CommandLine line = game::parseCommandLine(row.args);
    EXPECT_EQ(line.action, row.action);
    // The row's expected action picks the field to compare, so a wrong action from the parser
    // still gets its text checked and both mismatches are reported.
    if (row.action == Action::Wrong) {
        EXPECT_EQ(line.error, row.fileOrError);
        EXPECT_EQ(line.error.find('\n'), std::string::npos) << "one line";
    } else {
        EXPECT_EQ(line.file, row.fileOrError);
    }
}

// Row "ShortHelp" runs as CommandLine/CommandLineTest.AsksForWhatItSays/ShortHelp, which a test
// filter can select.
INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
