#pragma once
// The RIFF/WAVE reader of the sound player: it finds the PCM format and the samples of an image held in
// memory, without copying them.
//
// It is strict, because the player reads the samples straight from the caller's buffer: anything that
// would make it read outside the bytes it was given is a refusal, not a guess. Chunks other than `fmt `
// and `data` may come in any order and are skipped; `fmt ` must come before `data`. Only 8- and 16-bit
// integer PCM is accepted, the formats the player can hand to the sound server unchanged.

#include <cstddef>
#include <cstdint>
#include <optional>

struct WaveImage {
    std::uint16_t FormatTag = 0;
    std::uint16_t Channels = 0;
    std::uint32_t SampleRate = 0;
    std::uint16_t BitsPerSample = 0;
    std::uint16_t BlockAlign = 0;
    // Inside the image given to ReadWaveImage; SampleBytes is a whole number of frames (a trailing
    // partial frame of the data chunk is left out, as it cannot be played).
    const std::uint8_t* Samples = nullptr;
    std::uint32_t SampleBytes = 0;
};

// Reads only [image, image + available). Returns nothing for an image that is malformed, truncated or
// not 8/16-bit PCM.
std::optional<WaveImage> ReadWaveImage(const void* image, std::size_t available);
