// SDL's events as the window receives them: typed characters (one per key press), focus keys,
// clicks and the ways the window closes. No display needed: the events are made by hand, in the
// order SDL's X11 driver sends them.

#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::InputEvent;

// The X11 window id that the tests pass to translateEvent as the game's own; kGameWindow + 1
// serves as some other window.
constexpr unsigned long kGameWindow = 0x400002;

// Joins the events with single spaces, so one string comparison checks their kinds, values, order
// and number together. Characters appear as decimal codes, so "N" becomes char:78, and an empty
// list gives an empty string.
std::string describe(const std::vector<InputEvent>& events)
{
    std::string text;
    for (const InputEvent& event : events) {
        if (!text.empty()) {
            text += ' ';
        }
        // A new kind needs a case here: without one it would add at most a stray space, and a
        // failing test would not show which event came.
        switch (event.kind) {
        case InputEvent::Kind::Character:
            text += "char:" + std::to_string(event.character);
            break;
        case InputEvent::Kind::FocusNext:
            text += "next";
            break;
        case InputEvent::Kind::FocusPrev:
            text += "prev";
            break;
        case InputEvent::Kind::Tab:
            text += "tab";
            break;
        case InputEvent::Kind::MouseDown:
            text += "down:" + std::to_string(event.x) + "," + std::to_string(event.y);
            break;
        case InputEvent::Kind::MouseUp:
            text += "up:" + std::to_string(event.x) + "," + std::to_string(event.y);
            break;
        case InputEvent::Kind::SpaceDown:
            text += "space-down";
            break;
        case InputEvent::Kind::SpaceUp:
            text += "space-up";
            break;
        case InputEvent::Kind::ClickTabStop:
            text += "click-tab-stop";
            break;
        case InputEvent::Kind::Activated:
            text += "active";
            break;
        case InputEvent::Kind::Deactivated:
            text += "inactive";
            break;
        case InputEvent::Kind::Expose:
            text += "expose";
            break;
        case InputEvent::Kind::Close:
            text += "close";
            break;
        }
    }
    return text;
}

// One key typing state for the whole sequence, as the backend keeps one.
std::string translate(const std::vector<SDL_Event>& events)
{
    platform::sdl::KeyTyping typing;
    std::vector<InputEvent> out;
    for (const SDL_Event& event : events) {
        // translateEvent appends to out and may add nothing, one event or several: the text "nN"
        // alone adds two characters.
        platform::sdl::translateEvent(event, kGameWindow, typing, out);
    }
    return describe(out);
}

// Sets type and state together so that they agree, as in SDL's own key events. A repeat of 1 marks
// the further presses SDL sends while a key is held down.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0)
{
    // Zeroed first, so fields that a test does not set, such as the timestamp and windowID, are 0
    // in every event.
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event down(SDL_Keycode sym, Uint16 mod = KMOD_NONE)
{
    return key(SDL_KEYDOWN, sym, mod);
}

SDL_Event up(SDL_Keycode sym, Uint16 mod = KMOD_NONE)
{
    return key(SDL_KEYUP, sym, mod);
}

// Takes UTF-8, as SDL's text events do, so one character may be several bytes: C2 B0 decodes to 2
// * 64 + 48 = 176, the degree sign.
SDL_Event text(const char* utf8)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array; SDL_strlcpy cuts longer text to fit and still
    // ends it with a null.
    SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
    return event;
}

// Only the id is set. data1 and data2 stay 0, so the size change carries no size and the move no
// position.
SDL_Event windowEvent(SDL_WindowEventID id)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

// The type alone tells a press from a release here, since the state field stays 0 for both.
SDL_Event button(Uint32 type, Uint8 which, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Defined at the end of the file, after X11's headers, whose macros would clash with our names.
SDL_Event x11Event(int type, unsigned long window);
// X11's raw key press, before SDL's events for it, with its modifiers: Alt, AltGr, the Windows key.
enum class X11Modifier { Alt, CtrlAlt, AltGr, Super };
SDL_Event x11KeyPress(X11Modifier modifier);
int x11DestroyNotify();
int x11UnmapNotify();

// Each row goes through translate with a new KeyTyping, so no held key or pending text carries
// over from the row before. The rows fix which event gives the character: the text event for
// printable keys, the key press for Enter, Esc, Backspace and the Ctrl combinations. Taking it
// from both would type a key twice.
TEST(SdlInput, EachKeyStrokeGivesItsCharacterOnce)
{
    // Whole key strokes as SDL delivers them: the key press, its text if it has one, the release.
    const struct {
        const char* what;
        // Order matters: an X11 raw press stands before SDL's key press because it settles whether
        // the modifier is Alt or AltGr, and the text comes after the key press that may suppress
        // it.
        std::vector<SDL_Event> events;
        // Character codes are decimal, and an empty string means that the whole sequence must give
        // no event at all.
        std::string expected;
    } cases[] = {
        {"main keyboard 6", {down(SDLK_6), text("6"), up(SDLK_6)}, "char:54"},
        {"keypad 6, Num Lock on", {down(SDLK_KP_6, KMOD_NUM), text("6"), up(SDLK_KP_6, KMOD_NUM)}, "char:54"},
        {"keypad 6, Num Lock off: an arrow", {down(SDLK_KP_6), up(SDLK_KP_6)}, "next"},
        {"keypad 4 and 8, Num Lock off", {down(SDLK_KP_4), down(SDLK_KP_8)}, "prev prev"},
        {"keypad 2, Num Lock off", {down(SDLK_KP_2)}, "next"},
        {"keypad 5, Num Lock off: nothing", {down(SDLK_KP_5), up(SDLK_KP_5)}, ""},
        {"Shift with keypad 6, Num Lock on: an arrow",
         {down(SDLK_KP_6, KMOD_NUM | KMOD_LSHIFT), up(SDLK_KP_6, KMOD_NUM | KMOD_LSHIFT)},
         "next"},
        {"Shift with keypad 2, 4 and 8, Num Lock on",
         {down(SDLK_KP_2, KMOD_NUM | KMOD_RSHIFT), down(SDLK_KP_4, KMOD_NUM | KMOD_LSHIFT),
          down(SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT)},
         "next prev prev"},
        {"Shift with keypad 5, Num Lock on: nothing", {down(SDLK_KP_5, KMOD_NUM | KMOD_LSHIFT)}, ""},
        {"shifted letter", {down(SDLK_LSHIFT, KMOD_LSHIFT), down(SDLK_n, KMOD_LSHIFT), text("N")}, "char:78"},
        {"degree sign", {text("\xC2\xB0")}, "char:176"},
        {"two characters from one text event", {text("nN")}, "char:110 char:78"},
        {"Enter", {down(SDLK_RETURN), up(SDLK_RETURN)}, "char:13"},
        {"keypad Enter", {down(SDLK_KP_ENTER, KMOD_NUM)}, "char:13"},
        {"Esc", {down(SDLK_ESCAPE)}, "char:27"},
        {"Backspace", {down(SDLK_BACKSPACE)}, "char:8"},
        {"Backspace held: auto-repeat",
         {down(SDLK_BACKSPACE), key(SDL_KEYDOWN, SDLK_BACKSPACE, KMOD_NONE, 1)},
         "char:8 char:8"},
        {"6 held: auto-repeat",
         {down(SDLK_6), text("6"), key(SDL_KEYDOWN, SDLK_6, KMOD_NONE, 1), text("6")},
         "char:54 char:54"},
        {"Ctrl+A, Ctrl+N, Ctrl+Z",
         {down(SDLK_a, KMOD_LCTRL), down(SDLK_n, KMOD_RCTRL), down(SDLK_z, KMOD_LCTRL)},
         "char:1 char:14 char:26"},
        {"Ctrl+Enter, Ctrl+Backspace",
         {down(SDLK_RETURN, KMOD_LCTRL), down(SDLK_BACKSPACE, KMOD_LCTRL)},
         "char:10 char:127"},
        {"Ctrl+Alt+Q gives what the layout types", {down(SDLK_q, KMOD_LCTRL | KMOD_LALT), text("@")}, "char:64"},
        {"Tab and Shift+Tab", {down(SDLK_TAB), down(SDLK_TAB, KMOD_LSHIFT)}, "tab tab"},
        {"arrows", {down(SDLK_RIGHT), down(SDLK_DOWN), down(SDLK_LEFT), down(SDLK_UP)}, "next next prev prev"},
        {"keys without a character", {down(SDLK_F1), down(SDLK_LSHIFT), down(SDLK_NUMLOCKCLEAR), down(SDLK_HOME)}, ""},
        {"releases alone", {up(SDLK_RETURN), up(SDLK_ESCAPE), up(SDLK_TAB), up(SDLK_RIGHT)}, ""},
        {"Space: press, character, release",
         {down(SDLK_SPACE), text(" "), up(SDLK_SPACE)},
         "space-down char:32 space-up"},
        {"Space held: every character, one press, one release",
         {down(SDLK_SPACE), text(" "), key(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, 1), text(" "),
          key(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, 1), text(" "), up(SDLK_SPACE)},
         "space-down char:32 char:32 char:32 space-up"},
        {"Shift+Space presses the bar too",
         {down(SDLK_SPACE, KMOD_LSHIFT), up(SDLK_SPACE, KMOD_LSHIFT)},
         "space-down space-up"},
        {"Ctrl+Space types a space, as Space: SDL gives it no text",
         {down(SDLK_SPACE, KMOD_LCTRL), key(SDL_KEYDOWN, SDLK_SPACE, KMOD_LCTRL, 1), up(SDLK_SPACE, KMOD_LCTRL)},
         "space-down char:32 char:32 space-up"},
        {"Alt+Space is the window manager's", {down(SDLK_SPACE, KMOD_LALT), up(SDLK_SPACE, KMOD_LALT)}, ""},
        {"Super+Space is the desktop's", {down(SDLK_SPACE, KMOD_LGUI), up(SDLK_SPACE, KMOD_LGUI)}, ""},
        {"Alt+n, Alt+6, Alt+Enter are system keys",
         {down(SDLK_n, KMOD_LALT), text("n"), down(SDLK_6, KMOD_LALT), text("6"), down(SDLK_RETURN, KMOD_LALT)},
         ""},
        {"Super+a, Super+Ctrl+a are the desktop's",
         {down(SDLK_a, KMOD_LGUI), text("a"), down(SDLK_a, KMOD_RGUI | KMOD_LCTRL)},
         ""},
        {"a key after a system key types again",
         {down(SDLK_n, KMOD_LALT), text("n"), down(SDLK_n), text("n")},
         "char:110"},
        {"without X11's raw press the right Alt may be AltGr: it types",
         {down(SDLK_2, KMOD_RALT), text("@")},
         "char:64"},
        {"X11: Alt (either) is a system key", {x11KeyPress(X11Modifier::Alt), down(SDLK_n, KMOD_RALT), text("n")}, ""},
        {"X11: AltGr types", {x11KeyPress(X11Modifier::AltGr), down(SDLK_2, KMOD_RALT), text("@")}, "char:64"},
        {"X11: Ctrl+Alt types as AltGr",
         {x11KeyPress(X11Modifier::CtrlAlt), down(SDLK_q, KMOD_LCTRL | KMOD_LALT), text("@")},
         "char:64"},
        {"X11: the Windows key's", {x11KeyPress(X11Modifier::Super), down(SDLK_a, KMOD_LGUI), text("a")}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(translate(c.events), c.expected) << c.what;
    }
}

// Key strokes on X11 as a layout with dead keys types them: "'" is the dead acute (its raw press
// says so, its text is the accent), "^" the dead circumflex, "`" a dead key Windows-1252 has no
// accent for (dead macron); any other character a plain key with that text.
std::string typeWithDeadKeys(const std::string& strokes)
{
    // Shared by all the strokes, because a dead key's accent has to wait for the next one: "'e"
    // must give the single character 233, not 180 and then 101.
    platform::sdl::KeyTyping typing;
    std::vector<InputEvent> out;
    for (const char stroke : strokes) {
        // A new press for each stroke, so a plain key never carries the dead flag or accent of the
        // stroke before it.
        platform::sdl::window_system::SystemKeyPress press;
        press.dead = stroke == '\'' || stroke == '^' || stroke == '`';
        if (press.dead) {
            // The accent is its Windows-1252 code: 0xB4 is 180, the acute, and '^' is 94. The
            // macron stroke has none, which is why "`e" is expected to give only 101.
            press.accent = stroke == '\''  ? std::optional<std::uint8_t>(0xB4)
                           : stroke == '^' ? std::optional<std::uint8_t>('^')
                                           : std::nullopt;
        }
        // What SDL would report as typed, in UTF-8: C2 B4 is character 180 and C2 AF is 175. No
        // expected result contains 175, so a dead key's own text must not come through as a
        // character.
        const std::string typedText = !press.dead      ? std::string(1, stroke)
                                      : stroke == '\'' ? std::string("\xC2\xB4")
                                      : stroke == '^'  ? std::string("^")
                                                       : std::string("\xC2\xAF");
        // Comes before the stroke's SDL events, as the raw X11 press does, so that the state knows
        // about a dead key before its text arrives. It receives out as well, so it can add events
        // itself.
        typing.pressed(press, out);
        // Only Space needs its real key code, since space-down and space-up come from the key
        // events. The other strokes use SDLK_UNKNOWN, which leaves the text as the only source of
        // their character.
        for (const SDL_Event& event : {down(stroke == ' ' ? SDLK_SPACE : SDLK_UNKNOWN), text(typedText.c_str()),
                                       up(stroke == ' ' ? SDLK_SPACE : SDLK_UNKNOWN)}) {
            platform::sdl::translateEvent(event, kGameWindow, typing, out);
        }
    }
    return describe(out);
}

// An accent joins the next letter when Windows-1252 has the combined character, as in "'e" giving
// 233. Otherwise both come out in order: "'n" gives 180 and 110. After two dead keys both accents
// are typed and the next letter stays plain, so "'^a" ends in 97. A dead key followed by Space
// types the accent without a space, and one with nothing after it types nothing yet.
TEST(SdlInput, DeadKeysTypeAsOnWindows)
{
    const struct {
        const char* strokes;
        std::string expected;
    } cases[] = {
        {"'6", "char:180 char:54"},
        {"'66", "char:180 char:54 char:54"},
        {"'n", "char:180 char:110"},
        {"'e", "char:233"},
        {"'E", "char:201"},
        {"'y", "char:253"},
        {"^a", "char:226"},
        {"^6", "char:94 char:54"},
        {"''", "char:180 char:180"},
        {"'^a", "char:180 char:94 char:97"},
        {"' ", "space-down char:180 space-up"},
        {"'", ""},
        {"`e", "char:101"},
        {"e'", "char:101"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typeWithDeadKeys(c.strokes), c.expected) << c.strokes;
    }
}

TEST(SdlInput, CtrlGivesTheControlCharacterOfItsKeysCharacter)
{
    // The ASCII table's fourth and third columns give 0 to 31; letters of either case alike.
    const std::string upper = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_";
    // Differs from upper only in the letters. Both hold 32 characters placed so that the index is
    // the expected code: 'A' and 'a' at 1, '[' at 27, '_' at 31.
    const std::string lower = "@abcdefghijklmnopqrstuvwxyz[\\]^_";
    for (std::size_t code = 0; code < upper.size(); ++code) {
        // For '@' the result must hold the value 0, which is different from the empty optional
        // expected below for keys without a control character.
        EXPECT_EQ(platform::sdl::controlCharacterOf(static_cast<unsigned char>(upper[code])), code) << upper[code];
        EXPECT_EQ(platform::sdl::controlCharacterOf(static_cast<unsigned char>(lower[code])), code) << lower[code];
    }
    // Keeping just the low five bits would wrongly accept these: '{' (0x7B) would give 27 like
    // '[', and '2' (0x32) would give 18 like 'R'. The backquote, the space and 0xC0 would all give
    // 0.
    for (const std::uint32_t other : {U'`', U'{', U'|', U'}', U'~', U'?', U'2', U'6', U'-', U' ', U'\xB0', U'\xC0'}) {
        EXPECT_EQ(platform::sdl::controlCharacterOf(other), std::nullopt) << other;
    }
}

// The release is one pixel away from the press, so reusing the press's position would show. The
// right and middle buttons must give no events at all.
TEST(SdlInput, LeftClicksKeepTheirClientPosition)
{
    EXPECT_EQ(translate({button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 240, 391),
                         button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 241, 392)}),
              "down:240,391 up:241,392");
    EXPECT_EQ(translate({button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 240, 391),
                         button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 240, 391)}),
              "");
}

// Close has three sources: the close button, SDL_QUIT, and X11 reporting that the game's own
// window was destroyed. The rows beside them check that another window's destruction, an unmap or
// a minimise does not close the game.
TEST(SdlInput, WindowEvents)
{
    const struct {
        const char* what;
        // Copied into the table by value, but an X11 event only points to its message, so that
        // message has to outlive the table.
        SDL_Event event;
        std::string expected;
    } cases[] = {
        {"close button", windowEvent(SDL_WINDOWEVENT_CLOSE), "close"},
        {"quit", SDL_Event{SDL_QUIT}, "close"},
        {"destroyed by another client", x11Event(x11DestroyNotify(), kGameWindow), "close"},
        {"another window destroyed", x11Event(x11DestroyNotify(), kGameWindow + 1), ""},
        {"unmapped only", x11Event(x11UnmapNotify(), kGameWindow), ""},
        {"pixels lost", windowEvent(SDL_WINDOWEVENT_EXPOSED), "expose"},
        {"a new surface of another size", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), "expose"},
        {"moved", windowEvent(SDL_WINDOWEVENT_MOVED), ""},
        {"focus gained: the window is active", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), "active"},
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), "inactive"},
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(translate({c.event}), c.expected) << c.what;
    }

    // Calls translateEvent directly, since translate always passes kGameWindow. Here the event's
    // window and the game's are both 0, so comparing the ids would find a match; a game window of
    // 0 has to be ruled out by itself.
    std::vector<InputEvent> offX11;
    platform::sdl::KeyTyping typing;
    platform::sdl::translateEvent(x11Event(x11DestroyNotify(), 0), 0, typing, offX11);
    EXPECT_TRUE(offX11.empty()) << "without an X11 window nothing is destroyed";
}

} // namespace

#include <SDL_syswm.h>

#include <deque>

namespace {

// Hands X11's macro value to the tests above, which are compiled before the X11 headers are
// included.
int x11DestroyNotify()
{
    return DestroyNotify;
}

int x11UnmapNotify()
{
    return UnmapNotify;
}

// Only the modifier state is filled in; the keycode stays 0. SDL reports KMOD_RALT in both the Alt
// and the AltGr row, so this state is what separates a system key from one that types.
SDL_Event x11KeyPress(X11Modifier modifier)
{
    SDL_Event event = x11Event(KeyPress, kGameWindow);
    // Refers into the stored message, not into the event, so the state written below is what the
    // returned event's pointer leads to.
    XKeyEvent& key = event.syswm.msg->msg.x11.event.xkey;
    // These are the usual X11 assignments: Mod1 for Alt, Mod4 for the Windows key, Mod5 for AltGr.
    // Control together with Mod1 is expected to type, while Mod1 alone is not.
    switch (modifier) {
    case X11Modifier::Alt:
        key.state = Mod1Mask;
        break;
    case X11Modifier::CtrlAlt:
        key.state = ControlMask | Mod1Mask;
        break;
    case X11Modifier::AltGr:
        key.state = Mod5Mask;
        break;
    case X11Modifier::Super:
        key.state = Mod4Mask;
        break;
    }
    return event;
}

SDL_Event x11Event(int type, unsigned long window)
{
    // The event points at its message, as SDL's do; the test keeps every message for good.
    static std::deque<SDL_SysWMmsg> messages;
    // Adding at the end of a deque leaves its existing elements where they are, so events made
    // earlier keep valid pointers. A vector could move its messages as it grew. The new message
    // starts zeroed.
    SDL_SysWMmsg& message = messages.emplace_back();
    SDL_VERSION(&message.version);
    // Says which member of the msg union is in use; the X11 fields mean something only with this
    // value.
    message.subsystem = SDL_SYSWM_X11;
    message.msg.x11.event.type = type;
    message.msg.x11.event.xany.window = window; // the window the event reports on
    // A destroy event has two window fields: the one it was reported to and the one destroyed.
    // xany.window overlaps only the first, so the second would stay 0 without this.
    if (type == DestroyNotify) {
        message.msg.x11.event.xdestroywindow.event = window;
        message.msg.x11.event.xdestroywindow.window = window;
    }
    SDL_Event event{};
    event.type = SDL_SYSWMEVENT;
    // Copies of the event share this one message, since only the pointer is copied.
    event.syswm.msg = &message;
    return event;
}

} // namespace
