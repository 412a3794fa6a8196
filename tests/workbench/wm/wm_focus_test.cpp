// Focus and scrolling under a window manager, where keys go to the active window: the variables
// grid keeps its place while the user steps from it.
#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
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
};

QTEST_MAIN(TestWmFocus)
#include "wm_focus_test.moc"
