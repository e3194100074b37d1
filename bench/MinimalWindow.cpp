// The yardsticks for quorbit's start-up: the least a Qt Widgets program does
// to show a window of the main window's size, built the same way. With the
// argument "text" the window also shows one line of text, so that Qt sets up
// its font database (fontconfig) before the window appears, as every window
// with text must.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.setFixedSize(391, 268);
    if (argc > 1 && qstrcmp(argv[1], "text") == 0) {
        auto* label = new QLabel(QStringLiteral("Minimal"), &window);
        label->move(8, 8);
    }
    window.show();
    return QApplication::exec();
}
