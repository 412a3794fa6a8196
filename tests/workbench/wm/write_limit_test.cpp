// The program itself under a file-size limit (ulimit -f): a write that goes past it must fail
// with its reason while the program goes on, never end it. The real program is started as a
// child under the limit and driven as a user would, with keys and clicks through the window
// manager (xdotool).
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/resource.h>

#include "tests/support/sketch_file.h"
#include "workbench/main_window.h"
#include "workbench/settings_store.h"
#include "workbench/sketch_editor.h"

#ifndef QUORVEX_PROGRAM
#error "QUORVEX_PROGRAM names the program under test"
#endif

using quorvex::MainWindow;
using quorvex::SketchEditor;

namespace {

// A sketch of about 12 KB.
QByteArray big_sketch() {
    QByteArray text = "// Simulate Uno\nvoid setup() {\n}\nvoid loop() {\n";
    for (int i = 0; text.size() < 12000; ++i)
        text += "  // line " + QByteArray::number(i) + " of a sketch long enough to pass the limit\n";
    return text + "}\n";
}

// xdotool's output, trimmed; empty when it failed.
QString xdotool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// A child of the test, started with its own home and a file-size limit of `limit` bytes.
class Program {
public:
    Program(const QTemporaryDir& home, rlim_t limit, const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, folder] : {std::pair{"HOME", ""}, std::pair{"XDG_CONFIG_HOME", "/config"},
                                           std::pair{"XDG_DATA_HOME", "/data"}, std::pair{"XDG_CACHE_HOME", "/cache"}})
            env.insert(QString::fromLatin1(name), home.path() + QString::fromLatin1(folder));
        process_.setProcessEnvironment(env);
        rlimit l{};
        ::getrlimit(RLIMIT_FSIZE, &l);
        l.rlim_cur = std::min(limit, l.rlim_max);
        process_.setChildProcessModifier([l] { ::setrlimit(RLIMIT_FSIZE, &l); });
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(QStringLiteral(QUORVEX_PROGRAM), args);
        process_.waitForStarted(10000);
    }
    ~Program() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    bool running() const { return process_.state() == QProcess::Running; }
    // How it ended, for a failure's message.
    QByteArray end() const {
        if (running()) return "still running";
        return process_.exitStatus() == QProcess::CrashExit
                   ? "ended by signal " + QByteArray::number(process_.exitCode())
                   : "exit code " + QByteArray::number(process_.exitCode());
    }
    // The program's visible window whose title matches `title` (a whole title), once it is there.
    QString window(const QString& title, int ms = 20000) {
        QString id;
        const QString pattern = QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$');
        (void)QTest::qWaitFor(
            [&] {
                if (!running()) return true;
                id = xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(process_.processId()),
                              "--name", pattern})
                         .section(QLatin1Char('\n'), 0, 0);
                return !id.isEmpty();
            },
            ms);
        return id;
    }
    // Ended by itself within `ms`, normally, with exit code 0.
    bool ends_well(int ms = 20000) {
        return process_.waitForFinished(ms) && process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == 0;
    }

private:
    QProcess process_;
};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestWriteLimit : public QObject {
    Q_OBJECT
    QTemporaryDir settings_;

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool is not installed (scripts/test installs it)");
    }

    void a_save_past_the_limit_says_why_and_the_program_goes_on() {
        QTemporaryDir home;
        const QByteArray old = big_sketch();
        const QString sketch = write_test_file(home, "big.ino", old);
        Program program(home, 8 * 1024, {sketch});
        const QString main = program.window(QStringLiteral("Quorvex - big.ino"));
        QVERIFY2(!main.isEmpty(), "the program did not show its window: " + program.end());

        xdotool({"windowactivate", "--sync", main, "key", "F6"});
        const QString editor = program.window(QStringLiteral("Edit Sketch"));
        QVERIFY(!editor.isEmpty());
        // "Save && Update" where this program's own editor has it: same style, same fonts.
        MainWindow layout;
        auto& own = *qobject_cast<SketchEditor*>(layout.EditSketch.data());
        own.setAttribute(Qt::WA_DontShowOnScreen);
        own.show();
        const QPoint button = own.SaveUpdate->mapTo(&own, own.SaveUpdate->rect().center());
        own.hide();
        xdotool({"windowactivate", "--sync", editor});
        xdotool({"mousemove", "--sync", "--window", editor, QString::number(button.x()), QString::number(button.y())});
        xdotool({"click", "1"});

        // The message says why ("Cannot save ...: File too large"); the old file is whole.
        const QString message = program.window(QStringLiteral("Save"), 10000);
        QVERIFY2(program.running(), "the program ended at the save: " + program.end());
        QVERIFY(!message.isEmpty());
        QCOMPARE(contents(sketch), old);
        xdotool({"windowactivate", "--sync", message, "key", "Return"});
        QVERIFY(QTest::qWaitFor([&] { return program.window(QStringLiteral("Save"), 0).isEmpty(); }, 5000));
        QVERIFY(!program.window(QStringLiteral("Edit Sketch"), 0).isEmpty()); // the edits stay

        // Closed by the window manager, the program stores its settings, which fit.
        xdotool({"windowactivate", "--sync", main, "key", "alt+F4"});
        QVERIFY(program.ends_well());
        const QSettings stored(home.path() + "/config/Quorvex/" + quorvex::SettingsFile::application_name() + ".ini",
                               QSettings::IniFormat);
        QCOMPARE(stored.value("File Name").toString(), sketch);
    }

    void settings_past_the_limit_are_not_written_and_the_program_ends_well() {
        QTemporaryDir home;
        const QString sketch = write_test_file(home, "small.ino", "void setup() {\n}\nvoid loop() {\n}\n");
        const QString file = home.path() + "/config/Quorvex/" + quorvex::SettingsFile::application_name() + ".ini";
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        const QByteArray old = "[General]\nLeft=40\nTop=30\nWidth=990\nHeight=630\n";
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(old);
        }
        Program program(home, 16, {sketch}); // not even the settings fit
        const QString main = program.window(QStringLiteral("Quorvex - small.ino"));
        QVERIFY2(!main.isEmpty(), "the program did not show its window: " + program.end());
        xdotool({"windowactivate", "--sync", main, "key", "alt+F4"});
        QVERIFY2(program.ends_well(), "the program did not end by itself at close");
        QCOMPARE(contents(file), old);
    }
};

QTEST_MAIN(TestWriteLimit)
#include "write_limit_test.moc"
