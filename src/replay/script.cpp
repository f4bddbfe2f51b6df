/*
 * Parses one script line into a ParsedLine: nothing to do, a command with its arguments, or an
 * error text. parseLine() strips the line, splits off the command's name and hands the arguments
 * to the parser for that name, which checks them and builds the result through command() or
 * malformed(). Nothing here touches the game or keeps state. Words are views into the caller's
 * line, and whatever a result must keep is copied out of them.
 */
#include "replay/script.h"

#include "replay/message_text.h"

#include <limits>
#include <optional>

namespace replay {
namespace {

// Only spaces and tabs separate words; a carriage return inside a line is an ordinary byte.
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Blanks inside the text stay, which `shot` needs for file names.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The first `most` words of `text`: no command takes more than three words after its name, so a
// line of a million words costs no more than one of four.
std::vector<std::string_view> words(std::string_view text, std::size_t most)
{
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < text.size() && result.size() < most) {
        while (i < text.size() && isBlank(text[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i])) {
            ++i;
        }
        // Trailing blanks leave an empty stretch at the end, which is not a word; callers can
        // therefore rely on every word having at least one character.
        if (i > start) {
            result.push_back(text.substr(start, i - start));
        }
    }
    return result;
}

// A whole number in plain decimal digits (leading zeros allowed) that is at most `max`.
std::optional<std::uint64_t> wholeNumber(std::string_view text, std::uint64_t max)
{
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so `value` can neither pass `max` nor overflow. With a max of
        // 255, "25" followed by 5 passes, as 25 is not above (255 - 5) / 10 = 25; followed by 6 it
        // fails, as 25 is above 24. `max` must be at least 9, or the subtraction could wrap.
        if (value > (max - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

std::string quoted(std::string_view text)
{
    return quotedForMessage(text);
}

// The error carries no line number or script name; Runner puts those in front.
ParsedLine malformed(std::string error)
{
    ParsedLine line;
    line.kind = ParsedLine::Kind::Malformed;
    line.error = std::move(error);
    return line;
}

template <typename T>
ParsedLine command(T value)
{
    ParsedLine line;
    line.kind = ParsedLine::Kind::Command;
    // Chosen by type, so T must be exactly one of the alternatives of the command variant; no
    // conversion picks a near match.
    line.command.emplace<T>(std::move(value));
    return line;
}

constexpr std::uint64_t kMaxUint32 = std::numeric_limits<std::uint32_t>::max();

// `wait MS` and `stall MS`.
template <typename T>
ParsedLine parseMilliseconds(std::string_view name, const std::vector<std::string_view>& args)
{
    if (args.size() != 1) {
        return malformed(std::string(name) + " takes one argument, MS: a whole number of milliseconds");
    }
    // Bounds this one argument only. Whether the clock would pass its limit by adding it to the
    // time already played is found when the command runs.
    const auto ms = wholeNumber(args[0], static_cast<std::uint64_t>(kMaxClockMs));
    if (!ms) {
        return malformed(std::string(name) + ": " + quoted(args[0]) +
                         " is not a whole number of milliseconds from 0 to " + std::to_string(kMaxClockMs));
    }
    return command(T{static_cast<std::int64_t>(*ms)});
}

// The character of `key` and `input char`: one printable character, or #N.
std::optional<std::uint8_t> character(std::string_view arg, std::string_view name, std::string& error)
{
    // A lone # is taken here as the character itself, the same as #35. Longer words must be the
    // numeric form.
    if (arg.size() == 1) {
        // Blanks never reach here: they separate the words. What is left must be printable ASCII.
        const auto c = static_cast<unsigned char>(arg[0]);
        if (c < 0x21 || c > 0x7E) {
            error = std::string(name) + ": the character must be printable ASCII; write any other byte as #N";
            return std::nullopt;
        }
        return c;
    }
    // front() is valid because words are never empty. A bad number, such as #256 or #x, falls
    // through to the error below; #32 is how a script types a space.
    if (arg.front() == '#') {
        if (const auto value = wholeNumber(arg.substr(1), 255)) {
            return static_cast<std::uint8_t>(*value);
        }
    }
    error = std::string(name) + ": " + quoted(arg) + " is neither one printable character nor #N with N from 0 to 255";
    return std::nullopt;
}

ParsedLine parseKey(const std::vector<std::string_view>& args)
{
    if (args.size() != 1) {
        return malformed("key takes one argument: a printable character other than space, or #N (N 0 to 255)");
    }
    // Filled in by character() only when it returns nothing.
    std::string error;
    if (const auto c = character(args[0], "key", error)) {
        return command(Key{*c});
    }
    return malformed(error);
}

// A coordinate of `input mousedown X Y`: a whole number, a minus sign before it when negative
// (the mouse may leave the window while its button is held).
std::optional<int> coordinate(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    // The magnitude may reach 2^31 because -2147483648 fits an int; the next check refuses the
    // same magnitude without a minus sign. A lone "-" leaves an empty number and is refused too.
    const auto value = wholeNumber(negative ? text.substr(1) : text, std::uint64_t{1} << 31);
    if (!value || (!negative && *value == std::uint64_t{1} << 31)) {
        return std::nullopt;
    }
    // Negated in 64 bits, since 2147483648 itself does not fit an int.
    return negative ? static_cast<int>(-static_cast<std::int64_t>(*value)) : static_cast<int>(*value);
}

// Shown in error messages only. The names that are accepted stand in parseInput(), so a new event
// has to be added in both places.
constexpr const char* kInputKinds =
    "char C, spacedown, spaceup, mousedown X Y, mouseup X Y, focusnext, focusprev, tab, activated, deactivated";

ParsedLine parseInput(const std::vector<std::string_view>& args)
{
    using Kind = platform::InputEvent::Kind;
    if (args.empty()) {
        return malformed(std::string("input takes an event: ") + kInputKinds);
    }
    const std::string_view kind = args[0];
    // The words after the event's name; args is not empty here, so this cannot wrap.
    const std::size_t extra = args.size() - 1;
    struct Bare {
        std::string_view name;
        Kind kind;
    };
    // Events that carry no data, so that one loop handles them all; those with arguments are
    // handled one by one below.
    static constexpr Bare kBare[] = {
        {"spacedown", Kind::SpaceDown},    {"spaceup", Kind::SpaceUp}, {"focusnext", Kind::FocusNext},
        {"focusprev", Kind::FocusPrev},    {"tab", Kind::Tab},         {"activated", Kind::Activated},
        {"deactivated", Kind::Deactivated}};
    for (const Bare& bare : kBare) {
        if (kind == bare.name) {
            if (extra != 0) {
                return malformed("input " + std::string(kind) + " takes nothing more");
            }
            return command(Input{platform::InputEvent::of(bare.kind)});
        }
    }
    if (kind == "char") {
        if (extra != 1) {
            return malformed("input char takes one character: a printable one, or #N (N 0 to 255)");
        }
        std::string error;
        if (const auto c = character(args[1], "input char", error)) {
            return command(Input{platform::InputEvent::typed(*c)});
        }
        return malformed(error);
    }
    if (kind == "mousedown" || kind == "mouseup") {
        // The count is tested before args[1] and args[2] are read; a wrong count and a bad number
        // end in the same message.
        const std::optional<int> x = extra == 2 ? coordinate(args[1]) : std::nullopt;
        const std::optional<int> y = extra == 2 ? coordinate(args[2]) : std::nullopt;
        if (!x || !y) {
            return malformed("input " + std::string(kind) +
                             " takes X and Y: whole numbers of client pixels, a minus sign before a negative one");
        }
        return command(
            Input{platform::InputEvent::mouse(kind == "mousedown" ? Kind::MouseDown : Kind::MouseUp, *x, *y)});
    }
    return malformed("input: " + quoted(kind) + " is not an event; the events are " + kInputKinds);
}

// The buttons by SDL's names, as docs/replay.md lists them.
std::string padButtonNames()
{
    std::string names;
    for (const platform::PadMapping& mapping : platform::kPadMappings) {
        // Mappings with an axis direction are not buttons and are left out. As the list is built
        // from the mapping table, the message follows any change to it.
        if (mapping.axisDirection == 0) {
            names += names.empty() ? "" : ", ";
            names += mapping.sdlName;
        }
    }
    return names;
}

ParsedLine parsePad(const std::vector<std::string_view>& args)
{
    if (args.size() != 1) {
        return malformed("pad takes one argument, a button: " + padButtonNames());
    }
    if (const std::optional<platform::PadInput> button = platform::padButtonNamed(args[0])) {
        return command(Pad{*button});
    }
    return malformed("pad: " + quoted(args[0]) + " is not a button; the buttons are " + padButtonNames());
}

// The messages spell out the value of kMaxUint32, so the two must change together. Leading zeros
// are harmless: 007 is seed 7.
ParsedLine parseSeed(const std::vector<std::string_view>& args)
{
    if (args.size() != 1) {
        return malformed("seed takes one argument, S: a whole number from 0 to 4294967295");
    }
    const auto seed = wholeNumber(args[0], kMaxUint32);
    if (!seed) {
        return malformed("seed: " + quoted(args[0]) + " is not a whole number from 0 to 4294967295");
    }
    return command(Seed{static_cast<std::uint32_t>(*seed)});
}

// The numbers are read one after the other straight from the line, never split into words first:
// a long line of draws costs little more than its numbers (4 bytes each).
ParsedLine parseDraws(std::string_view rest)
{
    Draws draws;
    std::size_t i = 0;
    while (true) {
        while (i < rest.size() && isBlank(rest[i])) {
            ++i;
        }
        // Tested after the blanks are skipped, so neither an empty rest nor trailing blanks
        // produce an empty number.
        if (i == rest.size()) {
            break;
        }
        const std::size_t start = i;
        while (i < rest.size() && !isBlank(rest[i])) {
            ++i;
        }
        const std::string_view arg = rest.substr(start, i - start);
        const auto value = wholeNumber(arg, kMaxUint32);
        if (!value) {
            return malformed("draws: " + quoted(arg) + " is not a whole number from 0 to 4294967295");
        }
        draws.values.push_back(static_cast<std::uint32_t>(*value));
    }
    if (draws.values.empty()) {
        return malformed("draws takes one or more whole numbers from 0 to 4294967295");
    }
    // Moved, not copied, as the list may be long.
    return command(std::move(draws));
}

template <typename T>
ParsedLine parseBare(std::string_view name, const std::vector<std::string_view>& args)
{
    if (!args.empty()) {
        return malformed(std::string(name) + " takes no arguments");
    }
    return command(T{});
}

} // namespace

// Kept beside the parser's other messages, though it is Runner::runOverlongLine() that uses it:
// such a line never gets to parseLine().
std::string overlongLineError()
{
    return "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes, the most a script line may hold";
}

std::string_view withoutLineEnd(std::string_view line)
{
    // Takes off one carriage return, as left by a CRLF line end. Runner calls this as well, so
    // that its quoted line does not end in \r.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

ParsedLine parseLine(std::string_view line)
{
    // The carriage return has to go first: trimming would stop at it and keep the blanks before
    // it.
    const std::string_view text = trimmed(withoutLineEnd(line));
    // A # starts a comment only as the first character of the text. Further on it is an ordinary
    // word: "key #65" is a command, while "tick # note" is malformed because tick takes no
    // arguments.
    if (text.empty() || text.front() == '#') {
        return {};
    }
    std::vector<std::string_view> args = words(text, 4);
    // There is at least one word, as the text is neither empty nor blank at its start. Names are
    // compared exactly, so "Wait" is unknown.
    const std::string_view name = args.front();
    args.erase(args.begin());

    if (name == "wait") {
        return parseMilliseconds<Wait>(name, args);
    }
    if (name == "stall") {
        return parseMilliseconds<Stall>(name, args);
    }
    if (name == "tick") {
        return parseBare<Tick>(name, args);
    }
    if (name == "input") {
        return parseInput(args);
    }
    if (name == "key") {
        return parseKey(args);
    }
    if (name == "pad") {
        return parsePad(args);
    }
    if (name == "click") {
        if (args.size() != 1 || args[0] != "novo") {
            return malformed("click takes one argument, and the only thing to click is novo");
        }
        return command(ClickNovo{});
    }
    if (name == "toggle") {
        return parseBare<Toggle>(name, args);
    }
    if (name == "seed") {
        return parseSeed(args);
    }
    if (name == "draws") {
        // Passes on the text itself, not `args`, which holds three numbers at most.
        return parseDraws(text.substr(name.size()));
    }
    if (name == "dump") {
        return parseBare<Dump>(name, args);
    }
    if (name == "shot") {
        // The file name is the rest of the line, so it may contain blanks.
        const std::string_view file = trimmed(text.substr(name.size()));
        if (file.empty()) {
            return malformed("shot takes one argument, FILE: where to write the PNG");
        }
        // The name is later used as a C string, which ends at the first NUL: a name with one
        // inside would reach a different, shorter file name.
        if (file.find('\0') != std::string_view::npos) {
            return malformed("shot: a file name cannot hold a NUL byte");
        }
        // Copied into a string of its own, so the command does not depend on the caller's line
        // buffer.
        return command(Shot{std::string(file)});
    }
    if (name == "close") {
        return parseBare<Close>(name, args);
    }
    return malformed("unknown command " + quoted(name));
}

} // namespace replay
