#pragma once
// Paints a window at most once per picture its screen shows. The animation moves its bodies every
// 10 ms, while most screens show a new picture every 16.7 ms: a painting in between would never be
// seen, so changes made sooner wait until a frame of the screen has passed and are painted together
// with the first change after it. Nothing is lost: the last change is always painted, at most two
// frames later, and a window changed after a pause is painted at once.
//
// Controls that must work out what to repaint (a picture compares itself with what the screen shows)
// ask the pacer for a painting and do that work just before it, once per painting however often they
// changed since the last.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

class FramePacer : public QObject {
public:
    // The pacer belongs to the window and lives as long as it.
    explicit FramePacer(QWidget* window);

    // The pacer of the window the widget lies on, or null if that window has none.
    static FramePacer* Of(const QWidget* widget);

    // Asked with each request to paint the window. True when the window was painted less than a frame
    // ago: the request is then put off, to be painted with the next request after the frame, or by
    // the pacer a frame after that. False when the window is to be painted now; the pending
    // preparations have then been run.
    bool Hold();

    // Asks for a painting of the window, with `prepare` run just before it. A requester already waiting
    // is not added again; one destroyed meanwhile is passed over.
    void RequestPainting(QObject* requester, std::function<void()> prepare);

private:
    qint64 FrameNanoseconds() const;
    void RunPreparations();

    QWidget* FWindow;
    QElapsedTimer FLastPainting;
    QTimer FDue;
    bool FRequested = false;
    struct Preparation {
        QPointer<QObject> requester;
        std::function<void()> prepare;
    };
    std::vector<Preparation> FPreparations;
};
