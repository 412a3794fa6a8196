// Window geometry under a window manager, where windows have real frames: the main window across
// restarts and at its first start, and the first show of each small window.
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

#include "workbench/code_list.h"
#include "workbench/delay_window.h"
#include "workbench/error_dialog.h"
#include "workbench/main_window.h"
#include "workbench/settings_store.h"
#include "workbench/window_layout.h"

using quorvex::centre_on;
using quorvex::MainWindow;

namespace {

// Each call opens the settings file at the folder set in init. Tests drop it at the end of a
// scope, so QSettings writes its values before a window reads them.
std::unique_ptr<QSettings> stored() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Quorvex",
                                       quorvex::SettingsFile::application_name());
}

// The window's frame as the window manager reports it (QWidget keeps an older answer until the
// window moves).
QRect frame_of(const QWidget& w) {
    // A widget has no QWindow until it is shown; the widget's own, older frame is the fallback.
    const QWindow* window = w.windowHandle();
    return window != nullptr ? window->frameGeometry() : w.frameGeometry();
}

// The window manager has framed the window.
bool framed(const QWidget& w) { return w.isVisible() && frame_of(w) != w.geometry(); }

// Shows the main window, waits for its start and its frame.
void start(MainWindow& w) {
    w.show();
    QVERIFY(QTest::qWaitFor([&] { return w.started(); }, 10000));
    // Geometry is the client area; the frame differs from it only once a window manager has framed
    // the window.
    QVERIFY2(QTest::qWaitFor([&] { return framed(w); }, 5000), "no window manager frames the windows");
    QTest::qWait(200); // anything still to place itself does so now
}

// `window`'s frame once it has settled where `expected` says, or where it stayed.
QRect settled(const QWidget& window, const std::function<QRect()>& expected) {
    (void)QTest::qWaitFor([&] { return framed(window) && frame_of(window) == expected(); }, 3000);
    // The frame is returned even when the wait timed out, so the caller's comparison shows where
    // the window really is.
    return frame_of(window);
}

// The frame `window` should have when centred on `main` at its own current frame size, computed
// axis by axis with centre_on.
QRect centred(const QRect& main, const QWidget& window) {
    const QSize own = frame_of(window).size();
    return {centre_on(main.x(), main.width(), own.width()), centre_on(main.y(), main.height(), own.height()),
            own.width(), own.height()};
}

} // namespace

class TestWmGeometry : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> settings_;

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        // Only under xcb do windows get frames from a window manager, which these tests measure.
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    }
    void init() {
        // Replacing the pointer removes the previous test's folder, so each test starts with no
        // stored settings.
        settings_ = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_->path());
    }

    // Left and Top are compared with the frame's corner, Width and Height with the client size.
    // Five restarts show that closing writes the same values back, with no drift by the frame's
    // size.
    void restarts_keep_the_stored_frame() {
        {
            const auto file = stored();
            file->setValue("Left", 304);
            file->setValue("Top", 167);
            file->setValue("Width", 990);
            file->setValue("Height", 630);
        }
        for (int restart = 0; restart < 5; ++restart) {
            {
                MainWindow w;
                start(w);
                QCOMPARE(frame_of(w).topLeft(), QPoint(304, 167));
                QCOMPARE(w.size(), QSize(990, 630));
                // The window is closed and destroyed at the end of the scope before the file is
                // read again.
                w.close();
            }
            const auto file = stored();
            QCOMPARE(file->value("Left").toInt(), 304);
            QCOMPARE(file->value("Top").toInt(), 167);
            QCOMPARE(file->value("Width").toInt(), 990);
            QCOMPARE(file->value("Height").toInt(), 630);
        }
    }

    void restarts_closed_maximised_keep_the_stored_frame() {
        {
            const auto file = stored();
            file->setValue("Left", 304);
            file->setValue("Top", 167);
            file->setValue("Width", 990);
            file->setValue("Height", 630);
        }
        // Maximised means the frame fills the screen's available area, not just that the flag is
        // set.
        const auto maximised = [](MainWindow& w) {
            return QTest::qWaitFor(
                [&] { return w.isMaximized() && frame_of(w).size() == w.screen()->availableGeometry().size(); }, 5000);
        };
        for (int restart = 0; restart < 5; ++restart) {
            {
                MainWindow w;
                start(w);
                // Only the first run maximises by hand; later runs must open maximised from the
                // stored flag.
                if (restart == 0) w.showMaximized();
                QVERIFY2(maximised(w), "the window did not open maximised as it was closed");
                QTest::qWait(100);
                w.close();
            }
            const auto file = stored();
            QCOMPARE(file->value("Left").toInt(), 304);
            QCOMPARE(file->value("Top").toInt(), 167);
            QCOMPARE(file->value("Width").toInt(), 990);
            QCOMPARE(file->value("Height").toInt(), 630);
            // While maximised, the stored normal frame is kept unchanged beside the flag.
            QCOMPARE(file->value("Maximised").toInt(), 1);
        }
        // Back to the normal size, the window is where it was stored; so it opens next time.
        {
            MainWindow w;
            start(w);
            QVERIFY(maximised(w));
            w.showNormal();
            // QTRY because the window manager moves the window back some time after showNormal.
            QTRY_COMPARE(frame_of(w).topLeft(), QPoint(304, 167));
            QCOMPARE(w.size(), QSize(990, 630));
            w.close();
        }
        MainWindow w;
        start(w);
        QVERIFY(!w.isMaximized());
        QCOMPARE(frame_of(w).topLeft(), QPoint(304, 167));
        QCOMPARE(w.size(), QSize(990, 630));
    }

    void unreadable_sizes_give_the_first_start_layout() {
        QSize first;
        {
            MainWindow w;
            start(w);
            // A start with no settings file gives the reference first-start layout and frame size.
            QTRY_COMPARE(w.grid()->width(), 266);
            first = frame_of(w).size();
        }
        QByteArray noise(4096, '\0');
        // The fixed seed makes the noise the same on every run; fillRange fills 4096 / 4 = 1024
        // words.
        QRandomGenerator random(31);
        random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        const QString path = stored()->fileName();
        // The settings folder may not exist yet, because no QSettings has written to it in this
        // test.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // Random bytes, sizes that are not numbers, and a position without a size must each give
        // the first-start layout.
        for (const QByteArray& text :
             {noise, QByteArray("[General]\nWidth=wide\nHeight=-\n"), QByteArray("[General]\nLeft=40\nTop=30\n")}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
            file.close();
            MainWindow w;
            start(w);
            QTRY_COMPARE(w.grid()->width(), 266);
            QCOMPARE(w.code_list()->width(), 300);
            QCOMPARE(frame_of(w).size(), first);
        }
    }

    void simulation_window_keeps_its_place_shown_or_hidden() {
        {
            const auto file = stored();
            // The simulation window's frame is stored under its own A-prefixed keys.
            file->setValue("ALeft", 600);
            file->setValue("ATop", 200);
            file->setValue("AWidth", 458);
            file->setValue("AHeight", 341);
        }
        // The window is shown at close, then hidden before close, then shown again, so both ways
        // of closing must keep the stored place.
        for (const bool hide_before_close : {false, true, false}) {
            {
                MainWindow w;
                start(w);
                w.BSimulationClick(); // F5
                QVERIFY(QTest::qWaitFor([&] { return framed(*w.Simulation); }, 5000));
                QTest::qWait(100);
                QCOMPARE(frame_of(*w.Simulation).topLeft(), QPoint(600, 200));
                QCOMPARE(w.Simulation->size(), QSize(458, 341));
                if (hide_before_close) {
                    // A second click hides the window again.
                    w.BSimulationClick();
                    QTest::qWait(100);
                }
                w.close();
            }
            const auto file = stored();
            QCOMPARE(file->value("ALeft").toInt(), 600);
            QCOMPARE(file->value("ATop").toInt(), 200);
            QCOMPARE(file->value("AWidth").toInt(), 458);
            QCOMPARE(file->value("AHeight").toInt(), 341);
        }
    }

    void first_start_is_630_high_frame_included() {
        MainWindow w;
        start(w);
        const QRect desk = w.screen()->availableGeometry();
        // The height of 630 includes the frame, and the window sits at the available area's
        // top-left corner.
        QTRY_COMPARE(frame_of(w).height(), 630);
        QCOMPARE(frame_of(w).topLeft(), desk.topLeft());
    }

    void small_windows_land_exactly_at_their_first_show() {
        MainWindow w;
        start(w);
        const QRect main = frame_of(w);

        QRect about;
        QRect about_expected;
        // The check is queued because AboutClick returns only once the window closes; the lambda
        // runs meanwhile, then closes the window.
        QTimer::singleShot(0, &w, [&] {
            about = settled(*w.About1, [&] { return centred(main, *w.About1); });
            // The expected frame is computed after settling, since the window's own frame size can
            // change while the manager frames it.
            about_expected = centred(main, *w.About1);
            w.About1->close();
        });
        w.AboutClick();
        QCOMPARE(about, about_expected);

        // The delay window is shown without waiting on it, so it is measured directly and then
        // closed with its own button.
        w.host().delay_window()->start(5000);
        const QRect delay = settled(*w.Fm_Delay, [&] { return centred(main, *w.Fm_Delay); });
        QCOMPARE(delay, centred(main, *w.Fm_Delay));
        w.host().delay_window()->DelayCloseClick();

        w.EEPROM1Click();
        // The EEPROM window is centred across the main window and takes its top edge and height.
        const auto eeprom_expected = [&] {
            const int own = frame_of(*w.EEPROM_Form).width();
            return QRect(centre_on(main.x(), main.width(), own), main.y(), own, main.height());
        };
        const QRect eeprom = settled(*w.EEPROM_Form, eeprom_expected);
        QCOMPARE(eeprom, eeprom_expected());
        w.EEPROM_Form->close();

        QRect change;
        QTimer::singleShot(0, &w, [&] {
            // The line window lands at the main frame's corner moved by 20 across and 100 down, at
            // its own size.
            change = settled(*w.ChangeLine,
                             [&] { return QRect(main.topLeft() + QPoint(20, 100), frame_of(*w.ChangeLine).size()); });
            // done(2) ends the exec below, which returns only once the window is closed.
            w.ChangeLine->done(2);
        });
        w.ChangeLine->exec();
        QCOMPARE(change.topLeft(), main.topLeft() + QPoint(20, 100));
    }

    void error_window_lands_centred_at_its_first_show() {
        MainWindow w;
        start(w);
        // A second show must land centred as well.
        for (int show = 0; show < 2; ++show) {
            QRect error;
            QRect expected;
            QTimer::singleShot(0, &w, [&] {
                quorvex::ErrorDialog* d = w.host().open_dialog();
                const auto centre = [&] { return centred(frame_of(w), *d); };
                error = settled(*d, centre);
                expected = centre();
                d->reject();
            });
            // Evaluating an unknown expression opens the error window; the queued check measures
            // it and rejects it so the call returns.
            w.core().evaluate_expression("foo;");
            // A null rectangle means the queued check never found the window.
            QVERIFY(!error.isNull());
            QCOMPARE(error, expected);
        }
    }

    void error_window_lands_centred_at_start_up() {
        MainWindow w;
        // A sketch that does not exist makes the start open the error window.
        w.startup_sketch = QStringLiteral("/no/such/sketch.ino");
        QRect error;
        QRect expected;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &w, [&] {
            quorvex::ErrorDialog* d = w.host().open_dialog();
            // The error window is handled only once, and only when it is open.
            if (d == nullptr || !error.isNull()) return;
            const auto centre = [&] { return centred(frame_of(w), *d); };
            error = settled(*d, centre);
            expected = centre();
            d->reject();
        });
        // The poll starts before show because the error window opens during the start.
        poll.start(20);
        w.show();
        QVERIFY(QTest::qWaitFor([&] { return w.started(); }, 10000));
        QVERIFY2(!error.isNull(), "no error window at start-up");
        QCOMPARE(error, expected);
    }
};

QTEST_MAIN(TestWmGeometry)
#include "wm_geometry_test.moc"
