// Built only by the test layers.RaceFileIncludingSdlDoesNotCompile, which expects it to fail at
// the second include: the race and the window see the component layer, never SDL.
#include "race/race.h"

#include <SDL.h>
