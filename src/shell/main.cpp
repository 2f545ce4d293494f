// The program's entry point: starts the application and shows its main window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pennantry");
    QMainWindow window;
    window.setWindowTitle("Pennantry");
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
