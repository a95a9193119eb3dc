#pragma once
// Private to the sound player: what its output module (platform/sound/, built as tavelin_sound) offers.
//
// The module holds everything that talks to Qt Multimedia. Linking Qt Multimedia maps it, the sound
// server's client library, Qt Network, Kerberos and a set of codecs into every start of the program,
// although most learners never click the loudspeaker; so the player loads the module at the first sound
// it really plays (SoundModule.h), and a program that plays none never maps any of them.
//
// The module and the player are built together from this header: the table is not meant to be stable
// across builds.

#include <cstddef>

struct WaveImage;

struct SoundOutput {
    // Stops what is playing, then plays the image's samples from where they lie, in the background (the
    // application object's event loop feeds them). False, with no sound and nothing printed, when no
    // sound server takes them.
    bool (*Play)(const WaveImage& wave);
    // Stops what is playing; once it returns, nothing reads the samples. Runs no event loop.
    void (*Stop)();
    // Whether the sound now playing may still read any of the `bytes` bytes from `begin` on.
    bool (*MayRead)(const void* begin, std::size_t bytes);
};

// The module's one entry, found by this name: its table, the same on every call.
inline constexpr char SoundOutputEntryName[] = "TavelinSoundOutput";
extern "C" const SoundOutput* TavelinSoundOutput();
