// The WAVE reader under arbitrary bytes. The sound player reads the samples straight from the caller's
// buffer, so the reader must never look outside the bytes it is given (the input sits in a heap block of
// exactly its size, so AddressSanitizer reports the first byte beyond), and whatever it accepts must be
// playable PCM lying wholly inside the buffer, in the body of a `data` chunk.

#include "platform/WaveImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "WaveImageFuzz: %s\n", what);
    std::abort();
}

std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void CheckAccepted(const WaveImage& wave, const std::uint8_t* image, std::size_t size) {
    if (wave.FormatTag != 1)
        Fail("an accepted image is not PCM");
    if (wave.Channels == 0 || wave.SampleRate == 0)
        Fail("an accepted image has no channels or no sample rate");
    if (wave.BitsPerSample != 8 && wave.BitsPerSample != 16)
        Fail("an accepted image is not 8- or 16-bit");
    if (wave.BlockAlign != wave.Channels * (wave.BitsPerSample / 8))
        Fail("an accepted image's frame size does not match its channels and sample size");
    if (wave.SampleBytes % wave.BlockAlign != 0)
        Fail("the samples of an accepted image end in a partial frame");
    // Compared as addresses inside the one block, so no pointer is formed outside it.
    const auto begin = reinterpret_cast<std::uintptr_t>(image);
    const auto samples = reinterpret_cast<std::uintptr_t>(wave.Samples);
    // Before the samples come at least the RIFF header, a 16-byte fmt chunk and the data chunk's header.
    if (wave.Samples == nullptr || samples < begin + 44 || samples > begin + size ||
        wave.SampleBytes > begin + size - samples)
        Fail("the samples of an accepted image lie outside the buffer");
    // The samples are the body of a data chunk whose stated size covers them, less a partial frame at most.
    const std::uint8_t* header = wave.Samples - 8;
    if (std::memcmp(header, "data", 4) != 0)
        Fail("the samples of an accepted image are not the body of a data chunk");
    const std::uint32_t stated = ReadU32(header + 4);
    if (stated < wave.SampleBytes || stated - wave.SampleBytes >= wave.BlockAlign)
        Fail("the samples of an accepted image do not match its data chunk's size");
    // Touch every sample byte, as the player will: AddressSanitizer checks each of them.
    unsigned sum = 0;
    for (std::uint32_t i = 0; i < wave.SampleBytes; ++i)
        sum += wave.Samples[i];
    volatile unsigned sink = sum;
    (void)sink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exactly sized block of its own: libFuzzer's buffer may have room behind the input.
    std::unique_ptr<std::uint8_t[]> image(new std::uint8_t[size]);
    if (size > 0)
        std::memcpy(image.get(), data, size);
    if (const auto wave = ReadWaveImage(image.get(), size))
        CheckAccepted(*wave, image.get(), size);
    if (ReadWaveImage(nullptr, size))
        Fail("a missing image was accepted");
    return 0;
}
