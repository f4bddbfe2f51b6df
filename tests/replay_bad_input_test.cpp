// brivona-replay given bad input of every kind, and the game given a wrong command line or a bad
// recording: each row runs the real program and checks its exit status, its whole standard error
// and what it printed before stopping.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each value decides what run() leaves on descriptor 0. Script puts the row's script.replay there.
// Directory puts "." there, which opens read-only without error and fails only when it is read.
// Closed first installs the script like the others and then closes the descriptor, so the tool
// starts with no descriptor 0.
enum class Stdin { Script, Directory, Closed };
// Only File lets the tool's output reach the file "stdout" that the test reads back. With the
// other three that file is still made but stays empty, so a row using one of them must leave
// stdoutPrefix empty.
enum class Stdout { File, Closed, Full, BrokenPipe }; // Full: /dev/full; BrokenPipe: no reader

// Rows are initialised by position, so the order of the fields matters. The fields from `out` on
// have defaults, and a row that changes a late one must spell out those before it: a row for
// another program also gives Stdout::File and RLIM_INFINITY.
struct BadInput {
    const char* name;
    // Written to script.replay for every row, even one whose arguments do not name it. A script
    // with a NUL byte needs the s suffix on its literal, or the conversion from a plain literal
    // would stop at that byte.
    std::string script;            // standard input, or the file named by the argument @script
    std::vector<std::string> args; // "@script" is replaced by the script's path, "@dir" by a directory's
    Stdin in;
    // The tool's exit code, or 128 plus the signal's number when a signal ended it, which is how
    // run() folds the two together.
    int status;
    std::string stderrText;   // all of standard error; "@dir" stands for the directory's path
    // When this is not empty, the whole output must also hold exactly one newline. Such a row's
    // script therefore has to print one dump before its failing line, and a dump placed after that
    // line shows that the run really stopped.
    std::string stdoutPrefix; // what standard output starts with ("" means: empty)
    Stdout out = Stdout::File;
    // The limit holds for each file the tool writes, its redirected standard output and standard
    // error included, so it must be below the size of the picture and still leave room for the
    // messages. RLIM_INFINITY means that no limit is set at all.
    rlim_t fileSizeLimit = RLIM_INFINITY; // as `ulimit -f`, in bytes
    // Passed to execv, which does not search PATH, after the child has moved into the temporary
    // directory. A relative path would be looked up from there, so the build must define an
    // absolute one.
    const char* program = BRIVONA_REPLAY;
    // When set, the text is handed to the shim through the environment, as in "nothing" or
    // "signal=2". When null, run() leaves the environment as it is and preloads nothing.
    const char* shotShim = nullptr; // BRIVONA_SHOT_SHIM for tests/support/shot_shim.cpp, preloaded
};

using namespace std::string_literals;

// Used by the HugeLine row: "wait " and these letters make the 1000005 bytes its message counts.
// This and the other strings and functions the tables use must stay above them, because objects in
// one source file are initialised in the order they are written.
const std::string kLong(1000000, 'w');

// Follows the one-line error in the rows for a wrong command line. Standard error is compared
// whole, so a change to the game's usage text must be repeated here to the letter.
const std::string kGameUsage =
    "usage: brivona [--record FILE | --play FILE | --help | --version]\n"
    "  --record FILE  play, and write the race into FILE as it goes (a brivona-replay script)\n"
    "  --play FILE    show the race recorded in FILE in the window; close it to end\n"
    "  --help         print this and end\n"
    "  --version      print the version and end\n";

// A line of draws just past the longest line a script may hold (16 MiB).
std::string overlongDraws()
{
    // The line has 5 + 2n bytes for n numbers, an odd size, so it cannot equal the even limit. The
    // loop ends at the first size above it: n = 8388606 gives 16777217 bytes, the count in the
    // row's message.
    std::string line = "draws";
    while (line.size() <= (std::size_t{1} << 24)) {
        line += " 7";
    }
    return line + "\ndump\n";
}

// Draws that fill the queue to its bound (2^24 numbers, two of the longest lines and six more),
// then one past it.
std::string drawsPastTheQueuesBound()
{
    // A line that is itself allowed, so that the queue's bound is what fails and not the line's
    // length. Growth stops while the next " 7" would still pass 2^24, which leaves 16777215 bytes.
    std::string longest = "draws";
    while (longest.size() + 2 <= (std::size_t{1} << 24)) {
        longest += " 7";
    }
    // Five bytes are the word "draws" and each number takes two, so one line holds (16777215 - 5)
    // / 2 = 8388605 numbers.
    const std::size_t numbers = (longest.size() - 5) / 2;
    std::string rest = "draws";
    // Two full lines give 16777210 numbers, and this loop adds the 6 that bring the queue to
    // exactly 16777216. That line must still be accepted, since the bound itself is allowed.
    for (std::size_t i = 2 * numbers; i < (std::size_t{1} << 24); ++i) {
        rest += " 7";
    }
    return "dump\n" + longest + "\n" + longest + "\n" + rest + "\ndraws 7\ndump\n";
}

// Statuses in these rows follow a pattern: 1 for input or output that cannot be opened, read or
// written and for the replay tool's own usage, 2 for a malformed line or a wrong game command
// line, 3 for a tick that is not due, 4 for a failed shot. In the strings, "\x1b" is the raw byte
// sent while "\\x1B" is the visible text expected back. A literal is split after a hex escape when
// the next letter is itself a hex digit, as before "dump" in ByteOrderMark, because the escape
// would swallow it.
const BadInput kBadInputs[] = {
    {"FullDisk",
     "dump\nshot /dev/full\ndump\n",
     {},
     Stdin::Script,
     4,
     "brivona-replay: <stdin>:2: cannot write the shot to \"/dev/full\": No space left on device\n",
     "{\"t\":0,"},
    {"FileSizeLimitReached", // a write that fails half-way: the bytes written are removed
     "dump\nshot shot.png\ndump\n",
     {},
     Stdin::Script,
     4,
     "brivona-replay: <stdin>:2: cannot write the shot to \"shot.png\": File too large\n",
     "{\"t\":0,",
     Stdout::File,
     4096},
    {"StdinIsADirectory", "", {}, Stdin::Directory, 1, "brivona-replay: cannot read <stdin>: Is a directory\n", ""},
    {"StdinClosed", "", {}, Stdin::Closed, 1, "brivona-replay: cannot read <stdin>: standard input is closed\n", ""},
    {"ScriptIsADirectory", "", {"@dir"}, Stdin::Script, 1, "brivona-replay: cannot read @dir: Is a directory\n", ""},
    {"NoSuchScript",
     "",
     {"@dir/none.replay"},
     Stdin::Script,
     1,
     "brivona-replay: cannot open @dir/none.replay: No such file or directory\n",
     ""},
    {"ScriptNameEscaped",
     "",
     {"@dir/a\x1b[2J"},
     Stdin::Script,
     1,
     "brivona-replay: cannot open @dir/a\\x1B[2J: No such file or directory\n",
     ""},
    {"NulInShotName",
     "dump\nshot a\0b.png\n"s,
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:2: malformed line \"shot a\\x00b.png\": shot: a file name cannot hold a NUL byte\n",
     "{\"t\":0,"},
    {"NulAsKey",
     "key \0\n"s,
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"key \\x00\": key: the character must be printable ASCII; write "
     "any other byte as #N\n",
     ""},
    {"KeyByteJustPastTheLast", // #255 is the last byte a key can be
     "key #255\nkey #256\ndump\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:2: malformed line \"key #256\": key: \"#256\" is neither one printable character nor #N "
     "with N from 0 to 255\n",
     ""},
    {"TerminalEscape",
     "\x1b[2J\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"\\x1B[2J\": unknown command \"\\x1B[2J\"\n",
     ""},
    {"InvalidUtf8AndBidi",
     "key \xc3\xa9\xff\xe2\x80\xae\"\\\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"key é\\xFF\\u202E\\\"\\\\\": key: \"é\\xFF\\u202E\\\"\\\\\" is "
     "neither one printable character nor #N with N from 0 to 255\n",
     ""},
    {"CrInsideALine",
     "wait\r10\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"wait\\r10\": unknown command \"wait\\r10\"\n",
     ""},
    {"CrBeforeAnArgument",
     "wait 10\r5\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"wait 10\\r5\": wait: \"10\\r5\" is not a whole number of "
     "milliseconds from 0 to 9007199254740991\n",
     ""},
    {"OneFinalCrIsALineEnd",
     "wait 10\r\ndump\r\nshot\tx\r\r\n",
     {},
     Stdin::Script,
     4,
     "brivona-replay: <stdin>:3: cannot write the shot to \"x\\r\": Is a directory\n",
     "{\"t\":10,"},
    {"TwoFinalCrs",
     "wait 10\r\r\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"wait 10\\r\": wait: \"10\\r\" is not a whole number of "
     "milliseconds from 0 to 9007199254740991\n",
     ""},
    {"HugeLine",
     "wait " + kLong + "\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"wait " + std::string(75, 'w') + "\"... (1000005 bytes): wait: \"" +
         std::string(80, 'w') +
         "\"... (1000000 bytes) is not a whole number of milliseconds from 0 to "
         "9007199254740991\n",
     ""},
    // Each escaping rule at its edges: the last value it takes and the first it leaves as it is.
    {"ControlBytesAroundPrintableAscii",
     "x\x1F ~\x7F\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"x\\x1F ~\\x7F\": unknown command \"x\\x1F\"\n",
     ""},
    {"UnicodeControlsAtTheirEdges", // U+0080, U+009F, then U+00A0; U+2027 to U+202F; U+200E, U+200F,
                                    // U+2010; U+2066, U+2069; U+061B to U+061D
     "\xC2\x80\xC2\x9F\xC2\xA0\xE2\x80\xA7\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAA\xE2\x80\xAE\xE2\x80\xAF"
     "\xE2\x80\x8E\xE2\x80\x8F\xE2\x80\x90\xE2\x81\xA6\xE2\x81\xA9\xD8\x9B\xD8\x9C\xD8\x9D\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"\\u0080\\u009F\xC2\xA0\xE2\x80\xA7\\u2028\\u2029\\u202A\\u202E"
     "\xE2\x80\xAF\\u200E\\u200F\xE2\x80\x90\\u2066\\u2069\xD8\x9B\\u061C\xD8\x9D\": unknown command \""
     "\\u0080\\u009F\xC2\xA0\xE2\x80\xA7\\u2028\\u2029\\u202A\\u202E\xE2\x80\xAF\\u200E\\u200F\xE2\x80\x90"
     "\\u2066\\u2069\xD8\x9B\\u061C\xD8\x9D\"\n",
     ""},
    // Every other range of invisible characters at its two ends, with the neighbour beyond each end
    // (neighbours that are unassigned stay as they are too).
    {"FormatCharactersAtTheirEdges",
     "\xC2\xAC\xC2\xAD\xC2\xAE\xD7\xBF\xD8\x80\xD8\x85\xD8\x86\xDB\x9C\xDB\x9D\xDB\x9E\xDC\x8E\xDC\x8F\xDC"
     "\x90\xE0\xA2\x8F\xE0\xA2\x90\xE0\xA2\x91\xE0\xA2\x92\xE0\xA3\xA1\xE0\xA3\xA2\xE0\xA3\xA3\xE1\xA0\x8D"
     "\xE1\xA0\x8E\xE1\xA0\x8F\xE2\x80\x8A\xE2\x80\x8B\xE2\x80\x8F\xE2\x80\x90\xE2\x81\x9F\xE2\x81\xA0\xE2"
     "\x81\xA4\xE2\x81\xA5\xE2\x81\xA6\xE2\x81\xAF\xE2\x81\xB0\xEF\xBB\xBE\xEF\xBB\xBF\xEF\xBC\x80\xEF\xBF"
     "\xB8\xEF\xBF\xB9\xEF\xBF\xBB\xEF\xBF\xBC\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"\xC2\xAC\\u00AD\xC2\xAE\xD7\xBF\\u0600\\u0605\xD8\x86"
     "\xDB\x9C\\u06DD\xDB\x9E\xDC\x8E\\u070F\xDC\x90\xE0\xA2\x8F\\u0890\\u0891\xE0\xA2\x92\xE0\xA3\xA1"
     "\\u08E2\xE0\xA3\xA3\xE1\xA0\x8D\\u180E\xE1\xA0\x8F\xE2\x80\x8A\\u200B\\u200F\xE2\x80\x90\xE2\x81\x9F"
     "\\u2060\\u2064\xE2\x81\xA5\\u2066\\u206F\xE2\x81\xB0\xEF\xBB\xBE\\uFEFF\xEF\xBC\x80\xEF\xBF\xB8"
     "\\uFFF9\\uFFFB\xEF\xBF\xBC\": unknown command \"\xC2\xAC\\u00AD\xC2\xAE\xD7\xBF\\u0600\\u0605\xD8"
     "\x86\xDB\x9C\\u06DD\xDB\x9E\xDC\x8E\\u070F\xDC\x90\xE0\xA2\x8F\\u0890\\u0891\xE0\xA2\x92\xE0\xA3\xA1"
     "\\u08E2\xE0\xA3\xA3\xE1\xA0\x8D\\u180E\xE1\xA0\x8F\xE2\x80\x8A\\u200B\\u200F\xE2\x80\x90\xE2\x81\x9F"
     "\\u2060\\u2064\xE2\x81\xA5\\u2066\\u206F\xE2\x81\xB0\xEF\xBB\xBE\\uFEFF\xEF\xBC\x80\xEF\xBF\xB8"
     "\\uFFF9\\uFFFB\xEF\xBF\xBC\"\n",
     ""},
    {"FormatCharactersPastU10000AtTheirEdges",
     "\xF0\x91\x82\xBC\xF0\x91\x82\xBD\xF0\x91\x82\xBE\xF0\x91\x83\x8C\xF0\x91\x83\x8D\xF0\x91\x83\x8E\xF0"
     "\x93\x90\xAF\xF0\x93\x90\xB0\xF0\x93\x90\xBF\xF0\x93\x91\x80\xF0\x9B\xB2\x9F\xF0\x9B\xB2\xA0\xF0\x9B"
     "\xB2\xA3\xF0\x9B\xB2\xA4\xF0\x9D\x85\xB2\xF0\x9D\x85\xB3\xF0\x9D\x85\xBA\xF0\x9D\x85\xBB\xF3\xA0\x80"
     "\x80\xF3\xA0\x80\x81\xF3\xA0\x80\x82\xF3\xA0\x80\x9F\xF3\xA0\x80\xA0\xF3\xA0\x81\xBF\xF3\xA0\x82\x80"
     "\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"\xF0\x91\x82\xBC\\U000110BD\xF0\x91\x82\xBE\xF0\x91\x83"
     "\x8C\\U000110CD\xF0\x91\x83\x8E\xF0\x93\x90\xAF\\U00013430\\U0001343F\xF0\x93\x91\x80\xF0\x9B\xB2"
     "\x9F\\U0001BCA0\\U0001BCA3\xF0\x9B\xB2\xA4\xF0\x9D\x85\xB2\\U0001D173\\U0001D17A\xF0\x9D\x85\xBB\xF3"
     "\xA0\x80\x80\\U000E0001\xF3\xA0\x80\x82\xF3\xA0\x80\x9F\\U000E0020\\U000E007F\xF3\xA0\x82\x80\": unk"
     "nown command \"\xF0\x91\x82\xBC\\U000110BD\xF0\x91\x82\xBE\xF0\x91\x83\x8C\\U000110CD\xF0\x91\x83"
     "\x8E\xF0\x93\x90\xAF\\U00013430\\U0001343F\xF0\x93\x91\x80\xF0\x9B\xB2\x9F\\U0001BCA0\\U0001BCA3\xF0"
     "\x9B\xB2\xA4\xF0\x9D\x85\xB2\\U0001D173\\U0001D17A\xF0\x9D\x85\xBB\xF3\xA0\x80\x80\\U000E0001\xF3"
     "\xA0\x80\x82\xF3\xA0\x80\x9F\\U000E0020\\U000E007F\xF3\xA0\x82\x80\"\n",
     ""},
    {"SequenceCutByTheLineEnd", // the first two bytes of a three-byte form, then the line's end
     "key \xE2\x82\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"key \\xE2\\x82\": key: \"\\xE2\\x82\" is neither one printable "
     "character nor #N with N from 0 to 255\n",
     ""},
    {"SurrogatesAndTheLastCodePoint", // U+D7FF, U+D800, U+DFFF, U+E000, U+10FFFF, then past it
     "key \xED\x9F\xBF\xED\xA0\x80\xED\xBF\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF\xF4\x90\x80\x80\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"key \xED\x9F\xBF\\xED\\xA0\\x80\\xED\\xBF\\xBF\xEE\x80\x80"
     "\xF4\x8F\xBF\xBF\\xF4\\x90\\x80\\x80\": key: \"\xED\x9F\xBF\\xED\\xA0\\x80\\xED\\xBF\\xBF\xEE\x80\x80"
     "\xF4\x8F\xBF\xBF\\xF4\\x90\\x80\\x80\" is neither one printable character nor #N with N from 0 to 255\n",
     ""},
    {"OverlongFormsAndTheShortest", // U+007F, U+07FF and U+FFFF overlong; U+0800 and U+10000
     "key \xC1\xBF\xE0\x9F\xBF\xE0\xA0\x80\xF0\x8F\xBF\xBF\xF0\x90\x80\x80\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"key \\xC1\\xBF\\xE0\\x9F\\xBF\xE0\xA0\x80\\xF0\\x8F\\xBF\\xBF"
     "\xF0\x90\x80\x80\": key: \"\\xC1\\xBF\\xE0\\x9F\\xBF\xE0\xA0\x80\\xF0\\x8F\\xBF\\xBF\xF0\x90\x80\x80\" is "
     "neither one printable character nor #N with N from 0 to 255\n",
     ""},
    {"LastLeadBytesOfTwoAndThreeByteForms", // U+07FF and U+FFFD, then 0xF5, the first byte past the last lead
     "key \xDF\xBF\xEF\xBF\xBD\xF5\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"key \xDF\xBF\xEF\xBF\xBD\\xF5\": key: \"\xDF\xBF\xEF\xBF\xBD\\xF5\" "
     "is neither one printable character nor #N with N from 0 to 255\n",
     ""},
    // A message shows 80 characters of a line, however many bytes they take.
    {"EightyCharactersShownWhole",
     "wait " + std::string(74, 'w') + "\xC3\xA9\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"wait " + std::string(74, 'w') + "\xC3\xA9\": wait: \"" +
         std::string(74, 'w') + "\xC3\xA9\" is not a whole number of milliseconds from 0 to 9007199254740991\n",
     ""},
    {"EightyOneCharactersCut",
     "wait " + std::string(75, 'w') + "\xC3\xA9\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"wait " + std::string(75, 'w') + "\"... (82 bytes): wait: \"" +
         std::string(75, 'w') + "\xC3\xA9\" is not a whole number of milliseconds from 0 to 9007199254740991\n",
     ""},
    {"TrailingBlanksButNotOtherSpace",
     "wait 10 \t\ndump\t \ndump\x0B\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:3: malformed line \"dump\\x0B\": unknown command \"dump\\x0B\"\n",
     "{\"t\":10,"},
    {"StdoutClosed",
     "dump\n",
     {},
     Stdin::Script,
     1,
     "brivona-replay: cannot write to standard output\n",
     "",
     Stdout::Closed},
    {"ByteOrderMark",
     "\xef\xbb\xbf"
     "dump\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"\\uFEFFdump\": unknown command \"\\uFEFFdump\"\n",
     ""},
    {"InvisibleFormatCharacters", // zero-width space, soft hyphen, word joiner, LRI, a tag
     "wait\xe2\x80\x8b \xc2\xad\xe2\x81\xa0\xe2\x81\xa6\xf3\xa0\x80\x81\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"wait\\u200B \\u00AD\\u2060\\u2066\\U000E0001\": unknown command "
     "\"wait\\u200B\"\n",
     ""},
    {"OverlongLineOfDraws",
     overlongDraws(),
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:1: malformed line \"draws" +
         [] {
             // Builds what the message shows of the line: 80 characters, of which "draws" takes 5
             // and the numbers the other 75. The lambda is called on the spot, so the row holds
             // its result.
             std::string shown;
             while (shown.size() < 75) {
                 shown += " 7";
             }
             // The loop adds two characters at a time and ends at 76, so one is cut off here. The
             // shown text therefore ends in the blank before a number, not in a 7.
             return shown.substr(0, 75);
         }() +
         "\"... (16777217 bytes): the line is longer than 16777216 bytes, the most a script line may hold\n",
     ""},
    {"DrawsPastTheQueuesBound",
     drawsPastTheQueuesBound(),
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:5: malformed line \"draws 7\": the queue of draws would hold more than 16777216 "
     "numbers, its limit\n",
     "{\"t\":0,"},
    {"ShotPastTheFileSizeLimit",
     "dump\nshot big.png\ndump\n",
     {},
     Stdin::Script,
     4,
     "brivona-replay: <stdin>:2: cannot write the shot to \"big.png\": File too large\n",
     "{\"t\":0,",
     Stdout::File,
     1024},
    {"StdoutBrokenPipe",
     "dump\ndump\n",
     {},
     Stdin::Script,
     1,
     "brivona-replay: cannot write to standard output\n",
     "",
     Stdout::BrokenPipe},
    {"HelpIntoAFullStdout",
     "",
     {"--help"},
     Stdin::Script,
     1,
     "brivona-replay: cannot write to standard output\n",
     "",
     Stdout::Full},
    // The game's own: each is told before any window opens, so no display is needed.
    {"GameUnknownOption",
     "",
     {"--recrd", "race.replay"},
     Stdin::Script,
     2,
     "brivona: unknown option \"--recrd\"\n" + kGameUsage,
     "",
     Stdout::File,
     RLIM_INFINITY,
     BRIVONA_GAME},
    {"GameArgumentWithoutOption",
     "",
     {"race.replay"},
     Stdin::Script,
     2,
     "brivona: unexpected argument \"race.replay\"\n" + kGameUsage,
     "",
     Stdout::File,
     RLIM_INFINITY,
     BRIVONA_GAME},
    {"GameRecordWithoutFile",
     "",
     {"--record"},
     Stdin::Script,
     2,
     "brivona: --record needs a FILE\n" + kGameUsage,
     "",
     Stdout::File,
     RLIM_INFINITY,
     BRIVONA_GAME},
    {"GameRecordIntoNoSuchDirectory",
     "",
     {"--record", "@dir/none/race.replay"},
     Stdin::Script,
     1,
     "brivona: cannot write the recording to \"@dir/none/race.replay\": No such file or directory\n",
     "",
     Stdout::File,
     RLIM_INFINITY,
     BRIVONA_GAME},
    {"GameRecordIntoADirectory",
     "",
     {"--record", "@dir"},
     Stdin::Script,
     1,
     "brivona: cannot write the recording to \"@dir\": Is a directory\n",
     "",
     Stdout::File,
     RLIM_INFINITY,
     BRIVONA_GAME},
    {"GamePlayNoSuchFile",
     "",
     {"--play", "@dir/none.replay"},
     Stdin::Script,
     1,
     "brivona: cannot open @dir/none.replay: No such file or directory\n",
     "",
     Stdout::File,
     RLIM_INFINITY,
     BRIVONA_GAME},
    {"GamePlayMalformedLine",
     "# a recording\nwait 10\n\nstall ten\nkey 6\n",
     {"--play", "@script"},
     Stdin::Script,
     2,
     "brivona: @dir/script.replay:4: malformed line \"stall ten\": stall: \"ten\" is not a whole number of "
     "milliseconds from 0 to 9007199254740991\n",
     "",
     Stdout::File,
     RLIM_INFINITY,
     BRIVONA_GAME},
    {"GamePlayMouseWithoutY",
     "input mousedown 7\n",
     {"--play", "@script"},
     Stdin::Script,
     2,
     "brivona: @dir/script.replay:1: malformed line \"input mousedown 7\": input mousedown takes X and Y: whole "
     "numbers of client pixels, a minus sign before a negative one\n",
     "",
     Stdout::File,
     RLIM_INFINITY,
     BRIVONA_GAME},
    {"GameHelpIntoAFullStdout",
     "",
     {"--help"},
     Stdin::Script,
     1,
     "brivona: cannot write to standard output\n",
     "",
     Stdout::Full,
     RLIM_INFINITY,
     BRIVONA_GAME},
    // The commands a recording adds.
    {"TickWithNoneDue",
     "dump\ntick\ndump\n",
     {},
     Stdin::Script,
     3,
     "brivona-replay: <stdin>:2: no tick is due at t=0 ms: the script does not fit the game\n",
     "{\"t\":0,"},
    {"UnknownInputEvent",
     "dump\ninput keydown 6\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:2: malformed line \"input keydown 6\": input: \"keydown\" is not an event; the events "
     "are char C, spacedown, spaceup, mousedown X Y, mouseup X Y, focusnext, focusprev, tab, activated, "
     "deactivated\n",
     "{\"t\":0,"},
    {"MouseCoordinatePastInt",
     "dump\ninput mouseup 2147483648 0\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:2: malformed line \"input mouseup 2147483648 0\": input mouseup takes X and Y: whole "
     "numbers of client pixels, a minus sign before a negative one\n",
     "{\"t\":0,"},
    {"StallPastTheClockLimit",
     "stall 9007199254740991\ndump\nstall 1\n",
     {},
     Stdin::Script,
     2,
     "brivona-replay: <stdin>:3: malformed line \"stall 1\": the clock would pass 9007199254740991 ms, its limit\n",
     "{\"t\":9007199254740991,"},
    // A shot's write that takes nothing, or a signal that ends the run during a shot (the status
    // is the signal's, 128 + N, as the shell tells it): no temporary file stays.
    {"ShotIntoAFileThatTakesNothing",
     "dump\nshot shot.png\ndump\n",
     {},
     Stdin::Script,
     4,
     "brivona-replay: <stdin>:2: cannot write the shot to \"shot.png\": a write to the file took no bytes\n",
     "{\"t\":0,",
     Stdout::File,
     RLIM_INFINITY,
     BRIVONA_REPLAY,
     "nothing"},
    {"ShotInterruptedByCtrlC",
     "dump\nshot shot.png\ndump\n",
     {},
     Stdin::Script,
     128 + SIGINT,
     "",
     "{\"t\":0,",
     Stdout::File,
     RLIM_INFINITY,
     BRIVONA_REPLAY,
     "signal=2"},
    {"ShotInterruptedByAKill",
     "dump\nshot shot.png\ndump\n",
     {},
     Stdin::Script,
     128 + SIGTERM,
     "",
     "{\"t\":0,",
     Stdout::File,
     RLIM_INFINITY,
     BRIVONA_REPLAY,
     "signal=15"},
    {"ShotInterruptedByAHangUp",
     "dump\nshot shot.png\ndump\n",
     {},
     Stdin::Script,
     128 + SIGHUP,
     "",
     "{\"t\":0,",
     Stdout::File,
     RLIM_INFINITY,
     BRIVONA_REPLAY,
     "signal=1"},
    // A file that is there but whose directory takes no new file: the message says it is the
    // directory.
    {"ShotOverAFileOfProc",
     "dump\nshot /proc/self/status\ndump\n",
     {},
     Stdin::Script,
     4,
     "brivona-replay: <stdin>:2: cannot write the shot to \"/proc/self/status\": cannot make its new file in "
     "\"/proc/self/\": No such file or directory\n",
     "{\"t\":0,"},
    {"TwoArguments",
     "",
     {"a", "b"},
     Stdin::Script,
     1,
     "usage: brivona-replay [SCRIPT]\nPlays the replay script SCRIPT (standard input when none is named, or -) "
     "against\nthe game, headless, on a virtual clock; prints one JSON line per dump. See docs/replay.md.\n",
     ""},
};

// Reads in binary, so carriage returns and the bytes of a picture arrive unchanged. A file that
// cannot be opened gives an empty string, not an error.
std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Works on its own copy of the text, so the row stays untouched. `from` must not be empty: an
// empty match would be found again after each insertion and the loop would not end.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again. With "@dir" and "/tmp/q", "@dir/none" becomes "/tmp/q/none" and the next
    // search starts at "/none".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// An exit status kept for the child before it becomes the tool; the test turns it into a skip. The
// child also uses 125 when its setup fails and 126 when execv fails. No row expects one of these
// three, so they cannot pass for the tool's own answer.
constexpr int kCannotLimitFileSize = 124;

// The descriptor the tool's standard output gets; "stdout" is made in any case, for the check.
int openStdout(Stdout kind)
{
    // The name is relative, so this must run after the child's chdir. O_TRUNC matters to a test
    // that calls run() twice in one directory: the second run starts with an empty file.
    const int file = ::open("stdout", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (kind == Stdout::Full) {
        ::close(file);
        // The device opens normally and refuses each write with ENOSPC, so the error reaches the
        // tool only when its output is really written out.
        return ::open("/dev/full", O_WRONLY);
    }
    if (kind == Stdout::BrokenPipe) {
        ::close(file);
        // Only the write end may outlive this function. If the child kept the read end, the pipe
        // would still have a reader and the tool's writes would succeed.
        int ends[2] = {-1, -1};
        if (::pipe(ends) != 0) {
            // run() checks for a negative descriptor and ends the child with 125.
            return -1;
        }
        ::close(ends[0]); // nobody will ever read: a write gets EPIPE, or SIGPIPE
        return ends[1];
    }
    return file;
}

// Gives each test a fresh directory and run(), which starts the real program there as a child
// process. Tests prepare files in the directory, call run(), and then read "stdout", "stderr" and
// whatever else the tool left.
class ReplayRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X's in place, so the template must end in them and live in a
        // writable string. Afterwards `name` is the path of the directory made, which is why it is
        // assigned to dir_ only then.
        std::string name = (fs::temp_directory_path() / "brivona-bad-input-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir_ = name;
        // The carriage return in the name serves OneFinalCrIsALineEnd: a line ending in "x\r\r\n"
        // loses one \r and names this directory. Were both removed, the shot would go to "x" and
        // the expected "Is a directory" would not appear. The tests that list the directory must
        // allow for this entry.
        fs::create_directory(dir_ / "x\r"); // a shot's target that cannot be a file
    }
    // Symbolic links are removed as links and not followed, so the loops and chains some tests
    // make are no obstacle here.
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the tool in `dir_`; returns its exit status.
    int run(const BadInput& row)
    {
        const fs::path script = dir_ / "script.replay";
        // The stream is a temporary, destroyed at the end of this statement, so the script is
        // flushed and closed before the child opens it.
        std::ofstream(script, std::ios::binary) << row.script;
        std::vector<std::string> args{row.program};
        for (const std::string& arg : row.args) {
            // "@script" counts only as a whole argument, while "@dir" is replaced wherever it
            // stands, as in "@dir/none.replay".
            args.push_back(arg == "@script" ? script.string() : replaced(arg, "@dir", dir_.string()));
        }
        // The child does not return into the test framework: each of its paths ends in execv or in
        // _exit, which skips the parent's exit handlers and its buffered output. The arguments are
        // prepared before this point, so both processes have them.
        const pid_t child = ::fork();
        if (child == 0) {
            // The relative names used from here on, "script.replay", "stdout", "stderr" and the
            // shots' own file names, all depend on this directory.
            if (::chdir(dir_.c_str()) != 0) {
                ::_exit(125);
            }
            // Every descriptor is opened before 0 is closed, so that none of them takes its place.
            const char* inFile = row.in == Stdin::Directory ? "." : "script.replay";
            const int in = ::open(inFile, O_RDONLY);
            const int out = openStdout(row.out);
            const int err = ::open("stderr", O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // The three opens are checked together with the copies, so a failed setup ends with
            // 125 before the tool is started on the wrong descriptors.
            if (in < 0 || out < 0 || err < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
                ::dup2(err, STDERR_FILENO) < 0) {
                ::_exit(125);
            }
            ::close(in);
            ::close(out);
            ::close(err);
            // Closing comes after the copies, and nothing between here and execv opens a file that
            // could take number 0. The tool therefore finds its standard input missing, not merely
            // empty.
            if (row.in == Stdin::Closed) {
                ::close(STDIN_FILENO);
            }
            if (row.out == Stdout::Closed) {
                ::close(STDOUT_FILENO);
            }
            // These variables are set in the child alone, so the shim is loaded into the tool and
            // not into the test program.
            if (row.shotShim != nullptr) {
                // The sanitizers' runtime would refuse to come after the shim.
                const char* asan = std::getenv("ASAN_OPTIONS");
                // Options the caller already has are kept and the new one is added behind a colon:
                // "a=1" becomes "a=1:verify_asan_link_order=0". Without any, the new option stands
                // alone.
                const std::string asanOptions =
                    (asan != nullptr ? std::string(asan) + ":" : std::string()) + "verify_asan_link_order=0";
                if (::setenv("LD_PRELOAD", BRIVONA_SHOT_SHIM, 1) != 0 ||
                    ::setenv("BRIVONA_SHOT_SHIM", row.shotShim, 1) != 0 ||
                    ::setenv("ASAN_OPTIONS", asanOptions.c_str(), 1) != 0) {
                    ::_exit(125);
                }
            }
            // The limit is set in the child, where it passes through execv to the tool and leaves
            // the test program free to write. Its own exit status lets the test tell a system that
            // refuses the limit from a failing tool.
            if (row.fileSizeLimit != RLIM_INFINITY) {
                // Soft and hard limit are the same, so an unprivileged tool cannot raise it. A
                // write past the limit raises SIGXFSZ, which kills a process by default; the rows
                // expect a "File too large" message, so the tool has to outlive that signal.
                const rlimit fileSize{row.fileSizeLimit, row.fileSizeLimit};
                if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) {
                    ::_exit(kCannotLimitFileSize);
                }
            }
            // The pointers lead into the strings of `args`, which must not grow or change after
            // this. Its first entry serves both as the path to run and as the program's own name.
            std::vector<char*> argv;
            for (std::string& arg : args) {
                argv.push_back(arg.data());
            }
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(126);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // An exit code is returned as it is; a death by signal becomes 128 + N, so SIGINT, number
        // 2, gives the 130 that ShotInterruptedByCtrlC expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // The temporary directory of the current test, set by SetUp and removed with all it holds by
    // TearDown.
    fs::path dir_;
};

// Joins the directory and run() of the fixture with one table row per test, so no row can see
// files left by another.
class ReplayBadInputTest : public ReplayRunTest, public testing::WithParamInterface<BadInput> {};

TEST_P(ReplayBadInputTest, ExitsWithItsStatusAndSaysWhy)
{
    const BadInput& row = GetParam();
    const int status = run(row);
    // Only a row that asked for a limit may be skipped; in any other row 124 is compared with the
    // expected status and fails.
    if (row.fileSizeLimit != RLIM_INFINITY && status == kCannotLimitFileSize) {
        GTEST_SKIP() << "cannot limit the size of the files the tool writes (setrlimit RLIMIT_FSIZE)";
    }
    EXPECT_EQ(status, row.status);
    // The temporary directory's name differs on each run, so the row's "@dir" is filled in before
    // the comparison.
    EXPECT_EQ(readAll(dir_ / "stderr"), replaced(row.stderrText, "@dir", dir_.string()));
    const std::string out = readAll(dir_ / "stdout");
    if (row.stdoutPrefix.empty()) {
        EXPECT_EQ(out, "");
    } else {
        // substr(0, n) stops at the end of a shorter string, so output that breaks off early fails
        // the comparison and does not throw.
        EXPECT_EQ(out.substr(0, row.stdoutPrefix.size()), row.stdoutPrefix);
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "only the dump before the failing line";
    }
    // A failed or refused shot leaves no file of its own behind.
    for (const auto& entry : fs::directory_iterator(dir_)) {
        // The four allowed names are what SetUp and run() make themselves. A shot's target such as
        // "shot.png" is not among them, so a partly written picture fails the test just as a
        // forgotten temporary file does.
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "script.replay" || name == "stdout" || name == "stderr" || name == "x\r")
            << "left behind: " << name;
    }
}

// The row's name becomes part of the test's name, so it must be unique in its table and made of
// letters and digits, without blanks or hyphens.
INSTANTIATE_TEST_SUITE_P(Replay, ReplayBadInputTest, testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// A shot replaces its file whole or not at all: through a symbolic link, the link stays and its
// target is replaced; a failed shot (here, past a file-size limit) leaves the old file as it was.
TEST_F(ReplayRunTest, ShotThroughALinkReplacesItsTargetWholeOrNotAtAll)
{
    fs::create_directory(dir_ / "shots");
    std::ofstream(dir_ / "shots" / "real.png", std::ios::binary) << "the old picture";
    // The mode is set outright because the one given at creation depends on the umask. The check
    // after the second run compares against exactly these two bits.
    fs::permissions(dir_ / "shots" / "real.png", fs::perms::owner_read | fs::perms::owner_write);
    // A relative link is resolved from the directory that holds it, so both links lead into
    // "shots". The second names a file that does not exist yet, in a directory that does.
    fs::create_symlink("shots/real.png", dir_ / "link.png");
    fs::create_symlink("shots/new.png", dir_ / "dangling.png");

    // run() does not look at the name or the expected results, so they may stay empty here; the
    // test makes its own checks. The 1024 bytes are meant to be too few for the picture, so the
    // write fails part of the way through.
    BadInput failed{"", "shot link.png\n", {}, Stdin::Script, 4, "", "", Stdout::File, 1024};
    EXPECT_EQ(run(failed), 4);
    EXPECT_EQ(readAll(dir_ / "stderr"),
              "brivona-replay: <stdin>:1: cannot write the shot to \"link.png\": File too large\n");
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.png"));
    EXPECT_EQ(readAll(dir_ / "shots" / "real.png"), "the old picture");

    // Runs in the same directory as the failed shot: run() rewrites the script and empties
    // "stdout" and "stderr", so the checks below see this run alone. The first shot replaces an
    // existing target, the second creates one that was missing.
    BadInput written{"", "shot link.png\nshot dangling.png\n", {}, Stdin::Script, 0, "", ""};
    EXPECT_EQ(run(written), 0);
    EXPECT_EQ(readAll(dir_ / "stderr"), "");
    // This one has to stop the test, because read_symlink throws on something that is not a link.
    ASSERT_TRUE(fs::is_symlink(dir_ / "link.png"));
    EXPECT_EQ(fs::read_symlink(dir_ / "link.png"), "shots/real.png");
    // The eight bytes that open each PNG file. They show that a picture took the place of the old
    // text without fixing its contents.
    EXPECT_EQ(readAll(dir_ / "shots" / "real.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The mask drops the file type and keeps all mode bits, so an added group or other permission
    // fails as surely as a lost one.
    EXPECT_EQ(fs::status(dir_ / "shots" / "real.png").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << "the replaced file keeps its permissions";
    // The dangling link must survive as a link, with the picture made at the place it names and
    // not in place of the link.
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.png"));
    EXPECT_EQ(readAll(dir_ / "shots" / "new.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
    // No temporary file of a shot is left beside either.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_ / "shots")) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order, so the names are sorted before they are compared
    // with the expected list.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"new.png", "real.png"}));
}

// A shot into symbolic links that lead nowhere (a loop, a chain longer than the system follows)
// or to what is not a file fails with status 4, and every link stays as it was; a chain the
// system follows (40 links) is written through.
struct LinkShot {
    const char* name;
    // Each target is stored as plain text and need not exist when its link is made, which is what
    // allows loops and chains whose next link comes later.
    std::vector<std::pair<std::string, std::string>> links; // each link, made in order, and where it leads
    const char* shot;
    int status;
    std::string stderrText;
    // Its name is relative to the test's directory. A null pointer means that the directory must
    // hold nothing beyond what the test put there.
    const char* written; // the file the shot makes, or nullptr
};

// link1 -> link2 -> ... -> link`count` -> end.png
std::vector<std::pair<std::string, std::string>> chain(int count)
{
    std::vector<std::pair<std::string, std::string>> links;
    for (int i = 1; i <= count; ++i) {
        // The last link leads to the file, and each earlier one to its successor: chain(2) gives
        // link1 -> link2 and link2 -> end.png. Nothing makes end.png beforehand, so a shot that
        // gets through has to create it.
        links.emplace_back("link" + std::to_string(i), i == count ? "end.png" : "link" + std::to_string(i + 1));
    }
    return links;
}

// The system's text for ELOOP with the line's end added, since each row that uses it finishes its
// message there.
const std::string kTooManyLinks = "Too many levels of symbolic links\n";

// Linux follows at most 40 links in one lookup, so the chains of 40 and 41 stand on either side of
// that bound. LoopAsADirectory puts the loop in the directory part of the path, and ToADirectory
// leads to the "x\r" that SetUp makes.
const LinkShot kLinkShots[] = {
    {"ToItself",
     {{"loop", "loop"}},
     "loop",
     4,
     "brivona-replay: <stdin>:1: cannot write the shot to \"loop\": " + kTooManyLinks,
     nullptr},
    {"LoopOfTwo",
     {{"a", "b"}, {"b", "a"}},
     "a",
     4,
     "brivona-replay: <stdin>:1: cannot write the shot to \"a\": " + kTooManyLinks,
     nullptr},
    {"ChainOf41", chain(41), "link1", 4,
     "brivona-replay: <stdin>:1: cannot write the shot to \"link1\": " + kTooManyLinks, nullptr},
    {"ChainOf45", chain(45), "link1", 4,
     "brivona-replay: <stdin>:1: cannot write the shot to \"link1\": " + kTooManyLinks, nullptr},
    {"ChainOf40", chain(40), "link1", 0, "", "end.png"},
    {"LoopAsADirectory",
     {{"dir", "dir"}},
     "dir/shot.png",
     4,
     "brivona-replay: <stdin>:1: cannot write the shot to \"dir/shot.png\": " + kTooManyLinks,
     nullptr},
    {"ToADirectory",
     {{"dir", "x\r"}},
     "dir",
     4,
     "brivona-replay: <stdin>:1: cannot write the shot to \"dir\": Is a directory\n",
     nullptr},
};

// The same fixture driven by the link table, so each row builds its links in an empty directory of
// its own.
class ReplayLinkShotTest : public ReplayRunTest, public testing::WithParamInterface<LinkShot> {};

TEST_P(ReplayLinkShotTest, FailsWithEveryLinkAsItWasOrWritesThrough)
{
    const LinkShot& row = GetParam();
    for (const auto& [link, target] : row.links) {
        // The target is given first and kept as written, while the link's own place is inside
        // dir_. A relative target is therefore looked up from there.
        fs::create_symlink(target, dir_ / link);
    }
    // Only the script and the standard input matter to run() here. The message is checked against
    // the link row below, so it is left empty in this one.
    const BadInput script{"", "shot "s + row.shot + "\n", {}, Stdin::Script, row.status, "", ""};
    EXPECT_EQ(run(script), row.status);
    EXPECT_EQ(readAll(dir_ / "stderr"), row.stderrText);
    // Starts with what SetUp and run() leave in the directory; the row's links and, for a
    // successful shot, its file are added to it.
    std::vector<std::string> expected{"script.replay", "stderr", "stdout", "x\r"};
    for (const auto& [link, target] : row.links) {
        expected.push_back(link);
        // symlink_status looks at the link itself, where status would follow it and run into the
        // loop. The test stops here on failure because read_symlink throws when the entry is no
        // longer a link.
        ASSERT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / link))) << link << " is no longer a link";
        EXPECT_EQ(fs::read_symlink(dir_ / link), target);
    }
    if (row.written != nullptr) {
        expected.emplace_back(row.written);
        // The picture is read under the final name, so it must have gone to the end of the chain
        // and not have replaced the first link.
        EXPECT_EQ(readAll(dir_ / row.written).substr(0, 8), "\x89PNG\r\n\x1a\n");
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    // The full lists are compared, so a missing link fails the test as well as an extra file. Both
    // sides are sorted first, because neither the listing nor the order of the row's links is
    // alphabetical.
    EXPECT_EQ(names, expected) << "no file of the shot's own, and no other, is left or made";
}

// The names may repeat those of the other table, since the test class is part of each full test
// name, but they must be unique within this one.
INSTANTIATE_TEST_SUITE_P(Replay, ReplayLinkShotTest, testing::ValuesIn(kLinkShots),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
