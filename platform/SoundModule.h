#pragma once
// Private to the sound player: where its output module (SoundOutput.h) lies, and loading it.

#include <filesystem>
#include <vector>

struct SoundOutput;

// Where the module is looked for, in order: beside the running program, then where this build put it,
// so that the test programs in the build's other folders find it too. Both are fixed when the program is
// built or started: no setting from outside decides which code the program loads. Empty for a build
// that has no module.
std::vector<std::filesystem::path> SoundModulePlaces();

// The table of the first of `places` (absolute paths; any other is passed over) that loads and has the
// module's entry, or null when none does. A module, once loaded, stays loaded until the process ends: Qt
// keeps pointers into it (an exit routine) that may outlive any use of the table.
const SoundOutput* LoadSoundOutput(const std::vector<std::filesystem::path>& places);
