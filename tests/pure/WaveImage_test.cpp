/*
 * Builds RIFF/WAVE byte images in memory from chunk descriptions, optionally with false sizes,
 * altered ids or cut short, and checks that ReadWaveImage accepts only playable PCM images and
 * reports their format fields, sample pointer and sample length. Riff assembles an Image from
 * Chunk values made by Fmt, Data, Other and Lying, and Cut and WithId then damage it. Cases lists
 * playable and refused images, and the table test copies each into a GuardedCopy so that the last
 * byte sits right before an unreadable page, and any read past the end faults instead of passing
 * unnoticed.
 */
#include "platform/WaveImage.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low 16 bits little-endian, as RIFF stores its numbers.
void PutU16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(Bytes& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

struct Chunk {
    std::string Id;
    Bytes Body;
    std::optional<std::uint32_t> DeclaredSize; // a lie about the body's size, when set
};

// The defaults describe 16-bit mono PCM (tag 1) at 44100 samples per second.
struct Format {
    std::uint16_t Tag = 1;
    std::uint16_t Channels = 1;
    std::uint32_t Rate = 44100;
    std::uint16_t Bits = 16;
};

// The block align is the one that fits channels and bits unless given.
Chunk Fmt(const Format& format = {}, std::optional<std::uint16_t> declaredBlockAlign = {}) {
    // Unless overridden, the block align is channels times bits over 8 (stereo 16-bit gives 4),
    // and the byte rate is rate times block align. The body is always 16 bytes: 2+2+4+4+2+2.
    const std::uint16_t blockAlign =
        declaredBlockAlign.value_or(static_cast<std::uint16_t>(format.Channels * format.Bits / 8));
    Chunk chunk{"fmt ", {}, std::nullopt};
    PutU16(chunk.Body, format.Tag);
    PutU16(chunk.Body, format.Channels);
    PutU32(chunk.Body, format.Rate);
    PutU32(chunk.Body, format.Rate * blockAlign);
    PutU16(chunk.Body, blockAlign);
    PutU16(chunk.Body, format.Bits);
    return chunk;
}

Chunk Data(std::size_t bytes) {
    Chunk chunk{"data", {}, std::nullopt};
    // Body bytes follow a running pattern cut to a byte, so the samples are not all equal.
    for (std::size_t i = 0; i < bytes; ++i)
        chunk.Body.push_back(static_cast<std::uint8_t>(0x40 + i * 7));
    return chunk;
}

Chunk Other(const char* id, std::size_t bytes) {
    return Chunk{id, Bytes(bytes, 0xEE), std::nullopt};
}

// Only the size written to the header changes; Riff still appends the true body, so the declared
// size disagrees with the bytes that follow.
Chunk Lying(Chunk chunk, std::uint32_t declaredSize) {
    chunk.DeclaredSize = declaredSize;
    return chunk;
}

struct Image {
    Bytes Content;
    std::size_t DataOffset = 0; // where the data chunk's body begins
};

// A RIFF/WAVE image of the chunks in order, odd bodies padded; the RIFF size is the true one unless
// declared otherwise.
Image Riff(const std::vector<Chunk>& chunks, std::optional<std::uint32_t> declaredRiffSize = {}) {
    Image image;
    Bytes& out = image.Content;
    // The RIFF size field is left zero here and patched once the total length is known.
    out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const Chunk& chunk : chunks) {
        out.insert(out.end(), chunk.Id.begin(), chunk.Id.end());
        // The chunk size counts only the body, not the pad byte added after an odd body.
        PutU32(out, chunk.DeclaredSize.value_or(static_cast<std::uint32_t>(chunk.Body.size())));
        // DataOffset points at the body just after the data chunk's 8-byte header.
        if (chunk.Id == "data")
            image.DataOffset = out.size();
        out.insert(out.end(), chunk.Body.begin(), chunk.Body.end());
        if (chunk.Body.size() % 2 == 1)
            out.push_back(0);
    }
    // The RIFF size counts everything after its own 8-byte "RIFF" and size header.
    const std::uint32_t riffSize = declaredRiffSize.value_or(static_cast<std::uint32_t>(out.size() - 8));
    Bytes size;
    PutU32(size, riffSize);
    std::copy(size.begin(), size.end(), out.begin() + 4);
    return image;
}

// The first `length` bytes of an image, optionally with its RIFF size made to agree with the cut.
Image Cut(Image image, std::size_t length, bool sizeAgrees) {
    image.Content.resize(length);
    // With fewer than 8 bytes left, there is no complete size field to rewrite.
    if (sizeAgrees && length >= 8) {
        Bytes size;
        PutU32(size, static_cast<std::uint32_t>(length - 8));
        std::copy(size.begin(), size.end(), image.Content.begin() + 4);
    }
    return image;
}

// Overwrites four bytes at `at`, e.g. the "RIFF" id at 0 or the "WAVE" form type at 8.
Image WithId(Image image, std::size_t at, const char* id) {
    std::memcpy(image.Content.data() + at, id, 4);
    return image;
}

// A copy that ends exactly where an unreadable page begins: a read past the end crashes the test.
class GuardedCopy {
public:
    explicit GuardedCopy(const Bytes& bytes) {
        // The data region is the byte count rounded up to whole pages plus one more page, and a
        // final page is then made unreadable. For 52 bytes with 4096-byte pages that is 8192 data
        // bytes and 12288 in all, and the copy begins at offset 8140.
        const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        FDataPages = (bytes.size() + page - 1) / page * page + page;
        FLength = FDataPages + page;
        void* mapped = mmap(nullptr, FLength, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // When mmap fails, Start stays null, which the test asserts against before reading.
        FBase = mapped == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(mapped);
        if (FBase == nullptr)
            return;
        mprotect(FBase + FDataPages, page, PROT_NONE);
        FStart = FBase + FDataPages - bytes.size();
        if (!bytes.empty())
            std::memcpy(FStart, bytes.data(), bytes.size());
    }
    ~GuardedCopy() {
        if (FBase != nullptr)
            munmap(FBase, FLength);
    }
    // Copying is deleted because two copies would unmap the same region twice.
    GuardedCopy(const GuardedCopy&) = delete;
    GuardedCopy& operator=(const GuardedCopy&) = delete;

    const std::uint8_t* Start() const { return FStart; }

private:
    std::uint8_t* FBase = nullptr;
    std::uint8_t* FStart = nullptr;
    std::size_t FDataPages = 0;
    std::size_t FLength = 0;
};

struct Case {
    const char* Name;
    Image Wave;
    bool Plays;
    Format Expected;
    std::size_t ExpectedSampleBytes;
};

Case Plays(const char* name, Image wave, std::size_t sampleBytes, Format format = {}) {
    return {name, std::move(wave), true, format, sampleBytes};
}

Case Refused(const char* name, Image wave) {
    return {name, std::move(wave), false, {}, 0};
}

// 52 bytes: a 12-byte header, fmt at 12 with its 16-byte body at 20, and data at 36 with its
// 8-byte body at 44.
const Image Minimal = Riff({Fmt(), Data(8)});

std::vector<Case> Cases() {
    // 60 bytes ending in a 3-byte chunk and its pad byte. Cutting one byte with an agreeing RIFF
    // size drops just the pad.
    const Image padded = Riff({Fmt(), Data(4), Other("ovwf", 3)});
    const Format stereo{.Channels = 2, .Rate = 22050};
    const Format eightBit{.Rate = 8000, .Bits = 8};
    // With stereo 16-bit the block align is 4, so 10 data bytes play as 8 (two whole frames). A
    // declared RIFF size of 52 - 6 = 46 is 2 past the true 44. A skipped size of 0xFFFFFFF8 plus
    // its 8-byte header adds exactly 2^32, so 32-bit offsets land back on the same chunk.
    std::vector<Case> cases = {
        Plays("minimal PCM image", Minimal, 8),
        Plays("extra chunks before, between and after, odd ones padded",
              Riff({Other("LIST", 4), Other("junk", 3), Fmt(), Other("bext", 5), Data(6), Other("umid", 24)}),
              6),
        Plays("odd-sized 8-bit data chunk followed by another chunk",
              Riff({Fmt(eightBit), Data(5), Other("regn", 7)}), 5, eightBit),
        Plays("last chunk odd and without its pad byte", Cut(padded, padded.Content.size() - 1, true), 4),
        Plays("stereo data with a trailing partial frame", Riff({Fmt(stereo), Data(10)}), 8, stereo),
        Refused("fmt after data", Riff({Data(8), Fmt()})),
        Refused("no data chunk", Riff({Fmt(), Other("LIST", 4)})),
        Refused("no fmt chunk", Riff({Other("LIST", 4), Data(8)})),
        Refused("not RIFF", WithId(Minimal, 0, "RIFX")),
        Refused("RIFF but not WAVE", WithId(Minimal, 8, "AVI ")),
        Refused("RIFF size 2 bytes past the end",
                Riff({Fmt(), Data(8)}, static_cast<std::uint32_t>(Minimal.Content.size() - 6))),
        Refused("RIFF size 0xFFFFFFFF", Riff({Fmt(), Data(8)}, 0xFFFFFFFF)),
        Refused("data size 1 past the end", Riff({Fmt(), Lying(Data(8), 9)})),
        Refused("data size 0xFFFFFFFF", Riff({Fmt(), Lying(Data(8), 0xFFFFFFFF)})),
        Refused("skipped chunk whose size wraps 32-bit offsets back onto itself (a hang)",
                Riff({Lying(Other("junk", 4), 0xFFFFFFF8), Fmt(), Data(8)})),
        Refused("skipped chunk of size 0xFFFFFFFF",
                Riff({Fmt(), Lying(Other("junk", 4), 0xFFFFFFFF), Data(8)})),
        Refused("float samples (format tag 3)", Riff({Fmt({.Tag = 3, .Bits = 32}), Data(8)})),
        Refused("fmt chunk shorter than 16 bytes", Riff({Lying(Fmt(), 14), Data(8)})),
        Refused("no channels", Riff({Fmt({.Channels = 0}), Data(8)})),
        Refused("12 bits per sample", Riff({Fmt({.Bits = 12}), Data(8)})),
        Refused("block align that does not fit channels and bits", Riff({Fmt({.Channels = 2}, 2), Data(8)})),
    };
    // Cut short at every header and chunk boundary and inside them, with the RIFF size left as it was
    // (truncated file) and made to agree with the cut (truncated chunk).
    for (std::size_t length : {0, 4, 11, 12, 19, 20, 35, 36, 43, 44, 51}) {
        // The lengths fall inside the 12-byte header, at its end, inside and at the start of the
        // fmt header and body, at the end of fmt, inside the data header, at the data body start,
        // and one byte short of the end.
        cases.push_back(Refused("truncated image", Cut(Minimal, length, false)));
        cases.push_back(Refused("truncated chunk", Cut(Minimal, length, true)));
    }
    return cases;
}

TEST(WaveImage, ReadsOnlyPlayableImagesAndFindsTheirSamples) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(std::string(c.Name) + " (" + std::to_string(c.Wave.Content.size()) + " bytes)");
        GuardedCopy copy(c.Wave.Content);
        ASSERT_NE(copy.Start(), nullptr);
        // The true length is passed, so any read beyond it touches the guard page and crashes.
        const std::optional<WaveImage> wave = ReadWaveImage(copy.Start(), c.Wave.Content.size());
        if (!c.Plays) {
            EXPECT_FALSE(wave) << "the loudspeaker would have played a broken recording";
            continue;
        }
        ASSERT_TRUE(wave) << "the loudspeaker would have stayed silent on a playable recording";
        EXPECT_EQ(wave->FormatTag, c.Expected.Tag);
        EXPECT_EQ(wave->Channels, c.Expected.Channels);
        EXPECT_EQ(wave->SampleRate, c.Expected.Rate);
        EXPECT_EQ(wave->BitsPerSample, c.Expected.Bits);
        EXPECT_EQ(wave->BlockAlign, c.Expected.Channels * c.Expected.Bits / 8);
        // Samples must point into the guarded copy at the data body, not into the Image vector the
        // case was built from.
        EXPECT_EQ(wave->Samples, copy.Start() + c.Wave.DataOffset)
            << "the sound would have started with header bytes, heard as a click";
        EXPECT_EQ(wave->SampleBytes, c.ExpectedSampleBytes);
    }
}

// Both a null pointer and a real pointer with length zero must yield no image.
TEST(WaveImage, NothingToReadIsNoSound) {
    EXPECT_FALSE(ReadWaveImage(nullptr, 0));
    EXPECT_FALSE(ReadWaveImage(Minimal.Content.data(), 0));
}

} // namespace
