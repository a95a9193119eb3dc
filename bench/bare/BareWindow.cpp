// The yardstick for start-up time, memory and CPU share: a Qt Widgets program that shows one empty
// 800 x 600 window and nothing else. Its window is named after its first argument, "bare" by default.
// With --circle a 15 x 15 marker circles in the window, moved every 10 ms as the program moves its
// bodies: the least any animation of this kind costs on the machine at hand.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstring>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    bool circle = false;
    QString name = QStringLiteral("bare");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--circle") == 0)
            circle = true;
        else
            name = QString::fromLocal8Bit(argv[i]);
    }
    window.setWindowTitle(name);
    window.resize(800, 600);
    QWidget marker(&window);
    marker.setGeometry(0, 0, 15, 15);
    marker.setAutoFillBackground(true);
    marker.setPalette(QPalette(Qt::blue));
    marker.setVisible(circle);
    QTimer timer;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const double angle = 3.14 * double(clock.elapsed()) / 1000.0;
        marker.move(400 + static_cast<int>(200 * std::cos(angle)) - 7, 300 - static_cast<int>(200 * std::sin(angle)) - 7);
    });
    if (circle)
        timer.start(10);
    window.show();
    return application.exec();
}
