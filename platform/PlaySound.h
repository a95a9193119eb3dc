#pragma once
// The system's sound player, as far as the program uses it: a WAVE image held in memory played in the
// background, and a stop that waits.
//
// - PlaySoundA(NULL, ..., ...) stops what is playing and returns TRUE only when nothing reads the
//   caller's buffer any more, so the caller may then rewrite or free it. It runs no event loop: no
//   timer or posted event of the caller's fires inside it (nor inside the stop that starts a play).
// - PlaySoundA(image, module, SND_MEMORY | SND_ASYNC) stops what is playing, then plays the image's
//   samples straight from the caller's buffer (no copy) and returns TRUE at once. The buffer must stay
//   unchanged until the sound ends or is stopped. FALSE, with no sound and nothing printed, for a
//   malformed or non-PCM image or when there is no sound server.
//   How far the player may read: the whole heap block when the image lies in one (Heap.h), otherwise
//   the size the image's RIFF header states.
// - Sound files and aliases (no SND_MEMORY) and synchronous play (no SND_ASYNC) are not provided: such
//   requests stop what is playing and return FALSE. SND_NODEFAULT changes nothing, as no default sound
//   is ever played.
// A Qt application object must exist; playback advances in its event loop.

#include "platform/WinTypes.h"

#include <cstddef>

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_MEMORY 0x0004

BOOL PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags);

// For the layer and its tests: whether the sound now playing may still read any of the `bytes` bytes
// from `begin` on. Once a stop has returned it is false for every range.
bool SoundIsReading(const void* begin, std::size_t bytes);
