#include "platform/PlaySound.h"

#include "platform/Heap.h"
#include "platform/SoundModule.h"
#include "platform/SoundOutput.h"
#include "platform/WaveImage.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

// The output module, loaded at the first sound really played, so that a program that never plays one
// never maps Qt Multimedia and what it brings. A stop or a query before then has nothing to ask: nothing
// can be playing. A module that cannot be loaded is looked for once only; the program then stays silent.
struct {
    bool Looked = false;
    const SoundOutput* Output = nullptr;
} Module;

const SoundOutput* OutputForPlaying() {
    if (!Module.Looked) {
        Module.Looked = true;
        Module.Output = LoadSoundOutput(SoundModulePlaces());
    }
    return Module.Output;
}

void StopPlayback() {
    if (Module.Output != nullptr)
        Module.Output->Stop();
}

// How many bytes of the image the player may read: a heap block is known to the layer; anywhere else
// the image's own header is trusted, reading only that header to learn it.
std::optional<std::size_t> ReadableBytes(const void* image) {
    std::size_t extent = 0;
    if (HeapBlockExtent(image, extent))
        return extent;
    const auto* header = static_cast<const std::uint8_t*>(image);
    if (std::memcmp(header, "RIFF", 4) != 0)
        return std::nullopt;
    const std::uint32_t riffSize =
        static_cast<std::uint32_t>(header[4]) | (static_cast<std::uint32_t>(header[5]) << 8) |
        (static_cast<std::uint32_t>(header[6]) << 16) | (static_cast<std::uint32_t>(header[7]) << 24);
    return std::size_t{8} + riffSize;
}

} // namespace

BOOL PlaySoundA(LPCSTR sound, HMODULE, DWORD flags) {
    StopPlayback();
    if (sound == NULL)
        return TRUE;
    if (!(flags & SND_MEMORY) || !(flags & SND_ASYNC) || QCoreApplication::instance() == nullptr)
        return FALSE;
    const std::optional<std::size_t> readable = ReadableBytes(sound);
    if (!readable)
        return FALSE;
    const std::optional<WaveImage> wave = ReadWaveImage(sound, *readable);
    if (!wave)
        return FALSE;
    const SoundOutput* output = OutputForPlaying();
    return output != nullptr && output->Play(*wave) ? TRUE : FALSE;
}

bool SoundIsReading(const void* begin, std::size_t bytes) {
    return Module.Output != nullptr && Module.Output->MayRead(begin, bytes);
}
