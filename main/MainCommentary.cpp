// The loudspeaker button: red under the pointer, and a click that plays the recording from the start.

#include "main/Main.h"
#include "platform/PlaySound.h"

#include <cstring>

void TfrmMain::imgVykladMouseEnter(TObject*) { imgVyklad->SetPicture(imgVykladOn->Picture()); }

void TfrmMain::imgVykladMouseLeave(TObject*) { imgVyklad->SetPicture(imgVykladOff->Picture()); }

void TfrmMain::imgVykladClick(TObject*) {
    // The player may still be reading the buffer: it must stop before the buffer is written.
    PlaySoundA(NULL, NULL, 0);
    PlayCommentary();
}

void TfrmMain::PlayCommentary() {
    if (CommentaryBuffer && CommentaryData && CommentarySize > 0)
        std::memcpy(CommentaryBuffer, CommentaryData, static_cast<std::size_t>(CommentarySize));
    PlaySoundA(static_cast<LPCSTR>(CommentaryBuffer), NULL, SND_MEMORY | SND_ASYNC);
}
