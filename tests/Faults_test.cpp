// The program meets broken parts and goes on: a recording that is missing or malformed stays silent
// when the loudspeaker is clicked, and the window works as before.

#include "app/Back.h"
#include "main/Main.h"
#include "platform/PlaySound.h"
#include "platform/Resources.h"
#include "platform/TApplication.h"

#include <gtest/gtest.h>

namespace {

// hide true removes the SND_KOMENT resource; otherwise bytes are registered under that name. what
// names the case in messages and, made safe, in the test name.
struct RecordingCase {
    const char* what;
    bool hide;
    String bytes;
};

class BrokenRecording : public testing::TestWithParam<RecordingCase> {
protected:
    // The resource is put in place before the main form is created.
    void SetUp() override {
        if (GetParam().hide)
            HideResource("WAVE", "SND_KOMENT");
        else
            RegisterResource("WAVE", "SND_KOMENT", GetParam().bytes);
        Application->CreateForm(frmMain);
    }
    // The form is freed and the pointer nulled, so the next case's ASSERT_NE checks its own
    // creation. The resource is unregistered so that case starts from its own bytes.
    void TearDown() override {
        delete frmMain;
        frmMain = nullptr;
        UnregisterResource("WAVE", "SND_KOMENT");
    }
};

TEST_P(BrokenRecording, StaysSilentAndTheProgramGoesOn) {
    ASSERT_NE(frmMain, nullptr) << "the main window was not created with " << GetParam().what;
    frmMain->imgVykladClick(frmMain->imgVyklad);
    frmMain->imgVykladClick(frmMain->imgVyklad);
    // With SND_MEMORY the buffer is played as an in-memory sound. FALSE is expected for every
    // broken recording.
    EXPECT_EQ(PlaySoundA(static_cast<LPCSTR>(frmMain->CommentaryBuffer), NULL, SND_MEMORY | SND_ASYNC), FALSE)
        << "a " << GetParam().what << " was handed to the sound player as if it could play";
    // A NULL sound stops whatever might still be playing before the window is exercised.
    PlaySoundA(NULL, NULL, 0);

    // The window still works: a tick moves the bodies and a radius still changes the orbit.
    frmMain->tmrMainTimer(frmMain->tmrMain);
    EXPECT_EQ(frmMain->X1, 40);
    frmMain->trbPolomer->SetPosition(300);
    // Position 300 must read "3,00": the position over 100, with two decimals and the comma
    // separator.
    EXPECT_EQ(frmMain->txtR1->Text(), "3,00");
}

const String NotAWave = "RIFF\x10\x00\x00\x00WAVEjunkjunkjunk";
// The length 24 is given explicitly because the bytes hold zeros, which would end a plain C string
// early.
const String Truncated = String("RIFF\xff\xff\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00", 24);

INSTANTIATE_TEST_SUITE_P(Recording, BrokenRecording,
                         testing::Values(RecordingCase{"missing recording", true, ""},
                                         RecordingCase{"empty recording", false, ""},
                                         RecordingCase{"recording that is no WAVE image", false, NotAWave},
                                         RecordingCase{"truncated recording", false, Truncated}),
                         [](const testing::TestParamInfo<RecordingCase>& info) {
                             // Test names allow only letters, digits and underscores, so "missing
                             // recording" becomes "missing_recording".
                             String name = info.param.what;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
