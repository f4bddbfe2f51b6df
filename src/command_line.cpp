/*
 * Turns the program's arguments into one action with its file or error text, and holds the usage
 * text. The parser walks the arguments once, trying each against the options; a mistake ends the
 * walk and comes back as a Wrong result, not an exception. With no arguments the default, Play,
 * stands.
 */
#include "command_line.h"

#include "replay/message_text.h"

#include <optional>

namespace game {
namespace {

CommandLine wrong(std::string error)
{
    CommandLine line;
    line.action = CommandLine::Action::Wrong;
    line.error = std::move(error);
    return line;
}

// The FILE of `--record FILE` and `--record=FILE`; nothing when `arg` is no such option.
std::optional<CommandLine> withFile(const std::vector<std::string_view>& args, std::size_t& at, std::string_view name,
                                    CommandLine::Action action)
{
    const std::string_view arg = args[at];
    CommandLine line;
    line.action = action;
    if (arg == name) {
        if (at + 1 == args.size()) {
            return wrong(std::string(name) + " needs a FILE");
        }
        // Moves the caller's index on to FILE, so that the parser's loop does not read it again as
        // an option.
        line.file = args[++at];
    } else if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        // In --play=a=b the name is 6 characters, so the file starts at index 7: a=b.
        line.file = arg.substr(name.size() + 1);
    } else {
        return std::nullopt;
    }
    if (line.file.empty()) {
        return wrong(std::string(name) + " needs a FILE, not an empty name");
    }
    return line;
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string_view>& args)
{
    CommandLine result;
    bool chosen = false;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string_view arg = args[at];
        std::optional<CommandLine> line;
        if (arg == "--help" || arg == "-h") {
            CommandLine help;
            help.action = CommandLine::Action::Help;
            return help; // whatever else is there: the usage says what is right
        }
        if (arg == "--version") {
            line.emplace();
            line->action = CommandLine::Action::Version;
        } else if (!(line = withFile(args, at, "--record", CommandLine::Action::Record)) &&
                   !(line = withFile(args, at, "--play", CommandLine::Action::PlayBack))) {
            // An empty argument has no front() to look at and counts as unexpected.
            const bool option = !arg.empty() && arg.front() == '-';
            return wrong((option ? "unknown option " : "unexpected argument ") + replay::quotedForMessage(arg));
        }
        // withFile returns its own errors as a value, which keeps the chain above from trying the
        // next option.
        if (line->action == CommandLine::Action::Wrong) {
            return *line;
        }
        // The same option twice is refused too.
        if (chosen) {
            return wrong("one of --record, --play and --version at a time");
        }
        chosen = true;
        result = *line;
    }
    return result;
}

std::string usage()
{
    // main drops the last character after a wrong command line, so the text must end in a newline.
    return "usage: brivona [--record FILE | --play FILE | --help | --version]\n"
           "  --record FILE  play, and write the race into FILE as it goes (a brivona-replay script)\n"
           "  --play FILE    show the race recorded in FILE in the window; close it to end\n"
           "  --help         print this and end\n"
           "  --version      print the version and end\n";
}

} // namespace game
