#pragma once
// What the window suites that open addresses set up: the addresses the windows open ("mailto",
// "https") are recorded instead of reaching the desktop, and each test starts from a settings
// folder of its own. Moc runs on this header through tests/CMakeLists.txt. Also the suites' ways
// of starting the main window and pressing keys in a window.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "workbench/main_window.h"

class WindowTestSetup : public QObject {
    Q_OBJECT
public:
    // The addresses opened since the test began.
    QList<QUrl> urls;

    // initTestCase: the data folders of test mode, the handlers in place of the desktop.
    void begin_suite() {
        QStandardPaths::setTestModeEnabled(true);
        for (const char* scheme : {"mailto", "https"}) QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // cleanupTestCase.
    void end_suite() {
        for (const char* scheme : {"mailto", "https"}) QDesktopServices::unsetUrlHandler(scheme);
    }
    // init: no address opened yet, an empty settings folder.
    void begin_test() {
        urls.clear();
        settings_ = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_->path());
    }

public slots:
    void open(const QUrl& url) { urls.append(url); }

private:
    std::unique_ptr<QTemporaryDir> settings_;
};

// Shows the main window, waits until its first show has loaded the settings and makes it active.
inline bool start_active(quorvex::MainWindow& w) {
    w.show();
    if (!QTest::qWaitFor([&] { return w.started(); }, 10000)) return false;
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// A key pressed while `window` is the active window: through the window system to its focus.
inline void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(window->window()->windowHandle(), key, modifiers);
}
