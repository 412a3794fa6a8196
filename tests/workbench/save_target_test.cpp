// The editor's saves onto names that are not plain files: pipes and device nodes (made in the
// test's own folder), links to them and to plain files, and a save the system cuts short.
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "tests/support/sketch_file.h"
#include "workbench/main_window.h"
#include "workbench/sketch_editor.h"

using quorvex::MainWindow;
using quorvex::SketchEditor;

namespace {

// The sketch every Editor loads; its five lines are the count that the pipe test expects the code
// list to still hold after a refused update.
const QByteArray sketch = "// Simulate Uno\nvoid setup() {\n}\nvoid loop() {\n}\n";

// A main window with the sketch loaded and its editor opened. `dir` is declared before `w`, so the
// folder exists when the window loads from it and is removed only after the window is gone.
struct Editor {
    QTemporaryDir dir;
    MainWindow w;
    SketchEditor& editor;
    QStringList messages;

    // The cast result is dereferenced unchecked, so EditSketch must hold a SketchEditor. The hooks
    // are set after the load and before EditClick opens the editor.
    Editor() : editor(*qobject_cast<SketchEditor*>(w.EditSketch.data())) {
        w.load_sketch(write_test_file(dir, "sketch.ino", sketch));
        // Messages are collected instead of shown, so that tests can compare the exact wording.
        editor.show_message = [this](const QString& m) { messages << m; };
        // Every replace prompt is answered yes, so a refusal can only come from the kind of
        // target.
        editor.confirm_replace = [](const QString&) { return true; };
        w.EditClick();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Saving onto `name` is refused with the reason and nothing is written.
    void refused(const QString& name) {
        // The editor's file name is kept to prove a refused save does not adopt the new name.
        const std::string before = w.core().FileName;
        messages.clear();
        QVERIFY(!editor.save_to(name));
        QCOMPARE(messages, QStringList{QStringLiteral("Cannot save %1: It is not a regular file").arg(name)});
        QCOMPARE(w.core().FileName, before);
    }
};

// stat follows links; only the S_IFMT type bits are returned, and 0 when stat fails, as for a
// missing target or a loop of links.
mode_t type_of(const QString& path) {
    struct stat s {};
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? (s.st_mode & S_IFMT) : 0;
}

// The type of `path` itself, a link not followed.
mode_t type_of_link(const QString& path) {
    struct stat s {};
    return ::lstat(QFile::encodeName(path).constData(), &s) == 0 ? (s.st_mode & S_IFMT) : 0;
}

} // namespace

class TestSaveTarget : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void pipes_and_links_to_them_are_kept() {
        Editor t;
        const QString pipe = t.path("pipe.ino");
        // Made with mode 0600 in the test's folder; a nonzero result fails the test before any
        // save.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        t.refused(pipe);
        // QFile::link(target, name) makes x.ino a symbolic link to the pipe.
        QVERIFY(QFile::link(pipe, t.path("x.ino")));
        t.refused(t.path("x.ino"));
        // The pipe is still a pipe and the link still a link: neither was replaced by a regular
        // file.
        QCOMPARE(type_of(pipe), mode_t(S_IFIFO));
        QVERIFY(QFileInfo(t.path("x.ino")).isSymLink());

        // "Save & Update" onto the pipe: refused before the update, the code list stays.
        t.w.core().FileName = pipe.toStdString();
        t.editor.RichEdit1->setPlainText("void setup() {\n}\n");
        // The save name now points at the pipe, so the click must refuse before the shorter
        // two-line text reaches the code list.
        t.editor.SaveUpdate->click();
        QCOMPARE(type_of(pipe), mode_t(S_IFIFO));
        QCOMPARE(t.w.core().ListBox1.Count(), 5);
        QVERIFY(t.editor.isVisible());
    }

    void device_nodes_and_links_to_them_are_kept() {
        Editor t;
        const QString node = t.path("dev.ino");
        // Making a character device usually needs privileges, so the test is skipped rather than
        // failed when mknod fails.
        if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("this system does not let the test make a device node (mknod)");
        QVERIFY(QFile::link(node, t.path("x.ino")));
        t.refused(t.path("x.ino"));
        t.refused(node);
        QCOMPARE(type_of(node), mode_t(S_IFCHR));
    }

    void links_to_plain_files_are_saved_through() {
        Editor t;
        const QString target = write_test_file(t.dir, "real.ino", "old");
        QVERIFY(QFile::link(target, t.path("link.ino")));
        QVERIFY(t.editor.save_to(t.path("link.ino")));
        QVERIFY(QFileInfo(t.path("link.ino")).isSymLink());
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The text arrives in the target through the link, with CRLF line ends and a "// Saved by"
        // line after the first line.
        QVERIFY(file.readAll().startsWith("// Simulate Uno\r\n// Saved by"));
    }

    void names_that_cannot_be_resolved_are_kept() {
        Editor t;
        // Two links that name each other, and one that names itself.
        QVERIFY(QFile::link(t.path("b.ino"), t.path("a.ino")));
        QVERIFY(QFile::link(t.path("a.ino"), t.path("b.ino")));
        QVERIFY(QFile::link(t.path("self.ino"), t.path("self.ino")));
        for (const char* name : {"a.ino", "self.ino"}) {
            const QString path = t.path(name);
            const std::string before = t.w.core().FileName;
            t.messages.clear();
            // Only a and self are tried; b is in the same loop as a, so the system reports the
            // loop for either name.
            QVERIFY(!t.editor.save_to(path));
            QCOMPARE(t.messages,
                     QStringList{QStringLiteral("Cannot save %1: Too many levels of symbolic links").arg(path)});
            QCOMPARE(t.w.core().FileName, before);
        }
        for (const char* name : {"a.ino", "b.ino", "self.ino"}) QCOMPARE(type_of_link(t.path(name)), mode_t(S_IFLNK));
        // The title still names the loaded sketch, so no failed save renamed the window.
        QCOMPARE(t.w.windowTitle(), QStringLiteral("Quorvex - sketch.ino"));
    }

    void a_link_to_a_missing_file_creates_its_target() {
        Editor t;
        QVERIFY(QFile::link(t.path("new.ino"), t.path("link.ino")));
        QVERIFY(t.editor.save_to(t.path("link.ino")));
        QCOMPARE(type_of_link(t.path("link.ino")), mode_t(S_IFLNK));
        // The link stays a link and the save creates its missing target as a regular file.
        QCOMPARE(type_of(t.path("new.ino")), mode_t(S_IFREG));
    }

    void a_save_cut_short_says_why_and_keeps_the_old_file() {
        Editor t;
        const QString target = write_test_file(t.dir, "old.ino", "old");
        // 4000 characters are well over the 1000-byte limit set below, so the write must fail.
        t.editor.RichEdit1->setPlainText(QString(4000, 'x'));
        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit before = limit;
        limit.rlim_cur = 1000; // bytes a file may hold
        // With SIGXFSZ ignored, a write past the limit fails with "File too large" instead of
        // ending the test process.
        const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        const bool saved = t.editor.save_to(target);
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, old_handler);
        QVERIFY(!saved);
        QCOMPARE(t.messages, QStringList{QStringLiteral("Cannot save %1: File too large").arg(target)});
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The old contents are untouched, so the failed save never truncated or replaced the
        // target.
        QCOMPARE(file.readAll(), QByteArray("old"));
    }
};

QTEST_MAIN(TestSaveTarget)
#include "save_target_test.moc"
