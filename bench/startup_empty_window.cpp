// The floor of a start on this machine: a Qt program that shows one empty
// window and waits.
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("ZQEmptyWindow"));
    window.resize(792, 560);
    window.show();
    return QApplication::exec();
}
