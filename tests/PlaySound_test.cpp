// The loudspeaker button's sound: the process heap that holds the commentary buffer, and the player that
// reads it in the background, with its output module loaded only once a sound is played. With a real
// sound server (a private PulseAudio with a null sink, recorded from its monitor) the test hears what a
// user would hear.

#include "platform/Heap.h"
#include "platform/PlaySound.h"
#include "platform/SoundModule.h"
#include "platform/SoundOutput.h"

#include <QTest>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Environment = std::vector<std::pair<std::string, std::string>>;

constexpr int Rate = 44100;

std::size_t Samples(double seconds) {
    return static_cast<std::size_t>(seconds * Rate);
}

// The samples, and a RIFF/WAVE image of them with chunks the player must skip, as the commentary has.
struct Recording {
    std::vector<std::int16_t> Samples;
    std::vector<std::uint8_t> Image;
};

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* id, const std::vector<std::uint8_t>& body) {
    out.insert(out.end(), id, id + 4);
    Put(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 == 1)
        out.push_back(0);
}

// A chirp: any stretch of it is found at one place only, so a recording of it can be aligned.
Recording Chirp(double seconds) {
    Recording sound;
    const std::size_t count = Samples(seconds);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double phase = 2 * M_PI * (300 * t + (3000 - 300) * t * t / (2 * seconds));
        sound.Samples.push_back(static_cast<std::int16_t>(12000 * std::sin(phase)));
    }
    std::vector<std::uint8_t> format;
    Put(format, 1, 2);        // PCM
    Put(format, 1, 2);        // mono
    Put(format, Rate, 4);     // samples per second
    Put(format, Rate * 2, 4); // bytes per second
    Put(format, 2, 2);        // block align
    Put(format, 16, 2);       // bits per sample
    std::vector<std::uint8_t> data;
    for (std::int16_t sample : sound.Samples)
        Put(data, static_cast<std::uint16_t>(sample), 2);
    std::vector<std::uint8_t> chunks;
    PutChunk(chunks, "bext", std::vector<std::uint8_t>(11, 'b'));
    PutChunk(chunks, "fmt ", format);
    PutChunk(chunks, "data", data);
    PutChunk(chunks, "umid", std::vector<std::uint8_t>(24, 'u'));
    sound.Image = {'R', 'I', 'F', 'F'};
    Put(sound.Image, static_cast<std::uint32_t>(chunks.size() + 4), 4);
    sound.Image.insert(sound.Image.end(), {'W', 'A', 'V', 'E'});
    sound.Image.insert(sound.Image.end(), chunks.begin(), chunks.end());
    return sound;
}

// A heap block holding a copy of the bytes, as the commentary buffer does.
struct HeapCopy {
    explicit HeapCopy(const std::vector<std::uint8_t>& bytes)
        : Block(static_cast<std::uint8_t*>(HeapAlloc(GetProcessHeap(), 0, bytes.size()))) {
        std::copy(bytes.begin(), bytes.end(), Block);
    }
    ~HeapCopy() { HeapFree(GetProcessHeap(), 0, Block); }
    HeapCopy(const HeapCopy&) = delete;
    HeapCopy& operator=(const HeapCopy&) = delete;
    LPCSTR Sound() const { return reinterpret_cast<LPCSTR>(Block); }
    std::uint8_t* Block;
};

std::string CurrentTestName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "";
    for (std::size_t start = 0; start <= directories.size();) {
        const std::size_t end = std::min(directories.find(':', start), directories.size());
        if (access((directories.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Starts a program with extra environment variables, its output going to `outputFd` (or nowhere).
pid_t Spawn(const std::vector<std::string>& argv, const Environment& extra, int outputFd = -1) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const auto& e) {
            return variable.compare(0, e.first.size() + 1, e.first + "=") == 0;
        });
        if (!replaced)
            environment.push_back(variable);
    }
    for (const auto& [name, value] : extra)
        environment.push_back(name + "=" + value);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
        posix_spawn_file_actions_adddup2(&actions, outputFd, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline)
            return std::nullopt;
        usleep(10000);
    }
    return status;
}

void Stop(pid_t pid) {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    if (!WaitForExit(pid, std::chrono::seconds(5))) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

// A private directory (mode 0700, as a runtime directory must be), or "" when none can be made.
std::string TemporaryDirectory(const char* prefix) {
    std::string pattern = std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX");
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

bool PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        QTest::qWait(10); // playback advances in the event loop
    }
    return true;
}

// Some tests must meet the sound system for the first time in a process, under an environment of their
// own: Qt connects to the sound server once per process. They run again in a fresh copy of this program,
// which this variable tells that it is the one to do the work.
constexpr const char* FreshProcessVariable = "TAVELIN_PLAYSOUND_FRESH_PROCESS";

bool InFreshProcess() {
    const char* test = std::getenv(FreshProcessVariable);
    return test != nullptr && CurrentTestName() == test;
}

void RunInFreshProcess(Environment environment) {
    environment.emplace_back(FreshProcessVariable, CurrentTestName());
    int output[2];
    ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
    const pid_t child =
        Spawn({"/proc/self/exe", "--gtest_filter=" + CurrentTestName()}, environment, output[1]);
    close(output[1]);
    ASSERT_GT(child, 0);
    std::string text;
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    pollfd readable{output[0], POLLIN, 0};
    char buffer[4096];
    while (Clock::now() < deadline && poll(&readable, 1, 1000) >= 0) {
        if (readable.revents == 0)
            continue;
        const ssize_t got = read(output[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(output[0]);
    const std::optional<int> status = WaitForExit(child, std::chrono::seconds(5));
    if (!status)
        Stop(child);
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << "the test failed in its own process:\n"
        << text;
}

// Everything this process writes to stderr while it lives.
class StderrCapture {
public:
    StderrCapture() : FFile(std::tmpfile()), FSaved(dup(2)) {
        std::fflush(stderr);
        dup2(fileno(FFile), 2);
    }
    ~StderrCapture() {
        Release();
        std::fclose(FFile);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string Text() {
        Release();
        std::string text;
        std::rewind(FFile);
        for (int c; (c = std::fgetc(FFile)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

private:
    void Release() {
        if (FSaved < 0)
            return;
        std::fflush(stderr);
        dup2(FSaved, 2);
        close(FSaved);
        FSaved = -1;
    }
    std::FILE* FFile;
    int FSaved;
};

TEST(ProcessHeap, ZeroesABlockWhenAsked) {
    // The block is dirtied and freed first, so a reused block would show its old bytes.
    for (SIZE_T size : {1, 64, 4096, 2859736}) {
        void* dirty = HeapAlloc(GetProcessHeap(), 0, size);
        ASSERT_NE(dirty, nullptr);
        std::memset(dirty, 0xAB, size);
        HeapFree(GetProcessHeap(), 0, dirty);
        const auto* block =
            static_cast<const std::uint8_t*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(static_cast<SIZE_T>(std::count(block, block + size, 0)), size)
            << "a commentary buffer of " << size << " bytes would have held old bytes";
        HeapFree(GetProcessHeap(), 0, const_cast<std::uint8_t*>(block));
    }
}

TEST(ProcessHeap, KnowsHowFarALiveBlockReaches) {
    const SIZE_T size = 1000;
    auto* block = static_cast<std::uint8_t*>(HeapAlloc(GetProcessHeap(), 0, size));
    for (SIZE_T offset : {SIZE_T{0}, SIZE_T{1}, size - 1, size}) {
        std::size_t rest = 0;
        EXPECT_TRUE(HeapBlockExtent(block + offset, rest)) << "offset " << offset;
        EXPECT_EQ(rest, size - offset)
            << "the player would have read " << (rest > size - offset ? "past" : "short of")
            << " the end of the buffer, from offset " << offset;
    }
    std::size_t rest = 0;
    const int onTheStack = 0;
    EXPECT_FALSE(HeapBlockExtent(&onTheStack, rest));
    EXPECT_EQ(HeapFree(GetProcessHeap(), 0, block), TRUE);
    EXPECT_FALSE(HeapBlockExtent(block, rest)) << "a freed buffer would still count as readable";
    EXPECT_EQ(HeapFree(GetProcessHeap(), 0, block), FALSE) << "freeing twice would have corrupted the heap";
    EXPECT_EQ(HeapFree(GetProcessHeap(), 0, NULL), TRUE);
}

TEST(PlaySoundA, RefusesWhatIsNoPlayableRecording) {
    // Refused before any sound server is asked, so this holds with or without one.
    std::vector<std::uint8_t> claimsMore = Chirp(0.1).Image;
    claimsMore.resize(claimsMore.size() - 100); // the header still states the full size
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"a zeroed buffer, as the constructor takes it", std::vector<std::uint8_t>(4096, 0)},
        {"an image whose header claims more than its heap block", claimsMore},
    };
    for (const auto& [name, bytes] : cases) {
        const HeapCopy buffer(bytes);
        EXPECT_EQ(PlaySoundA(buffer.Sound(), NULL, SND_MEMORY | SND_ASYNC), FALSE)
            << name << ": a click would have played noise";
    }
}

// Runs the current test again in a fresh process that finds no sound server.
void RunWithoutSoundServer() {
    const std::string home = TemporaryDirectory("tavelin-nosound");
    ASSERT_NE(home, "");
    RunInFreshProcess(
        {{"PULSE_SERVER", "unix:" + home + "/no-server"}, {"XDG_RUNTIME_DIR", home}, {"HOME", home}});
    std::filesystem::remove_all(home);
}

TEST(PlaySoundA, WithoutSoundServerStaysSilentAndQuiet) {
    if (!InFreshProcess()) {
        RunWithoutSoundServer();
        return;
    }
    const HeapCopy buffer(Chirp(0.2).Image);
    StderrCapture stderrText;
    for (int click = 1; click <= 3; ++click) {
        EXPECT_EQ(PlaySoundA(NULL, NULL, 0), TRUE);
        EXPECT_EQ(PlaySoundA(buffer.Sound(), NULL, SND_MEMORY | SND_ASYNC), FALSE) << "click " << click;
    }
    EXPECT_EQ(stderrText.Text(), "") << "a message would have appeared in the terminal at a click";
}

// Whether this process has mapped a file whose path `matches`.
bool Mapped(const std::function<bool(const std::string&)>& matches) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const std::size_t path = line.find('/');
        if (path != std::string::npos && matches(line.substr(path)))
            return true;
    }
    return false;
}

bool SoundModuleMapped() {
    const std::string module = std::filesystem::canonical(TAVELIN_SOUND_MODULE);
    return Mapped([&](const std::string& path) { return path == module; });
}

bool QtMultimediaMapped() {
    return Mapped(
        [](const std::string& path) { return path.find("/libQt6Multimedia.so") != std::string::npos; });
}

TEST(PlaySoundA, MapsQtMultimediaOnlyOnceASoundIsPlayed) {
    if (!InFreshProcess()) {
        RunWithoutSoundServer();
        return;
    }
    ASSERT_FALSE(QtMultimediaMapped()) << "the test program maps Qt Multimedia from its start: it links it";
    const HeapCopy playable(Chirp(0.2).Image);
    const HeapCopy zeroed(std::vector<std::uint8_t>(4096, 0));
    const std::vector<std::pair<const char*, std::function<void()>>> beforeAnySound = {
        {"a stop", [] { PlaySoundA(NULL, NULL, 0); }},
        {"asking whether a buffer is read", [&] { SoundIsReading(playable.Block, 64); }},
        {"a refused image", [&] { PlaySoundA(zeroed.Sound(), NULL, SND_MEMORY | SND_ASYNC); }},
        {"a refused synchronous play", [&] { PlaySoundA(playable.Sound(), NULL, SND_MEMORY); }},
    };
    for (const auto& [what, request] : beforeAnySound) {
        request();
        EXPECT_FALSE(SoundModuleMapped()) << what << " loaded the sound module";
        EXPECT_FALSE(QtMultimediaMapped()) << what << " mapped Qt Multimedia";
    }
    // Without a server the sound is refused, but only after the module has asked for one.
    EXPECT_EQ(PlaySoundA(playable.Sound(), NULL, SND_MEMORY | SND_ASYNC), FALSE);
    EXPECT_TRUE(SoundModuleMapped()) << "a sound was played without the module of this build";
    EXPECT_TRUE(QtMultimediaMapped());
}

TEST(SoundModule, LoadsOnlyAModuleWithTheEntryFromAnAbsolutePath) {
    const std::filesystem::path folder = TemporaryDirectory("tavelin-module");
    ASSERT_NE(folder, "");
    const std::filesystem::path notALibrary = folder / std::filesystem::path(TAVELIN_SOUND_MODULE).filename();
    std::ofstream(notALibrary) << "no library";
    Dl_info qtCore{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&qVersion), &qtCore), 0);
    const std::vector<std::filesystem::path> noModule = {
        folder / "missing.so",
        notALibrary,
        qtCore.dli_fname, // a library, but without the entry
        // The module itself, but by a path that depends on the folder the program was started in.
        std::filesystem::path(".") / std::filesystem::relative(TAVELIN_SOUND_MODULE),
    };
    EXPECT_EQ(LoadSoundOutput(noModule), nullptr) << "a wrong file was taken for the sound module";

    std::vector<std::filesystem::path> places = noModule;
    places.push_back(TAVELIN_SOUND_MODULE);
    const SoundOutput* output = LoadSoundOutput(places);
    std::filesystem::remove_all(folder);
    ASSERT_NE(output, nullptr) << "the module was passed over after places that have none";
    EXPECT_TRUE(output->Play && output->Stop && output->MayRead);
    const std::uint8_t bytes[16] = {};
    EXPECT_FALSE(output->MayRead(bytes, sizeof bytes)) << "a module that played nothing reads a buffer";
}

// A private PulseAudio whose only sink is a null sink, with a recorder on its monitor and a stream of
// silence that keeps the sink running, so that the recording advances with real time even while the
// program plays nothing. Everything is stopped and removed again at the end.
class RecordedSoundServer {
public:
    RecordedSoundServer() {
        FDirectory = TemporaryDirectory("tavelin-sound");
        if (FDirectory.empty())
            return;
        const Environment server = {{"XDG_RUNTIME_DIR", FDirectory},
                                    {"PULSE_RUNTIME_PATH", FDirectory + "/pulse"},
                                    {"PULSE_STATE_PATH", FDirectory + "/state"},
                                    {"HOME", FDirectory}};
        FClients = server;
        FClients.emplace_back("PULSE_SERVER", "unix:" + FDirectory + "/pulse/native");
        FClients.emplace_back("TAVELIN_RECORDING", RecordingPath());

        const int log = open((FDirectory + "/pulseaudio.log").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        FServer = Spawn({"pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--system=false", "-n",
                         "--use-pid-file=no", "--realtime=no", "--high-priority=no",
                         "--load=module-native-protocol-unix",
                         "--load=module-null-sink sink_name=auto_null format=s16le rate=44100 channels=1"},
                        server, log);
        close(log);
        if (!PollUntil([&] { return RunsToSuccess({"pactl", "info"}); }, std::chrono::seconds(10))) {
            FFailure = "the sound server did not start: " + Log();
            return;
        }
        FSilence = Spawn(
            {"pacat", "--playback", "--raw", "--rate=44100", "--channels=1", "--format=s16le", "/dev/zero"},
            FClients);
        const int recording = open(RecordingPath().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        FRecorder = Spawn({"parec", "--latency-msec=20", "-d", "auto_null.monitor", "--rate=44100",
                           "--channels=1", "--format=s16le"},
                          FClients, recording);
        close(recording);
        if (!PollUntil([&] { return ReadRecording(RecordingPath()).size() > Samples(0.2); },
                       std::chrono::seconds(10))) {
            FFailure = "the recorder recorded nothing: " + Log();
            return;
        }
        FFailure.clear();
    }
    ~RecordedSoundServer() {
        Stop(FRecorder);
        Stop(FSilence);
        Stop(FServer);
        if (!FDirectory.empty())
            std::filesystem::remove_all(FDirectory);
    }
    RecordedSoundServer(const RecordedSoundServer&) = delete;
    RecordedSoundServer& operator=(const RecordedSoundServer&) = delete;

    // Empty when the server and the recorder run.
    const std::string& Failure() const { return FFailure; }
    // What a client of this server needs in its environment.
    const Environment& Clients() const { return FClients; }

    static std::vector<std::int16_t> ReadRecording(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<std::int16_t> samples(bytes.size() / 2);
        if (!samples.empty())
            std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

private:
    std::string RecordingPath() const { return FDirectory + "/recording.raw"; }
    std::string Log() const {
        std::ifstream file(FDirectory + "/pulseaudio.log");
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    bool RunsToSuccess(const std::vector<std::string>& argv) const {
        const pid_t pid = Spawn(argv, FClients);
        const std::optional<int> status = pid > 0 ? WaitForExit(pid, std::chrono::seconds(5)) : std::nullopt;
        if (pid > 0 && !status)
            Stop(pid);
        return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
    }

    std::string FDirectory;
    std::string FFailure = "no temporary directory";
    Environment FClients;
    pid_t FServer = -1;
    pid_t FSilence = -1;
    pid_t FRecorder = -1;
};

constexpr int Tolerance = 2; // the server mixes in integers; allow for rounding

bool Matches(const std::vector<std::int16_t>& heard, std::size_t at, const std::vector<std::int16_t>& sound,
             std::size_t from, std::size_t count) {
    if (at + count > heard.size() || from + count > sound.size())
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (std::abs(heard[at + i] - sound[from + i]) > Tolerance)
            return false;
    return true;
}

// A monitor recording can miss the first milliseconds of a sound that starts while the sink runs: the
// server mixes it into audio it has already handed to the recorder. So a sound is recognised from 25 ms in.
const std::size_t MaybeMissed = Samples(0.025);

// Where in the recording, at or after `from`, the sound began, recognised by its 25 ms to 100 ms.
std::optional<std::size_t> SoundStart(const std::vector<std::int16_t>& heard, std::size_t from,
                                      const std::vector<std::int16_t>& sound) {
    const std::size_t length = Samples(0.075);
    for (std::size_t at = from + MaybeMissed; at + length <= heard.size(); ++at)
        if (Matches(heard, at, sound, MaybeMissed, length))
            return at - MaybeMissed;
    return std::nullopt;
}

// Where the silence at the end of the recording begins.
std::size_t SilenceFrom(const std::vector<std::int16_t>& heard, std::size_t from) {
    std::size_t at = heard.size();
    while (at > from && std::abs(heard[at - 1]) <= Tolerance)
        --at;
    return at;
}

double Milliseconds(std::ptrdiff_t samples) {
    return 1000.0 * static_cast<double>(samples) / Rate;
}

TEST(PlaySoundA, PlaysFromTheBufferStopsAtOnceAndRestartsFromTheBeginning) {
    if (!InFreshProcess()) {
        for (const char* program : {"pulseaudio", "parec", "pacat", "pactl"})
            if (!OnPath(program))
                GTEST_SKIP() << program << " is not installed (Debian packages pulseaudio, pulseaudio-utils)";
        const RecordedSoundServer server;
        ASSERT_EQ(server.Failure(), "");
        RunInFreshProcess(server.Clients());
        return;
    }
    const char* recordingPath = std::getenv("TAVELIN_RECORDING");
    ASSERT_NE(recordingPath, nullptr);
    const auto heard = [&] { return RecordedSoundServer::ReadRecording(recordingPath); };
    const Recording sound = Chirp(1.5);
    const HeapCopy buffer(sound.Image);
    StderrCapture stderrText;

    // The first click.
    const std::size_t beforeFirst = heard().size() - std::min(heard().size(), MaybeMissed);
    ASSERT_EQ(PlaySoundA(buffer.Sound(), NULL, SND_MEMORY | SND_ASYNC), TRUE)
        << "a click would have been silent";
    EXPECT_TRUE(SoundModuleMapped()) << "the sound was played by something other than this build's module";
    std::optional<std::size_t> first;
    PollUntil([&] { return (first = SoundStart(heard(), beforeFirst, sound.Samples)).has_value(); },
              std::chrono::seconds(5));
    ASSERT_TRUE(first) << "a click did not play the recording from its beginning within 5 s";

    // A stop in the middle; then the buffer is rewritten with loud bytes, as the program rewrites it at the
    // next click: were anything still reading it, they would be heard.
    PollUntil([&] { return heard().size() >= *first + Samples(0.5); }, std::chrono::seconds(5));
    EXPECT_EQ(PlaySoundA(NULL, NULL, 0), TRUE);
    const std::size_t atStop = heard().size();
    std::memset(buffer.Block, 0x55, sound.Image.size());
    PollUntil([&] { return heard().size() >= atStop + Samples(0.6); }, std::chrono::seconds(5));
    const std::vector<std::int16_t> afterStop = heard();
    const std::size_t silence = SilenceFrom(afterStop, *first);
    EXPECT_GE(afterStop.size() - silence, Samples(0.4)) << "the sound went on after the stop";
    const std::size_t played = silence - *first;
    EXPECT_TRUE(played > MaybeMissed && played <= sound.Samples.size() &&
                Matches(afterStop, *first + MaybeMissed, sound.Samples, MaybeMissed, played - MaybeMissed))
        << "something other than the recording was heard, such as the buffer rewritten after the stop";
    const auto lateBy = static_cast<std::ptrdiff_t>(silence) - static_cast<std::ptrdiff_t>(atStop);
    EXPECT_LE(lateBy, static_cast<std::ptrdiff_t>(Samples(0.25)))
        << "the sound went on for " << Milliseconds(lateBy) << " ms after the stop";

    // The second click plays the recording again from its beginning.
    std::copy(sound.Image.begin(), sound.Image.end(), buffer.Block);
    ASSERT_EQ(PlaySoundA(buffer.Sound(), NULL, SND_MEMORY | SND_ASYNC), TRUE)
        << "a second click would have been silent";
    std::optional<std::size_t> second;
    PollUntil([&] { return (second = SoundStart(heard(), silence, sound.Samples)).has_value(); },
              std::chrono::seconds(5));
    ASSERT_TRUE(second) << "a second click did not play the recording again from its beginning";
    EXPECT_EQ(PlaySoundA(NULL, NULL, 0), TRUE);
    EXPECT_EQ(stderrText.Text(), "") << "a message would have appeared in the terminal at a click";
}

} // namespace
