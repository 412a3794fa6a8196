// Focus and scrolling under a window manager, where keys go to the active window: the variables
// grid keeps its place while the user steps from it and folds arrays in it.
#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include "tests/support/sketch_file.h"
#include "tests/workbench/window_test_setup.h"
#include "workbench/code_list.h"
#include "workbench/main_window.h"
#include "workbench/variables_grid.h"

using quorvex::MainWindow;
using quorvex::VariablesGrid;

namespace {

bool start(MainWindow& w) {
    w.show();
    if (!QTest::qWaitFor([&] { return w.started(); }, 10000)) return false;
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// A key pressed while `window` is the active window: through the window system to its focus.
void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(window->window()->windowHandle(), key, modifiers);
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
        QVERIFY(start(w));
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
        QVERIFY(start(w));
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
};

QTEST_MAIN(TestWmFocus)
#include "wm_focus_test.moc"
