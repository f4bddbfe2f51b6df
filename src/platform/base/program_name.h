#pragma once
// The program's name, as every line it writes for the user starts ("brivona: ..."): "brivona"
// unless the program names itself at its start (the tests' and the measuring tool's variants of
// the game do), so that a variant's lines all carry its own name.

namespace platform {

[[nodiscard]] const char* programName();
// `name` must live for as long as the process. Called once, before anything is written.
void setProgramName(const char* name);

} // namespace platform
