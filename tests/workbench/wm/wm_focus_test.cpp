// Focus and scrolling under a window manager, where keys go to the active window and a closed
// modal window hands the activation on: the variables grid keeps its place while the user steps
// from it and folds arrays in it, and each modal window gives the activation back to the window
// it was opened from.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <functional>

#include "tests/support/sketch_file.h"
#include "tests/workbench/window_test_setup.h"
#include "workbench/code_list.h"
#include "workbench/delay_window.h"
#include "workbench/eeprom_window.h"
#include "workbench/error_dialog.h"
#include "workbench/main_window.h"
#include "workbench/variables_grid.h"

using quorvex::MainWindow;
using quorvex::VariablesGrid;

namespace {

// `window` shown and active, as a click on it makes it.
bool activate(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 5000);
}

// Runs `trigger`; once a modal window shows, runs `inside` on it, which should close it.
// False when none showed or it stayed open (it is then rejected so that `trigger` returns).
bool while_modal(const std::function<void(QWidget*)>& inside, const std::function<void()>& trigger) {
    QObject scope;
    QTimer poll;
    QElapsedTimer seen;
    QElapsedTimer since;
    bool closed = true;
    QObject::connect(&poll, &QTimer::timeout, &scope, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (m == nullptr || !m->isVisible()) return;
        if (!seen.isValid()) seen.start();
        // Keys pressed here do not reach the window manager, which may then keep the focus from
        // the new window for a while; the user would click it. Its keys reach it all the same.
        if (QApplication::activeWindow() != m && seen.elapsed() < 1000) {
            m->activateWindow();
            return;
        }
        if (!since.isValid()) {
            since.start();
            inside(m);
        } else if (since.elapsed() > 2000) {
            closed = false;
            if (auto* dialog = qobject_cast<QDialog*>(m)) dialog->reject();
        }
    });
    poll.start(20);
    trigger();
    return closed && since.isValid();
}

// The window that is active once the window manager has settled after a modal window closed.
QWidget* settled_active(QWidget* expected) {
    (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == expected; }, 1500);
    QTest::qWait(200); // a later activation by the manager would show now
    return QApplication::activeWindow();
}

// Sixty int variables, an array of eight longs and twelve longs more, then lines to step over.
QByteArray many_variables_sketch() {
    QByteArray text;
    for (int i = 0; i < 60; ++i) text += "int v" + QByteArray::number(i) + " = " + QByteArray::number(i) + ";\n";
    text += "long many[8];\n";
    for (int i = 0; i < 12; ++i) text += "long w" + QByteArray::number(i) + " = 0;\n";
    text += "void setup() {\n";
    for (int i = 0; i < 20; ++i) text += "  v59 = v59 + 1;\n";
    text += "}\nvoid loop() {\n}\n";
    return text;
}

struct GridPlace {
    int down = 0;
    int across = 0;
    QModelIndex current;
    bool operator==(const GridPlace&) const = default;
};

GridPlace place_of(const VariablesGrid& grid) {
    return {grid.verticalScrollBar()->value(), grid.horizontalScrollBar()->value(), grid.currentIndex()};
}

QByteArray describe(const GridPlace& p) {
    return QByteArray("down ") + QByteArray::number(p.down) + " across " + QByteArray::number(p.across) + " cell " +
           QByteArray::number(p.current.row()) + "," + QByteArray::number(p.current.column());
}

// Whether the screen shows the grid as it draws itself now: the fixed column and, beside it, the
// other columns, each compared with a fresh drawing. A part left from before a scroll shows here.
bool shown_as_drawn(VariablesGrid& grid) {
    const auto same = [&](QWidget* view, int left) {
        const QRect part(left, 0, view->width() - left, view->height());
        const QImage fresh = view->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint at = view->mapTo(view->window(), part.topLeft());
        const QImage shown = view->screen()
                                 ->grabWindow(view->window()->winId(), at.x(), at.y(), part.width(), part.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        return fresh == shown;
    };
    // Until the drawing has reached the screen; what was left from before a scroll stays.
    return QTest::qWaitFor(
        [&] { return same(grid.fixed_column()->viewport(), 0) && same(grid.viewport(), grid.fixed_column()->width()); },
        1500);
}

// Where the fixed column's rows stand against the grid's: the first row whose top differs, or -1.
int first_row_out_of_line(const VariablesGrid& grid) {
    const QTableView* fixed = grid.fixed_column();
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        if (grid.isRowHidden(row) != fixed->isRowHidden(row)) return row;
        if (grid.isRowHidden(row)) continue;
        const int y = grid.rowViewportPosition(row);
        if (y + grid.rowHeight(row) < 0 || y > grid.viewport()->height()) continue;
        if (fixed->rowViewportPosition(row) != y) return row;
    }
    return -1;
}

} // namespace

class TestWmFocus : public QObject {
    Q_OBJECT
    WindowTestSetup setup_;

private slots:
    void initTestCase() {
        setup_.begin_suite();
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    }
    void cleanupTestCase() { setup_.end_suite(); }
    void init() { setup_.begin_test(); }

    void stepping_from_the_grid_keeps_its_place() {
        QTemporaryDir dir;
        MainWindow w;
        QVERIFY(start_active(w));
        QVERIFY(w.load_sketch(write_test_file(dir, "many.ino", many_variables_sketch())));
        auto& grid = *qobject_cast<VariablesGrid*>(w.grid());
        QVERIFY(grid.verticalScrollBar()->maximum() > 20);
        QVERIFY(grid.horizontalScrollBar()->maximum() > 0);
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 2);
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        QTest::qWait(50);

        // A variable shown half way down, clicked in its name: the grid has the focus.
        const int row = grid.rowAt(grid.viewport()->height() / 2);
        QVERIFY(row > 10);
        const QModelIndex name = grid.model()->index(row, 2);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(name).center());
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == &grid; }, 2000));
        QCOMPARE(grid.currentIndex(), name);
        const GridPlace before = place_of(grid);
        for (const Qt::Key key : {Qt::Key_F7, Qt::Key_F8, Qt::Key_Return, Qt::Key_F7}) {
            const int32_t line = w.core().Line;
            press(&grid, key);
            QVERIFY(w.core().Line != line);
            QTest::qWait(20);
            QVERIFY2(place_of(grid) == before, describe(place_of(grid)) + " after " + describe(before));
        }
        QCOMPARE(QApplication::focusWidget(), &grid);

        // The same with the focus in the code list, the grid's cell chosen before.
        w.code_list()->setFocus(Qt::MouseFocusReason);
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.code_list(); }, 2000));
        press(w.code_list(), Qt::Key_F7);
        QTest::qWait(20);
        QVERIFY2(place_of(grid) == before, describe(place_of(grid)) + " after " + describe(before));
    }

    void folding_keeps_the_first_column_in_line() {
        QTemporaryDir dir;
        MainWindow w;
        QVERIFY(start_active(w));
        QVERIFY(w.load_sketch(write_test_file(dir, "many.ino", many_variables_sketch())));
        auto& grid = *qobject_cast<VariablesGrid*>(w.grid());
        const auto row_of = [&](const std::string& name) {
            for (int r = 0; r < grid.model()->rowCount(); ++r)
                if (grid.model()->rows()[static_cast<size_t>(r)].name == name) return r;
            return -1;
        };
        // Scrolled down to the bottom, where the last row ends on the grid's lower edge.
        QTest::qWait(100);
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        QTest::qWait(50);
        QCOMPARE(first_row_out_of_line(grid), -1);
        QVERIFY(shown_as_drawn(grid));
        const QModelIndex mark = grid.model()->index(row_of("many[0]"), 1);
        QVERIFY(grid.rowViewportPosition(mark.row()) >= 0);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(mark).center());
        QCOMPARE(mark.data().toString(), QString("+"));
        QVERIFY(grid.isRowHidden(row_of("many[1]")));
        QCOMPARE(first_row_out_of_line(grid), -1);
        QVERIFY(shown_as_drawn(grid));
        // Unfolded again, still scrolled to the bottom.
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        QTest::qWait(50);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(mark).center());
        QCOMPARE(mark.data().toString(), QString(""));
        QVERIFY(!grid.isRowHidden(row_of("many[1]")));
        QCOMPARE(first_row_out_of_line(grid), -1);
        QVERIFY(shown_as_drawn(grid));

        // A wheel over the fixed column scrolls both views together.
        QWidget* column = grid.fixed_column()->viewport();
        const int down = grid.verticalScrollBar()->value();
        const QPoint at(5, 40);
        QWheelEvent wheel(at, column->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(column, &wheel);
        QVERIFY(grid.verticalScrollBar()->value() < down);
        QCOMPARE(first_row_out_of_line(grid), -1);
        QVERIFY(shown_as_drawn(grid));
    }

    void a_closed_modal_window_gives_the_activation_back() {
        QTemporaryDir dir;
        MainWindow w;
        QVERIFY(start_active(w));
        QVERIFY(w.load_sketch(write_test_file(
            dir, "s.ino", "int a = 0;\nvoid setup() {\n}\nvoid loop() {\n  delay(3000);\n  a = a + 1;\n}\n")));
        w.core().pinio.options.SimulateDelay.Checked = true;
        QWidget* sim = w.Simulation;
        QVERIFY(activate(sim));

        // A step from the simulation window into the delay's countdown, closed by Enter.
        QVERIFY(while_modal(
            [&](QWidget* modal) {
                QCOMPARE(modal, static_cast<QWidget*>(w.Fm_Delay));
                press(modal, Qt::Key_Return);
            },
            [&] {
                // Until the delay has run (its 3 s are on the clock): the countdown may have
                // come and gone inside a key press, which lets events through.
                for (int i = 0; i < 10 && w.core().us < 3000000; ++i) press(sim, Qt::Key_F7);
                QVERIFY(QTest::qWaitFor([&] { return !w.host().delay_pending(); }, 2500));
            }));
        QCOMPARE(settled_active(sim), sim);

        // Run from the simulation window, stopped by F9 in the countdown.
        QVERIFY(while_modal([&](QWidget* modal) { press(modal, Qt::Key_F9); },
                            [&] {
                                press(sim, Qt::Key_F9);
                                QVERIFY(QTest::qWaitFor([&] { return !w.core().AutoStep.Checked; }, 10000));
                            }));
        QCOMPARE(settled_active(sim), sim);

        // The Load dialog opened by F4 from the simulation window, cancelled.
        QVERIFY(while_modal(
            [&](QWidget* modal) {
                QVERIFY(qobject_cast<QFileDialog*>(modal) != nullptr);
                press(modal, Qt::Key_Escape);
            },
            [&] { press(sim, Qt::Key_F4); }));
        QCOMPARE(settled_active(sim), sim);

        // An error window raised by a step from the EEPROM window.
        QVERIFY(w.load_sketch(write_test_file(dir, "e.ino", "void setup() {\n  blink(3);\n}\nvoid loop() {\n}\n")));
        w.EEPROM1Click();
        QWidget* eeprom = w.EEPROM_Form;
        QVERIFY(activate(eeprom));
        QString message;
        QVERIFY(while_modal(
            [&](QWidget* modal) {
                QCOMPARE(modal, static_cast<QWidget*>(w.host().open_dialog()));
                message = w.host().open_dialog()->Label1->text();
                w.host().open_dialog()->Button1->click();
            },
            [&] { press(eeprom, Qt::Key_F7); }));
        QCOMPARE(message, QString("Unknown command: blink(3)"));
        QCOMPARE(settled_active(eeprom), eeprom);
    }
};

QTEST_MAIN(TestWmFocus)
#include "wm_focus_test.moc"
