// Keys as a user presses them: real key events through the application to shown windows (the
// window system's path: window, then the control with the focus), for help, the error, about
// and delay windows, Back and the line-change dialog.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "tests/support/sketch_file.h"
#include "tests/workbench/window_test_setup.h"
#include "workbench/about_dialog.h"
#include "workbench/code_list.h"
#include "workbench/delay_window.h"
#include "workbench/error_dialog.h"
#include "workbench/help.h"
#include "workbench/key_filter.h"
#include "workbench/main_window.h"
#include "workbench/simulation_window.h"
#include "workbench/version.h"

using quorvex::MainWindow;

namespace {

// Gives `control` the focus the way a click does, in its shown window.
bool focus(QWidget* control) {
    // The window is activated first because QApplication::focusWidget() only reports a widget in
    // the active window, so a setFocus on a control in an inactive window would never satisfy the
    // wait below.
    QWidget* window = control->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return false;
    control->setFocus(Qt::MouseFocusReason);
    // qWaitFor processes events for up to 2000 ms; a false result lets callers put this in QVERIFY
    // or return early rather than send keys to the wrong control.
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == control; }, 2000);
}

// Runs `trigger`; once the modal window `modal()` shows, runs `inside`, which should close it.
// False when it did not: the window is then rejected so that `trigger` can return.
bool while_modal(const std::function<QWidget*()>& modal, const std::function<void()>& inside,
                 const std::function<void()>& trigger) {
    // The lambda's connection is tied to scope, which dies on return, so no later timeout can run
    // the lambda against the locals it captures by reference.
    QObject scope;
    QTimer poll;
    QElapsedTimer since;
    bool closed = true;
    // Ticks can only be handled while trigger() processes events, as a modal window's event loop
    // does; each tick does nothing until the window is shown and is the active modal widget.
    QObject::connect(&poll, &QTimer::timeout, &scope, [&] {
        QWidget* m = modal();
        // Being visible is not enough: inside() must act only once this window is the one taking
        // input, or its key presses would land elsewhere.
        if (m == nullptr || !m->isVisible() || QApplication::activeModalWidget() != m) return;
        // since also marks whether inside() has run: it stays invalid until the first qualifying
        // tick, so inside() runs exactly once.
        if (!since.isValid()) {
            since.start();
            inside();
        } else if (since.elapsed() > 1000) {
            closed = false;
            // Only a QDialog can be rejected here; rejecting it ends its loop so trigger() can
            // return and the test can report the failure.
            if (auto* dialog = qobject_cast<QDialog*>(m)) dialog->reject();
        }
    });
    // Polls every 20 ms.
    poll.start(20);
    trigger();
    // True only when inside() ran and no timeout followed; if the modal never showed at all, since
    // stays invalid and the result is false.
    return closed && since.isValid();
}

} // namespace

// Each private slot is a Qt Test case; setup_ is started once for the suite and again before each
// test through the hooks below.
class TestKeys : public QObject {
    Q_OBJECT
    WindowTestSetup setup_;

private slots:
    void initTestCase() { setup_.begin_suite(); }
    void cleanupTestCase() { setup_.end_suite(); }
    void init() { setup_.begin_test(); }

    void f1_opens_the_page_of_the_focused_control() {
        MainWindow w;
        QVERIFY(start_active(w));
        QVERIFY(w.load_sketch(":/examples/blink_counter.ino"));
        // -1 when the focus never arrived, so the QCOMPARE fails with a visible value instead of
        // checking a press sent to the wrong control.
        const auto help_for = [&](QWidget* control) {
            if (!focus(control)) return -1;
            press(control, Qt::Key_F1);
            return w.help().last_context();
        };
        QCOMPARE(help_for(w.code_list()), 28);
        QCOMPARE(help_for(w.grid()), 29);
        QCOMPARE(help_for(w.AutoStep_Time()), 18);
        QCOMPARE(help_for(w.EPulseIn()), 1);
        // A document title shows that a page was actually loaded into the browser, not just a
        // context number recorded.
        QCOMPARE(w.help().browser()->documentTitle(), QString("Quorvex"));

        auto* sim = qobject_cast<quorvex::SimulationWindow*>(w.Simulation.data());
        // The simulation window must be shown and active so that the key goes to it and not to the
        // main window.
        sim->show();
        QVERIFY(QTest::qWaitForWindowExposed(sim));
        sim->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sim));
        // A click on the first scroll bar puts the focus inside the simulation window before F1 is
        // pressed.
        QTest::mouseClick(sim->ScrollBar[0], Qt::LeftButton, {}, QPoint(5, 40));
        press(sim, Qt::Key_F1);
        QCOMPARE(w.help().last_context(), 21);
        // Hidden again so it cannot take the keys of the checks that follow.
        sim->hide();

        // An open menu has the keys: its page, not the focused control's.
        QMenu* options = nullptr;
        // The menu is found by its visible text; if none matches, options stays null and the
        // QVERIFY below fails.
        for (QAction* a : w.menuBar()->actions())
            if (a->text() == "Options") options = a->menu();
        QVERIFY(options != nullptr);
        QVERIFY(focus(w.code_list()));
        // The popup's position is in global coordinates, so a point in the main window is mapped
        // first.
        options->popup(w.mapToGlobal(QPoint(40, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(options));
        // The key goes to the menu's own window handle, as a user's press would while the menu is
        // open, even though the code list has the focus.
        QTest::keyClick(options->windowHandle(), Qt::Key_F1);
        // last_context is recorded at the press, so closing the menu before the compare does not
        // change it.
        options->close();
        QCOMPARE(w.help().last_context(), 12);

        // Esc, Ctrl+W and Ctrl+F4 close the help window.
        QTextBrowser* browser = w.help().browser();
        QVERIFY(browser->isVisible());
        QVERIFY(focus(browser));
        press(browser, Qt::Key_Escape);
        QVERIFY(browser->isHidden());
        // Help is reopened before each shortcut so that every key is tried on a shown window.
        w.ShowHelp1Click();
        QVERIFY(focus(browser));
        press(browser, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(browser->isHidden());
        // Ctrl+F4 too, whatever key scheme the platform follows.
        w.ShowHelp1Click();
        QVERIFY(focus(browser));
        press(browser, Qt::Key_F4, Qt::ControlModifier);
        QVERIFY(browser->isHidden());
        // Also while nothing in it has the focus, as when it has just come up.
        w.ShowHelp1Click();
        // Only the window is activated, without focus(), so no control inside it holds the focus
        // when Escape arrives.
        browser->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(browser));
        press(browser, Qt::Key_Escape);
        QVERIFY(browser->isHidden());
    }

    void the_first_help_page_links_every_page() {
        const QStringList pages = QDir(":/help").entryList({"ctx*.html"});
        // The lower bound keeps the checks from passing vacuously if the glob matched nothing.
        QVERIFY(pages.size() >= 14);
        QFile first(":/help/ctx1.html");
        QVERIFY(first.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(first.readAll());
        for (const QString& page : pages)
            if (page != "ctx1.html") QVERIFY2(text.contains("href=\"qrc:/help/" + page + "\""), qPrintable(page));
        // Every other page leads back to it.
        for (const QString& page : pages) {
            if (page == "ctx1.html") continue;
            QFile f(":/help/" + page);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(f.readAll().contains("href=\"qrc:/help/ctx1.html\""), qPrintable(page));
        }
    }

    void the_file_menus_page_says_where_the_error_log_is() {
        // The log goes where the first start put the example: the program's data folder.
        QTemporaryDir dir;
        MainWindow w;
        QVERIFY(start_active(w));
        // The unknown command in setup() makes the first step raise the error window.
        QVERIFY(w.load_sketch(write_test_file(dir, "s.ino", "void setup() {\n  nothing(1);\n}\nvoid loop() {\n}\n")));
        w.action("LogErrors1Click")->trigger();
        QVERIFY(w.core().LogErrors1.Checked);
        // The step raises the error dialog; clicking its Button1 closes it so Step1Click can
        // return.
        QVERIFY(while_modal([&]() -> QWidget* { return w.host().open_dialog(); },
                            [&] { w.host().open_dialog()->Button1->click(); }, [&] { w.Step1Click(); }));
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        // The current folder is the data location, not the temporary folder holding the sketch,
        // and the log lands there only.
        QCOMPARE(QString::fromStdString(w.core().CurrentDir.string()), data);
        QVERIFY(!QDir(data).entryList({"Errorlog *.txt"}).isEmpty());
        QVERIFY(QDir(dir.path()).entryList({"Errorlog *.txt"}).isEmpty());

        // The same folder as the program itself finds it.
        const QString test_name = QCoreApplication::applicationName();
        // The application name and QStandardPaths test mode are switched to the real program's
        // values just long enough to read its data folder, then restored in reverse order so later
        // tests keep the test location.
        QCoreApplication::setApplicationName(quorvex::sTitle);
        QStandardPaths::setTestModeEnabled(false);
        const QString real = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(test_name);
        QString shown = real;
        // A home prefix is written as "~", as the page shows it: /home/u/.local/share/X becomes
        // ~/.local/share/X.
        if (shown.startsWith(QDir::homePath() + "/")) shown.replace(0, QDir::homePath().size(), "~");
        QFile page(":/help/ctx9.html");
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(page.readAll());
        QVERIFY(!text.contains("sketch's folder"));
        // With XDG_DATA_HOME set, the real folder follows that variable and need not match the
        // page's text, so the path is checked only when it is unset.
        if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME")) QVERIFY2(text.contains(shown), qPrintable(shown));
        // The page names the file pattern with a literal date placeholder.
        QVERIFY(text.contains("Errorlog YYYY-MM-DD.txt"));
    }

    void enter_in_the_error_window_closes_it_and_sends_nothing() {
        QTemporaryDir dir;
        MainWindow w;
        QVERIFY(start_active(w));
        QVERIFY(w.load_sketch(write_test_file(dir, "s.ino",
                                              "int a = 0;\nvoid setup() {\n  blink(3);\n  a = 1;\n  blink(4);\n}\n"
                                              "void loop() {\n}\n")));
        quorvex::ErrorDialog* dialog = w.host().error_window();
        QString message;
        // The label is read before Return, while the dialog still shows this message.
        const auto enter = [&] {
            message = dialog->Label1->text();
            press(dialog, Qt::Key_Return);
        };
        const auto modal = [&]() -> QWidget* { return w.host().open_dialog(); };
        // Enter steps over in the code list: the error window opens under the user's next Enter.
        QVERIFY(focus(w.code_list()));
        // Return in the code list steps over; the error window comes up during that press and is
        // closed by the next Return.
        QVERIFY(while_modal(modal, enter, [&] { press(w.code_list(), Qt::Key_Return); }));
        QCOMPARE(message, QString("Unknown command: blink(3)"));
        QVERIFY(!dialog->Send->isHidden());
        // A message starting with "Sketch Error - " hides the Send button.
        QVERIFY(while_modal(modal, enter, [&] { w.core().ShowMessage1("Sketch Error - a sketch error"); }));
        QVERIFY(dialog->Send->isHidden());
        // After a sketch error the button shows again, and still only "Close" takes Enter.
        w.StepOverClick();
        QVERIFY(while_modal(modal, enter, [&] { w.StepOverClick(); }));
        QCOMPARE(message, QString("Unknown command: blink(4)"));
        QVERIFY(!dialog->Send->isHidden());
        QVERIFY(dialog->Button1->isDefault());
        QVERIFY(!dialog->Send->isDefault());
        // setup_.urls staying at zero is what shows that no Enter so far has sent anything.
        QCOMPARE(setup_.urls.size(), 0);
        // Tab to "Email" and Enter: still "Close".
        QVERIFY(while_modal(
            modal,
            [&] {
                // TabFocusReason gives Send the focus the way Tab would; Return must still go to
                // the default Close button.
                dialog->Send->setFocus(Qt::TabFocusReason);
                press(dialog, Qt::Key_Return);
            },
            [&] { w.core().ShowMessage1("Unknown command: x"); }));
        QCOMPARE(setup_.urls.size(), 0);
    }

    void run_shows_idle_while_the_error_window_is_open() {
        QTemporaryDir dir;
        MainWindow w;
        QVERIFY(start_active(w));
        QVERIFY(w.load_sketch(write_test_file(dir, "s.ino",
                                              "int a = 0;\nvoid setup() {\n  a = 1;\n  a = 2;\n"
                                              "  blink(3);\n}\nvoid loop() {\n}\n")));
        w.AutoStepClick();
        // The Run button's tool tip switches to "Stop F9" while Run is on.
        QCOMPARE(w.RunButton()->toolTip(), QString("Stop F9"));
        QString hint;
        bool checked = true;
        bool timer = true;
        // inside() samples the Run state while the error window is open, before closing it, so the
        // values reflect that moment rather than the state after closing.
        QVERIFY(while_modal([&]() -> QWidget* { return w.host().open_dialog(); },
                            [&] {
                                hint = w.RunButton()->toolTip();
                                checked = w.action("AutoStepClick")->isChecked();
                                timer = w.timer1()->isActive();
                                w.host().open_dialog()->Button1->click();
                            },
                            [&] {
                                // The timer is driven by hand; at most ten ticks reach blink(3),
                                // and the bound ends the loop even if the error never stops Run.
                                for (int i = 0; i < 10 && w.core().AutoStep.Checked; ++i) w.timer1_tick();
                            }));
        QCOMPARE(hint, QString("Run F9"));
        QVERIFY(!checked);
        QVERIFY(!timer);
    }

    void about_leaves_enter_to_close_at_every_show() {
        MainWindow w;
        QVERIFY(start_active(w));
        auto& about = *qobject_cast<quorvex::AboutDialog*>(w.About1.data());
        const auto modal = [&]() -> QWidget* { return &about; };
        QVERIFY(while_modal(
            modal,
            [&] {
                // The click on Button1 takes the focus before Escape closes the window; the URL
                // count of 1 afterwards comes from that click.
                QTest::mouseClick(about.Button1, Qt::LeftButton); // the click takes the focus
                press(&about, Qt::Key_Escape);
            },
            [&] { w.AboutClick(); }));
        QCOMPARE(setup_.urls.size(), 1);
        QVERIFY(while_modal(
            modal, [&] { press(&about, Qt::Key_Return); }, [&] { w.AboutClick(); }));
        QCOMPARE(setup_.urls.size(), 1);
        QVERIFY(about.AboutClose->isDefault());
    }

    void the_delay_window_passes_the_function_keys_on() {
        QTemporaryDir dir;
        MainWindow w;
        QVERIFY(start_active(w));
        QVERIFY(w.load_sketch(write_test_file(dir, "s.ino",
                                              "int a = 0;\nvoid setup() {\n}\nvoid loop() {\n"
                                              "  delay(3000);\n  a = a + 1;\n}\n")));
        // Delays are only simulated with this option on, so delay(3000) shows the countdown
        // window.
        w.core().pinio.options.SimulateDelay.Checked = true;
        quorvex::DelayCountdown* delay = w.host().delay_window();
        w.AutoStepClick();
        // Ticks until the delay is pending; the bound keeps a sketch that never reaches delay()
        // from looping forever.
        for (int i = 0; i < 20 && !w.host().delay_pending(); ++i) w.timer1_tick();
        QVERIFY(w.host().delay_pending());
        QVERIFY(QTest::qWaitForWindowActive(delay));
        // F9 pressed in the delay window reaches the main window's Run toggle.
        press(delay, Qt::Key_F9); // stops Run, and the countdown with it
        QVERIFY(!w.core().AutoStep.Checked);
        QCOMPARE(w.RunButton()->toolTip(), QString("Run F9"));
        QVERIFY(!w.host().delay_pending());
        QVERIFY(delay->isHidden());
        QVERIFY(!delay->Timer1->isActive());

        // While stepping, a step key skips the wait and steps.
        while (!w.host().delay_pending()) w.Step1Click();
        QVERIFY(QTest::qWaitForWindowActive(delay));
        const int32_t at = w.core().Line;
        // A step key in the delay window skips the wait and takes a step, so the line changes.
        press(delay, Qt::Key_F7);
        QVERIFY(!w.host().delay_pending());
        QVERIFY(w.core().Line != at);
        // Enter and Esc keep their meaning in the window: it closes, nothing steps.
        w.host().show_delay(2000);
        QVERIFY(QTest::qWaitForWindowActive(delay));
        const int32_t still = w.core().Line;
        // Return closes the window and ends the pending delay, but the line stays where it was.
        press(delay, Qt::Key_Return);
        QVERIFY(!w.host().delay_pending());
        QCOMPARE(w.core().Line, still);
    }

    void the_current_line_stays_selected_and_the_status_bar_follows_it() {
        QTemporaryDir dir;
        MainWindow w;
        QVERIFY(start_active(w));
        QByteArray text = "int a = 0;\nvoid setup() {\n";
        // Eighty lines make the list taller than its view, so scrolling and centring can be
        // observed.
        for (int i = 0; i < 80; ++i) text += "  a = a + " + QByteArray::number(i) + ";\n";
        text += "}\nvoid loop() {\n}\n";
        QVERIFY(w.load_sketch(write_test_file(dir, "s.ino", text)));
        quorvex::CodeListView* list = w.code_list();
        quorvex::Interpreter& core = w.core();
        const auto status_is_current = [&] {
            return w.status_panel(0)->text() == QString::asprintf("Line: %.4d", core.Line) &&
                   w.status_panel(2)->text() ==
                       "Next: " + QString::fromStdString(core.ListBox1.item(core.Line)).trimmed();
        };
        const auto selected_is_current = [&] {
            const QModelIndexList rows = list->selectionModel()->selectedIndexes();
            // Exactly one row is selected, and both it and the current index are the interpreter's
            // line.
            return rows.size() == 1 && rows.front().row() == core.Line && list->currentIndex().row() == core.Line;
        };
        const auto click_row = [&](int row) {
            const QRect r = list->visualRect(list->model()->index(row, 0));
            // The click goes through the main window's handle at the row's centre, mapped from
            // viewport to window coordinates, so it takes the window system's path.
            QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, list->viewport()->mapTo(&w, r.center()));
        };
        QVERIFY(focus(list));
        for (int i = 0; i < 5; ++i) press(list, Qt::Key_F7);
        const int32_t stepped = core.Line;
        QVERIFY(status_is_current());
        // F3 moves the current line back by one, as the compare expects stepped - 1.
        press(list, Qt::Key_F3);
        QCOMPARE(core.Line, stepped - 1);
        QVERIFY2(status_is_current(), qPrintable(w.status_panel(0)->text() + " | " + w.status_panel(2)->text()));

        click_row(12);
        QCOMPARE(core.Line, 12);
        QVERIFY2(status_is_current(), qPrintable(w.status_panel(0)->text() + " | " + w.status_panel(2)->text()));
        QVERIFY(selected_is_current());

        // Cancel in the line-change dialog: the old line is current and selected again.
        w.action("AskonLineChangeClick")->trigger();
        QVERIFY(core.AskOnLineChange.Checked);
        // Button2 is Cancel: the clicked row must not become current.
        QVERIFY(while_modal([&]() -> QWidget* { return w.ChangeLine; }, [&] { w.ChangeLine->Button2->click(); },
                            [&] { click_row(20); }));
        // A short wait lets the updates queued after the dialog closes run before the checks.
        QTest::qWait(50);
        QCOMPARE(core.Line, 12);
        QVERIFY(selected_is_current());
        QVERIFY(status_is_current());
        // OK: the refresh centres the new line, so the row under the pointer is another one.
        QCOMPARE(list->first_visible(), 0);
        QVERIFY(while_modal([&]() -> QWidget* { return w.ChangeLine; }, [&] { w.ChangeLine->Button1->click(); },
                            [&] { click_row(20); }));
        QTest::qWait(50);
        QCOMPARE(core.Line, 20);
        QVERIFY(list->first_visible() > 0);
        QVERIFY(selected_is_current());
        QVERIFY(status_is_current());
    }

    void enter_in_the_line_change_dialog_is_ok_at_every_show() {
        QTemporaryDir dir;
        MainWindow w;
        QVERIFY(start_active(w));
        QByteArray text = "int a = 0;\nvoid setup() {\n";
        for (int i = 0; i < 20; ++i) text += "  a = a + " + QByteArray::number(i) + ";\n";
        text += "}\nvoid loop() {\n}\n";
        QVERIFY(w.load_sketch(write_test_file(dir, "s.ino", text)));
        w.action("AskonLineChangeClick")->trigger();
        quorvex::CodeListView* list = w.code_list();
        const auto click_row = [&](int row) {
            const QRect r = list->visualRect(list->model()->index(row, 0));
            QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, list->viewport()->mapTo(&w, r.center()));
        };
        quorvex::ChangeLineDialog* dialog = w.ChangeLine;
        const auto modal = [&]() -> QWidget* { return dialog; };
        // "Cancel" clicked: it takes the focus, and the line stays.
        QVERIFY(focus(list));
        const int32_t at = w.core().Line;
        QVERIFY(while_modal(
            modal, [&] { QTest::mouseClick(dialog->Button2, Qt::LeftButton); }, [&] { click_row(at + 5); }));
        QCOMPARE(w.core().Line, at);
        // At the next show "OK" is the default and has the focus: Enter moves the line.
        bool ok_first = false;
        QVERIFY(while_modal(
            modal,
            [&] {
                // The dialog's focus, whether or not the window manager has made it active yet.
                ok_first = dialog->Button1->isDefault() && dialog->focusWidget() == dialog->Button1 &&
                           !dialog->Button2->isDefault();
                press(dialog, Qt::Key_Return);
            },
            [&] { click_row(at + 7); }));
        QVERIFY(ok_first);
        QCOMPARE(w.core().Line, at + 7);
        // The same after "OK" was clicked.
        QVERIFY(while_modal(
            modal, [&] { QTest::mouseClick(dialog->Button1, Qt::LeftButton); }, [&] { click_row(at + 3); }));
        QCOMPARE(w.core().Line, at + 3);
        QVERIFY(while_modal(
            modal, [&] { press(dialog, Qt::Key_Return); }, [&] { click_row(at + 9); }));
        QCOMPARE(w.core().Line, at + 9);
    }
};

// QTEST_MAIN creates the application and runs each slot; the moc include supplies the Q_OBJECT
// code for a class declared in a .cpp file.
QTEST_MAIN(TestKeys)
#include "keys_test.moc"
