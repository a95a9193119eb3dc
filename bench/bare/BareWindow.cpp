// The yardstick for start-up time and memory: a Qt Widgets program that shows one empty 800 x 600
// window and nothing else. Its window is named after its first argument, "bare" by default.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("bare"));
    window.resize(800, 600);
    window.show();
    return application.exec();
}
