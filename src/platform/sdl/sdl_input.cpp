#include "platform/sdl/sdl_input.h"

#include "platform/cp1252.h"

namespace platform::sdl {
namespace {

void translateKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out)
{
    switch (key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
        out.push_back(InputEvent::typed(13));
        break;
    case SDLK_ESCAPE:
        out.push_back(InputEvent::typed(27));
        break;
    case SDLK_BACKSPACE:
        out.push_back(InputEvent::typed(8));
        break;
    case SDLK_TAB:
        out.push_back(InputEvent::of(InputEvent::Kind::Tab));
        break;
    case SDLK_RIGHT:
    case SDLK_DOWN:
        out.push_back(InputEvent::of(InputEvent::Kind::FocusNext));
        break;
    case SDLK_LEFT:
    case SDLK_UP:
        out.push_back(InputEvent::of(InputEvent::Kind::FocusPrev));
        break;
    default:
        break; // printable keys arrive as text
    }
}

} // namespace

void translateEvent(const SDL_Event& event, std::vector<InputEvent>& out)
{
    switch (event.type) {
    case SDL_QUIT:
        out.push_back(InputEvent::of(InputEvent::Kind::Close));
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            out.push_back(InputEvent::of(InputEvent::Kind::Close));
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            out.push_back(InputEvent::of(InputEvent::Kind::Expose));
        }
        break;
    case SDL_TEXTINPUT:
        for (const std::uint8_t byte : utf8ToCp1252(event.text.text)) {
            out.push_back(InputEvent::typed(byte));
        }
        break;
    case SDL_KEYDOWN:
        translateKey(event.key, out);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            out.push_back(InputEvent::mouse(InputEvent::Kind::MouseDown, event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            out.push_back(InputEvent::mouse(InputEvent::Kind::MouseUp, event.button.x, event.button.y));
        }
        break;
    default:
        break;
    }
}

} // namespace platform::sdl
