/*
 * Keeps the global application object, a hidden queue object that ends the Qt loop only when it
 * takes the posted quit event, and the guard that runs event handlers. DispatchGuarded runs a
 * handler and passes any exception to HandleException. HandleException rethrows it in its own try
 * block: EAbort stays silent, an Exception is shown in a message box, and anything else is shown
 * with an empty message. Run shows the main form and blocks in QApplication::exec until the quit
 * event is taken; Terminate and PostQuitMessage post that event. Release hands a form's deletion
 * to the same queue, so the handler that asked for it returns first.
 */
#include "platform/TApplication.h"
#include "platform/Accessibility.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/private/Dispatch.h"
#include "platform/private/QtAdapters.h"

#include <QApplication>
#include <QBuffer>
#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

// DispatchGuarded and ApplicationShuttingDown test this for null, so both can be called before it
// is set.
TApplication* Application = nullptr;

namespace {

// User + 1 lies in Qt's range for custom event types, so it never clashes with a built-in type.
const QEvent::Type QuitMessage = static_cast<QEvent::Type>(QEvent::User + 1);

class QuitEvent : public QEvent {
public:
    explicit QuitEvent(int code) : QEvent(QuitMessage), Code(code) {}
    int Code;
};

// Takes the quit message from the queue: only then does the loop end.
class MessageQueue : public QObject {
public:
    // Every event other than the quit event gets Qt's default handling. exit makes the running
    // exec return the event's Code.
    bool event(QEvent* event) override {
        if (event->type() != QuitMessage)
            return QObject::event(event);
        QuitTaken = true;
        QCoreApplication::exit(static_cast<QuitEvent*>(event)->Code);
        return true;
    }
    bool QuitTaken = false;
};

// Created on first use and not deleted here, so quit events and deferred deletions keep a live
// receiver.
MessageQueue& Queue() {
    static MessageQueue* queue = new MessageQueue;
    return *queue;
}

QIcon LoadMainIcon() {
    // Without the resource a null icon comes back, and Initialize then leaves the application icon
    // as it was.
    HRSRC found = FindResourceA(HInstance, "MAINICON", "ICON");
    if (!found)
        return {};
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(HInstance, found)));
    // fromRawData does not copy, so the reader reads straight from the locked resource bytes.
    QByteArray data = QByteArray::fromRawData(bytes, SizeofResource(HInstance, found));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "ICO");
    QIcon icon;
    // An ICO file can hold several images; each one read is added as a pixmap until a read fails
    // or there is no next image.
    for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
        icon.addPixmap(QPixmap::fromImage(image));
        if (!reader.jumpToNextImage())
            break;
    }
    return icon;
}

} // namespace

// The event is posted, not sent, so the loop ends only when it reaches the event in its queue.
void PostQuitMessage(int exitCode) { QCoreApplication::postEvent(&Queue(), new QuitEvent(exitCode)); }

// Returns false when the handler threw. The exception is shown only if the application object
// exists; otherwise it is dropped here.
bool DispatchGuarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (...) {
        if (Application)
            Application->HandleException(nullptr);
        return false;
    }
}

bool ApplicationShuttingDown() { return Application && Application->ShuttingDown(); }

TApplication::TApplication() : TComponent(nullptr) { InstallAccessibility(); }

TApplication::~TApplication() {
    // Set first, so ApplicationShuttingDown reports true while the owned forms are destroyed.
    FShuttingDown = true;
    BeginDestroy();
    DestroyComponents();
}

void TApplication::Initialize() {
    const QIcon icon = LoadMainIcon();
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
}

void TApplication::SetTitle(const String& value) {
    FTitle = value;
    QApplication::setApplicationName(ToQString(value));
}

void TApplication::ApplyIcon(TForm* form) {
    if (!QApplication::windowIcon().isNull())
        form->Widget()->setWindowIcon(QApplication::windowIcon());
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    if (operation == TOperation::opRemove && component == FMainForm)
        FMainForm = nullptr;
}

void TApplication::FormCreated(TForm* form) {
    if (!FMainForm)
        FMainForm = form;
    form->AfterConstruction();
}

void TApplication::Run() {
    if (FMainForm)
        FMainForm->Show();
    QApplication::exec();
    // The windows live on until the application object is destroyed, which is when shutting down
    // begins; a loop that is run again (in tests) must still deliver their events.
    FTerminated = true;
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::ShowException(const Exception* exception) {
    const String message = exception ? exception->Message() : String();
    MessageBoxA(FMainForm ? FMainForm->Handle() : nullptr, message.c_str(), FTitle.c_str(), MB_OK | MB_ICONSTOP);
}

// A bare throw rethrows the exception being handled, so this must run inside a catch block. EAbort
// is caught before Exception because it derives from it.
void TApplication::HandleException(TObject*) {
    try {
        throw;
    } catch (const EAbort&) {
    } catch (const Exception& exception) {
        ShowException(&exception);
    } catch (...) {
        const Exception empty("");
        ShowException(&empty);
    }
}

// The queued call runs once control is back in the loop. It deletes the form only if the QPointer
// still holds the form's widget.
void TApplication::Release(TForm* form) {
    // Freed from the loop, once the handler that asked for it has returned.
    QPointer<QWidget> guard(form->Widget());
    QMetaObject::invokeMethod(&Queue(), [form, guard] {
        if (guard)
            delete form;
    }, Qt::QueuedConnection);
}
