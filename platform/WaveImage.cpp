/*
 * Walks the RIFF chunk list of an in-memory image using 64-bit offsets, checking each chunk header
 * and body against the declared RIFF end before reading it. ReadFormat validates the first `fmt `
 * chunk into a WaveImage. The first `data` chunk only records a pointer into the image and a
 * length trimmed to whole frames. Later repeats of either chunk, and all other chunks, are passed
 * over by the same offset advance.
 */
#include "platform/WaveImage.h"

#include <cstring>

namespace {

constexpr std::uint16_t WAVE_FORMAT_PCM = 1;
constexpr std::uint64_t ChunkHeaderBytes = 8;
constexpr std::uint64_t PcmFormatBytes = 16;

std::uint16_t ReadU16(const std::uint8_t* p) {
    // Fields are little-endian: the bytes 0x34 0x12 give 0x1234.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool IsId(const std::uint8_t* p, const char (&id)[5]) {
    return std::memcmp(p, id, 4) == 0;
}

// Fills the format fields from a `fmt ` chunk body; false for a format the player cannot play.
bool ReadFormat(const std::uint8_t* body, std::uint64_t size, WaveImage& wave) {
    if (size < PcmFormatBytes)
        return false;
    wave.FormatTag = ReadU16(body);
    wave.Channels = ReadU16(body + 2);
    wave.SampleRate = ReadU32(body + 4);
    wave.BlockAlign = ReadU16(body + 12);
    wave.BitsPerSample = ReadU16(body + 14);
    if (wave.FormatTag != WAVE_FORMAT_PCM || wave.Channels == 0 || wave.SampleRate == 0)
        return false;
    if (wave.BitsPerSample != 8 && wave.BitsPerSample != 16)
        return false;
    // BlockAlign must be exactly one frame, so 2 channels of 16 bits need 4. This also keeps
    // BlockAlign non-zero for the frame trimming of the data chunk.
    return wave.BlockAlign == wave.Channels * (wave.BitsPerSample / 8);
}

} // namespace

std::optional<WaveImage> ReadWaveImage(const void* image, std::size_t available) {
    const auto* bytes = static_cast<const std::uint8_t*>(image);
    if (bytes == nullptr || available < 12 || !IsId(bytes, "RIFF") || !IsId(bytes + 8, "WAVE"))
        return std::nullopt;
    // 64-bit offsets: a size field near 0xFFFFFFFF must fail the bounds checks, not wrap past them.
    const std::uint64_t end = ChunkHeaderBytes + ReadU32(bytes + 4);
    if (end > available)
        return std::nullopt;

    WaveImage wave;
    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t offset = 12;
    while (offset < end) {
        if (end - offset < ChunkHeaderBytes)
            return std::nullopt;
        const std::uint8_t* header = bytes + offset;
        const std::uint64_t size = ReadU32(header + 4);
        const std::uint64_t bodyStart = offset + ChunkHeaderBytes;
        // The header check above keeps bodyStart at or below end, so this subtraction cannot wrap.
        // A size reaching past the bytes left refuses the image.
        if (size > end - bodyStart)
            return std::nullopt;
        const std::uint8_t* body = bytes + bodyStart;
        if (IsId(header, "fmt ") && !haveFormat) {
            if (!ReadFormat(body, size, wave))
                return std::nullopt;
            haveFormat = true;
        } else if (IsId(header, "data") && !haveData) {
            if (!haveFormat)
                return std::nullopt;
            wave.Samples = body;
            // A 1001-byte body with BlockAlign 4 keeps 1000 bytes. The cast cannot lose bits,
            // because size came from a 32-bit field.
            wave.SampleBytes = static_cast<std::uint32_t>(size - size % wave.BlockAlign);
            haveData = true;
        }
        // Odd-sized chunks are followed by a pad byte; a last chunk may end without it.
        offset = bodyStart + size + (size & 1);
    }
    if (!haveData)
        return std::nullopt;
    return wave;
}
