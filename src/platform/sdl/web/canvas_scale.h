#pragma once
// The canvas's store scale (web_canvas.h): the device pixel ratio rounded, less while the canvas
// would be wider than the page, at least 1. Its CSS size is then the store's over the ratio, so
// each client pixel covers scale x scale whole device pixels. No Emscripten here: the native tests
// check it.

namespace platform::sdl {

// `pageWidth`: the CSS pixels the canvas may take (0: no limit).
int canvasScaleFor(double devicePixelRatio, int clientWidth = 0, double pageWidth = 0);

} // namespace platform::sdl
