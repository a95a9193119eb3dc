#pragma once
// What a test of the program's sound needs around it: a private PulseAudio server whose only sink is a
// null sink, recorded from its monitor, or an address where no server answers; and a fresh copy of the
// test program to meet it, because Qt connects to the sound server once per process.
//
// Header only, for the test programs that hear the commentary.

#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace SoundServer {

using Clock = std::chrono::steady_clock;
using Environment = std::vector<std::pair<std::string, std::string>>;

inline bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    const std::string directories = path ? path : "";
    for (std::size_t start = 0; start <= directories.size();) {
        const std::size_t end = std::min(directories.find(':', start), directories.size());
        if (access((directories.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Starts a program with extra environment variables, its output going to `outputFd` (or nowhere).
inline pid_t Spawn(const std::vector<std::string>& argv, const Environment& extra, int outputFd = -1) {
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

inline std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline)
            return std::nullopt;
        usleep(10000);
    }
    return status;
}

inline void Stop(pid_t pid) {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    if (!WaitForExit(pid, std::chrono::seconds(5))) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

// A private directory (mode 0700, as a runtime directory must be), or "" when none can be made.
inline std::string TemporaryDirectory(const char* prefix) {
    std::string pattern = std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX");
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// Waits for the condition while the event loop runs (playback and painting advance in it).
inline bool PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        QTest::qWait(10);
    }
    return true;
}

inline std::string CurrentTestName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

// A test that must meet the sound system first in its process, under an environment of its own, runs
// again in a fresh copy of the test program; this variable tells that copy which test is its to do.
constexpr const char* FreshProcessVariable = "TAVELIN_SOUND_FRESH_PROCESS";

// Lines of a fresh copy's output that begin so are measurements, passed on to this process's output.
constexpr const char* MeasurementPrefix = "[ heard    ]";

inline bool InFreshProcess() {
    const char* test = std::getenv(FreshProcessVariable);
    return test != nullptr && CurrentTestName() == test;
}

inline void RunInFreshProcess(Environment environment) {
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
    // What the copy measured is shown here too; the rest of its output only when it failed.
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = std::min(text.find('\n', start), text.size());
        if (text.compare(start, std::strlen(MeasurementPrefix), MeasurementPrefix) == 0)
            std::printf("%s\n", text.substr(start, end - start).c_str());
    }
    const std::optional<int> status = WaitForExit(child, std::chrono::seconds(5));
    if (!status)
        Stop(child);
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << "the test failed in its own process"
        << (!status                ? " (it did not end)"
            : WIFSIGNALED(*status) ? " (killed by signal " + std::to_string(WTERMSIG(*status)) + ")"
                                   : "")
        << ":\n"
        << text;
}

// An environment in which the program finds no sound server; the directory goes with the object.
class Absent {
public:
    Absent() : FDirectory(TemporaryDirectory("tavelin-nosound")) {}
    ~Absent() {
        if (!FDirectory.empty())
            std::filesystem::remove_all(FDirectory);
    }
    Absent(const Absent&) = delete;
    Absent& operator=(const Absent&) = delete;

    Environment Clients() const {
        return {{"PULSE_SERVER", "unix:" + FDirectory + "/no-server"},
                {"XDG_RUNTIME_DIR", FDirectory},
                {"HOME", FDirectory}};
    }

private:
    std::string FDirectory;
};

// Everything this process writes to stderr while the object lives.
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

// A private PulseAudio whose only sink is a null sink (44.1 kHz, mono, 16 bits), a recorder on its
// monitor, and a stream of silence that keeps the sink running: a null sink with no input records
// nothing, and with the silence the recording advances with real time while nothing else plays.
// Everything started is stopped, and the directory removed, with the object.
class Recorded {
public:
    Recorded() {
        FDirectory = TemporaryDirectory("tavelin-sound");
        if (FDirectory.empty())
            return;
        const Environment server = {{"XDG_RUNTIME_DIR", FDirectory},
                                    {"PULSE_RUNTIME_PATH", FDirectory + "/pulse"},
                                    {"PULSE_STATE_PATH", FDirectory + "/state"},
                                    {"HOME", FDirectory}};
        FClients = server;
        FClients.emplace_back("PULSE_SERVER", "unix:" + FDirectory + "/pulse/native");
        FClients.emplace_back(RecordingVariable, RecordingPath());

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
        if (!PollUntil([&] { return Read(RecordingPath()).size() > 44100 / 5; }, std::chrono::seconds(10))) {
            FFailure = "the recorder recorded nothing: " + Log();
            return;
        }
        FFailure.clear();
    }
    ~Recorded() {
        Stop(FRecorder);
        Stop(FSilence);
        Stop(FServer);
        if (!FDirectory.empty())
            std::filesystem::remove_all(FDirectory);
    }
    Recorded(const Recorded&) = delete;
    Recorded& operator=(const Recorded&) = delete;

    // The programs a server needs, or "" when all are installed.
    static std::string Missing() {
        for (const char* program : {"pulseaudio", "parec", "pacat", "pactl"})
            if (!OnPath(program))
                return program;
        return "";
    }
    // Empty when the server and the recorder run.
    const std::string& Failure() const { return FFailure; }
    // What a client of this server needs in its environment; it names the recording too.
    const Environment& Clients() const { return FClients; }

    // For the client: the recording so far, as samples.
    static std::vector<std::int16_t> Heard() {
        const char* path = std::getenv(RecordingVariable);
        return path ? Read(path) : std::vector<std::int16_t>();
    }

private:
    static constexpr const char* RecordingVariable = "TAVELIN_SOUND_RECORDING";

    static std::vector<std::int16_t> Read(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
        std::vector<std::int16_t> samples(bytes.size() / 2);
        if (!samples.empty())
            std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }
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

} // namespace SoundServer
