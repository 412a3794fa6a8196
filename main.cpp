// Quorvex: runs an Arduino sketch without the board.
#include <QApplication>
#include <csignal>

#include "workbench/main_window.h"
#include "workbench/version.h"

int main(int argc, char** argv) {
    // A write past the user's file-size limit (ulimit -f) fails with its reason ("File too
    // large") instead of ending the program: a save then says so and keeps the edits, and the
    // settings and the error log are left as they were.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(quorvex::sTitle);
    // The main window's close writes the settings and ends the program itself.
    QApplication::setQuitOnLastWindowClosed(false);

    quorvex::MainWindow window;
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) window.startup_sketch = args.at(1);
    window.show();
    return QApplication::exec();
}
