#pragma once
// The game needs no D-Bus, and must not start a session bus that outlives it.

namespace platform::sdl {

// SDL 2.26 connects to the D-Bus session bus in every SDL_Init and SDL_InitSubSystem (SDL.c calls
// SDL_DBus_Init whatever the subsystem; no hint turns it off), for features the game does not
// use (screensaver inhibition, input methods through IBus or Fcitx, the Wayland cursor theme).
// Where no bus address is set and no user bus listens at $XDG_RUNTIME_DIR/bus, libdbus then
// "autolaunches" one through dbus-launch: a dbus-daemon that runs on until the X server goes.
// There, and only there, this sets DBUS_SESSION_BUS_ADDRESS to "disabled:" for this process (it
// starts no other): an address libdbus cannot open, so SDL goes without D-Bus, as it does when
// libdbus is missing. An existing bus is used as before. Call it before SDL starts.
void keepSessionBusFromAutolaunching();

} // namespace platform::sdl
