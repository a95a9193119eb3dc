// Finding the resources compiled into the program (the commentary, the pictures) and those a test
// registers, as the main window's constructor does.

#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// The length comes from SizeofResource rather than a terminating zero, so bytes after an embedded
// zero are kept. A null pointer from locking gives an empty string.
String Bytes(HRSRC resource) {
    const auto* data = static_cast<const char*>(LockResource(LoadResource(HInstance, resource)));
    return data ? String(data, SizeofResource(HInstance, resource)) : String();
}

// A file of resources/ as it lies in the source tree, or nothing when it is not there.
std::optional<String> SourceFile(const char* name) {
    // The path is built from this source file's location, one directory up and then into
    // resources/, so it depends on __FILE__ holding a usable path.
    const std::filesystem::path path =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "resources" / name;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return String(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Both names are unregistered after each test, even if it fails part-way, so later tests and
// lookups find the compiled resources again.
class RegisteredResource : public ::testing::Test {
protected:
    void TearDown() override {
        UnregisterResource("RCDATA", "TFRMTEST");
        UnregisterResource("WAVE", "SND_KOMENT");
    }
};

// Name and type match regardless of case, the module may be NULL or HInstance, and the type may be
// the integer RT_RCDATA or the string "RCDATA".
TEST_F(RegisteredResource, IsFoundUnderAnySpellingWithItsBytes) {
    const String layout = "object frmTest: TForm\nend\n";
    RegisterResource("RCDATA", "TFRMTEST", layout);
    struct Case {
        HMODULE Module;
        LPCSTR Name;
        LPCSTR Type;
    };
    for (const Case& c : {Case{HInstance, "TFRMTEST", RT_RCDATA}, Case{NULL, "tfrmtest", "rcdata"},
                          Case{HInstance, "TfrmTest", "RCDATA"}}) {
        // RT_RCDATA is an integer identifier, not a string, so it cannot be appended and is named
        // instead.
        SCOPED_TRACE(std::string(c.Name) + " / " + (IS_INTRESOURCE(c.Type) ? "RT_RCDATA" : c.Type));
        const HRSRC found = FindResourceA(c.Module, c.Name, c.Type);
        ASSERT_NE(found, nullptr) << "a window could not have loaded its layout";
        EXPECT_EQ(Bytes(found), layout);
    }
    EXPECT_EQ(ResourceBytes(RT_RCDATA, "TFRMTEST"), layout);
}

TEST_F(RegisteredResource, HidesTheCompiledOneUntilUnregistered) {
    // Captured before registering so it can be compared afterwards. If nothing is compiled in,
    // both sides are null.
    const HRSRC compiled = FindResourceA(HInstance, "SND_KOMENT", "WAVE");
    RegisterResource("WAVE", "SND_KOMENT", "not a recording");
    EXPECT_EQ(Bytes(FindResourceA(HInstance, "SND_KOMENT", "WAVE")), "not a recording");
    UnregisterResource("WAVE", "SND_KOMENT");
    EXPECT_EQ(FindResourceA(HInstance, "SND_KOMENT", "WAVE"), compiled)
        << "after a test the program would have kept finding the test's bytes";
}

// None of these may match: an unknown name, a right name with a wrong type, a null name or type,
// an integer name, a foreign module, and a path-like name.
TEST(MissingResource, IsNoHandleAndAnExceptionNamingIt) {
    struct Case {
        HMODULE Module;
        LPCSTR Name;
        LPCSTR Type;
    };
    int elsewhere = 0;
    // The address of a local stands for a module handle that is not the program's.
    const HMODULE otherModule = reinterpret_cast<HMODULE>(&elsewhere);
    for (const Case& c :
         {Case{HInstance, "TFRMNOWHERE", RT_RCDATA}, Case{HInstance, "SND_KOMENT", "RCDATA"},
          Case{HInstance, NULL, "WAVE"}, Case{HInstance, "SND_KOMENT", NULL},
          Case{HInstance, MAKEINTRESOURCEA(1), "WAVE"}, Case{otherModule, "SND_KOMENT", "WAVE"},
          Case{HInstance, "../WAVE/SND_KOMENT", "PICTURE"}}) {
        SCOPED_TRACE(IS_INTRESOURCE(c.Name) ? std::string("#number") : std::string(c.Name));
        EXPECT_EQ(FindResourceA(c.Module, c.Name, c.Type), nullptr);
    }
    EXPECT_EQ(LockResource(LoadResource(HInstance, NULL)), nullptr);
    EXPECT_EQ(SizeofResource(HInstance, NULL), 0u);
    // ResourceBytes has to throw, with a message that names both the resource and its type.
    try {
        ResourceBytes(RT_RCDATA, "TFRMNOWHERE");
        ADD_FAILURE() << "a missing layout would have gone unreported";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("TFRMNOWHERE"), String::npos) << e.Message();
        EXPECT_NE(e.Message().find("RCDATA"), String::npos) << e.Message();
    }
}

// What the main window's constructor looks up: the commentary, and the pictures of the layouts, which go
// by their file names.
TEST(CompiledResource, HandsOutTheBytesOfItsFile) {
    struct Case {
        const char* File;
        LPCSTR Name;
        LPCSTR Type;
    };
    // Counts the files actually compared, so the test is skipped rather than passed when none of
    // them is in resources/.
    int checked = 0;
    for (const Case& c :
         {Case{"komentar.wav", "SND_KOMENT", "WAVE"}, Case{"komentar.wav", "snd_koment", "wave"},
          Case{"banner.jpg", "banner.jpg", "PICTURE"}, Case{"banner.jpg", "BANNER.JPG", "Picture"}}) {
        const std::optional<String> file = SourceFile(c.File);
        if (!file)
            continue;
        SCOPED_TRACE(std::string(c.Name) + " / " + c.Type);
        const HRSRC found = FindResourceA(HInstance, c.Name, c.Type);
        ASSERT_NE(found, nullptr) << "the program would have gone without " << c.File;
        EXPECT_TRUE(Bytes(found) == *file) << "the program would have used other bytes than " << c.File;
        // Both lookups must give the same data pointer, so loading hands out shared bytes rather
        // than a copy each time.
        EXPECT_EQ(LockResource(LoadResource(HInstance, found)),
                  LockResource(LoadResource(HInstance, FindResourceA(NULL, c.Name, c.Type))))
            << "each lookup would have given a fresh copy of " << c.File;
        ++checked;
    }
    if (checked == 0)
        GTEST_SKIP() << "no compiled-in resource file in resources/ yet";
}

} // namespace
