// The sound player's output: plays a WAVE image's samples from the caller's buffer through Qt
// Multimedia. Built as a module of its own (tavelin_sound) that the player loads at the first sound it
// plays; see SoundOutput.h.

#include "platform/SoundOutput.h"

#include "platform/WaveImage.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Hands the sound server the caller's samples where they lie. Detach() cuts it off from the buffer:
// once it returns, no read touches the buffer, whichever thread the audio backend reads from.
class CallerBufferDevice final : public QIODevice {
public:
    CallerBufferDevice(const std::uint8_t* data, qint64 size, QObject* parent)
        : QIODevice(parent), FData(data), FSize(size) {}

    void Detach() {
        std::lock_guard guard(FLock);
        FData = nullptr;
    }

    bool AllRead() const {
        std::lock_guard guard(FLock);
        return FData == nullptr || FPosition == FSize;
    }

    // Whether a later read could touch a byte of [begin, end).
    bool MayRead(const std::uint8_t* begin, const std::uint8_t* end) const {
        std::lock_guard guard(FLock);
        if (FData == nullptr || FPosition == FSize)
            return false;
        const std::uint8_t* unread = FData + FPosition;
        return std::less<>()(unread, end) && std::less<>()(begin, FData + FSize);
    }

    bool isSequential() const override { return true; }

    qint64 bytesAvailable() const override {
        std::lock_guard guard(FLock);
        return (FData ? FSize - FPosition : 0) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* into, qint64 maxBytes) override {
        std::lock_guard guard(FLock);
        if (FData == nullptr)
            return 0;
        const qint64 count = std::min(maxBytes, FSize - FPosition);
        std::memcpy(into, FData + FPosition, static_cast<std::size_t>(count));
        FPosition += count;
        return count;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    mutable std::mutex FLock;
    const std::uint8_t* FData;
    qint64 FSize;
    qint64 FPosition = 0;
};

// The sound now playing; the device is a child of the sink, so deleting the sink deletes both.
struct Playback {
    QAudioSink* Sink = nullptr;
    CallerBufferDevice* Source = nullptr;
    unsigned Number = 0; // counts every sound started, so a late timer can tell it is too late
};

Playback Current;

// Stopped sinks that still wait to be deleted. Qt's PulseAudio sink runs the event loop in its
// destructor; a stop must not, or the program's timers and posted events would run inside the caller
// (inside a window's destructor, say, after it has freed what its timer handler draws). So a stopped
// sink is deleted once the event loop is reached again, or at exit when it never is.
std::vector<QPointer<QAudioSink>>& Retired() {
    static std::vector<QPointer<QAudioSink>> sinks;
    return sinks;
}

void StopPlayback() {
    if (Current.Sink == nullptr)
        return;
    QAudioSink* sink = std::exchange(Current.Sink, nullptr);
    std::exchange(Current.Source, nullptr)->Detach();
    sink->stop();
    auto& retired = Retired();
    retired.erase(
        std::remove_if(retired.begin(), retired.end(), [](const auto& gone) { return gone.isNull(); }),
        retired.end());
    retired.emplace_back(sink);
    sink->deleteLater();
}

void ReleaseAtExit() {
    StopPlayback();
    for (const QPointer<QAudioSink>& sink : Retired())
        delete sink.data();
    Retired().clear();
}

// Qt's audio backend reports once, when it first looks, that it could not reach a sound server. A
// machine without sound is an ordinary place for this program, and the play request's refusal says it
// already; so that one report is dropped and everything else passes on.
QtMessageHandler PassOn = nullptr;

void DropServerReport(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(QLatin1String("PulseAudioService:")) && PassOn != nullptr)
        PassOn(type, context, message);
}

QAudioDevice DefaultOutput() {
    static bool looked = false;
    if (looked)
        return QMediaDevices::defaultAudioOutput();
    looked = true;
    PassOn = qInstallMessageHandler(DropServerReport);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(PassOn);
    return device;
}

// When the sink has taken the last sample it goes idle, but the server still holds about one buffer of
// sound; the sink is released only after that has been heard, so the end of a sound is never cut off.
void ReleaseWhenHeard(unsigned number, const QAudioFormat& format) {
    if (Current.Number != number || Current.Sink == nullptr)
        return;
    const qint64 bufferMs = format.durationForBytes(static_cast<qint32>(Current.Sink->bufferSize())) / 1000;
    QTimer::singleShot(static_cast<int>(bufferMs) + 500, QCoreApplication::instance(), [number] {
        if (Current.Number == number && Current.Sink != nullptr &&
            Current.Sink->state() == QAudio::IdleState && Current.Source->AllRead())
            StopPlayback();
    });
}

constexpr qint64 FedAhead = 1'000'000; // microseconds

QAudioFormat SinkFormat(const WaveImage& wave) {
    QAudioFormat format;
    format.setSampleRate(static_cast<int>(wave.SampleRate));
    format.setChannelCount(wave.Channels);
    format.setSampleFormat(wave.BitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return format;
}

bool PlayInBackground(const WaveImage& wave) {
    StopPlayback();
    // No server is an ordinary situation (a machine without sound): stay silent, and ask the backend
    // nothing more, so it has nothing to complain about.
    const QAudioDevice device = DefaultOutput();
    if (device.isNull())
        return false;
    const QAudioFormat format = SinkFormat(wave);
    if (!device.isFormatSupported(format))
        return false;

    // The sink must go before the application object does, even if the program never stops the sound.
    // The module is never unloaded, so the routine is still there when Qt runs it.
    [[maybe_unused]] static const bool stopsAtExit = [] {
        qAddPostRoutine(ReleaseAtExit);
        return true;
    }();

    auto* sink = new QAudioSink(device, format);
    // The sink is fed from this thread's event loop, unlike the system's player, which has a thread
    // of its own: up to a second of sound in hand rides out a busy or starved GUI thread, where Qt's
    // default of about 150 ms let the commentary fall silent. A stop still ends it at once.
    sink->setBufferSize(format.bytesForDuration(FedAhead));
    auto* source = new CallerBufferDevice(wave.Samples, wave.SampleBytes, sink);
    source->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    Current = {sink, source, Current.Number + 1};
    QObject::connect(sink, &QAudioSink::stateChanged, sink,
                     [number = Current.Number, format](QAudio::State state) {
                         if (state == QAudio::IdleState)
                             ReleaseWhenHeard(number, format);
                     });
    sink->start(source);
    if (sink->error() != QAudio::NoError) {
        StopPlayback();
        return false;
    }
    return true;
}

bool MayRead(const void* begin, std::size_t bytes) {
    if (Current.Source == nullptr || begin == nullptr)
        return false;
    const auto* first = static_cast<const std::uint8_t*>(begin);
    return Current.Source->MayRead(first, first + bytes);
}

constexpr SoundOutput Output = {PlayInBackground, StopPlayback, MayRead};

} // namespace

extern "C" __attribute__((visibility("default"))) const SoundOutput* TavelinSoundOutput() {
    return &Output;
}
