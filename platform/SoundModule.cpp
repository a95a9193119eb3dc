#include "platform/SoundModule.h"

#include "platform/SoundOutput.h"

#include <dlfcn.h>

#include <system_error>

std::vector<std::filesystem::path> SoundModulePlaces() {
#ifdef TAVELIN_SOUND_MODULE
    const std::filesystem::path built = TAVELIN_SOUND_MODULE;
    std::vector<std::filesystem::path> places;
    std::error_code unknown;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", unknown);
    const std::filesystem::path beside = program.parent_path() / built.filename();
    if (!unknown && beside != built)
        places.push_back(beside);
    places.push_back(built);
    return places;
#else
    // The fuzz targets build the layer without the module: they play no sound.
    return {};
#endif
}

const SoundOutput* LoadSoundOutput(const std::vector<std::filesystem::path>& places) {
    for (const std::filesystem::path& place : places) {
        // dlopen() would look for a bare name along LD_LIBRARY_PATH, and a relative one from the
        // working folder: places that whoever starts the program chooses.
        if (!place.is_absolute())
            continue;
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (module == nullptr)
            continue;
        const auto entry =
            reinterpret_cast<decltype(&TavelinSoundOutput)>(dlsym(module, SoundOutputEntryName));
        if (const SoundOutput* output = entry ? entry() : nullptr)
            return output;
        dlclose(module);
    }
    return nullptr;
}
