// What the command line asks, and the program answering --help, --version and a wrong option
// without a display (as from a terminal without one, or a script).

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/command_line.h"
#include "common/program_version.h"

// Checks how cli::parse reads argument lists, and how the built program answers when run as a
// child process with every display variable removed. The data rows feed parse() through Qt Test
// columns, and folder and group are compared only for NewPlant. The process tests check exit codes
// and output: 0 for --help and --version, 2 for a refused command line, and 1 for a station with
// no reachable display. Registering the metatype lets cli::Action serve as a test column and a
// QFETCH type.
Q_DECLARE_METATYPE(cli::Action)

namespace {

// exitCode is -1 when the program did not end normally, so a crash never matches the expected 0, 1
// or 2.
struct Run {
    int exitCode;
    QString out, err;
};

// The program with no display of any kind to reach (or only `display`), run in `folder`.
Run runWithoutDisplay(const QStringList& arguments, const QString& display = {},
                      const QString& folder = {}) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All three are removed so that nothing inherited from the test runner's environment can
    // choose or reach a window system.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    if (!display.isEmpty()) env.insert("DISPLAY", display);
    program.setProcessEnvironment(env);
    // With an empty folder, QProcess runs the program in the test's own working directory.
    program.setWorkingDirectory(folder);
    program.start(JOBTRACKING, arguments);
    program.waitForFinished(60000);
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromLocal8Bit(program.readAllStandardOutput()),
            QString::fromLocal8Bit(program.readAllStandardError())};
}

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The folder and group columns stay empty unless the action is NewPlant, because parse()
    // checks them only then.
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<cli::Action>("action");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("group");
        using A = cli::Action;
        QTest::newRow("none") << QStringList{} << A::Station << ""
                              << "";
        QTest::newRow("help") << QStringList{"--help"} << A::Help << ""
                              << "";
        QTest::newRow("-h") << QStringList{"-h"} << A::Help << ""
                            << "";
        QTest::newRow("version") << QStringList{"--version"} << A::Version << ""
                                 << "";
        QTest::newRow("check") << QStringList{"--check-start-up"} << A::CheckStartUp << ""
                               << "";
        QTest::newRow("new plant")
            << QStringList{"--new-plant", "/srv/plant"} << A::NewPlant << "/srv/plant"
            << "";
        QTest::newRow("with group")
            << QStringList{"--new-plant", "p", "--group", "jt"} << A::NewPlant << "p"
            << "jt";
        QTest::newRow("group first")
            << QStringList{"--group", "jt", "--new-plant", "p"} << A::NewPlant << "p"
            << "jt";
        QTest::newRow("no folder") << QStringList{"--new-plant"} << A::Refused << ""
                                   << "";
        QTest::newRow("folder forgotten before group")
            << QStringList{"--new-plant", "--group", "jt"} << A::Refused << ""
            << "";
        // The trailing --group has no value, so this line is refused even though a group came
        // first.
        QTest::newRow("folder forgotten, group first")
            << QStringList{"--group", "jt", "--new-plant", "--group"} << A::Refused << ""
            << "";
        QTest::newRow("group forgotten")
            << QStringList{"--group", "--new-plant", "p"} << A::Refused << ""
            << "";
        // The next argument is expected to be the folder, because "./--group" does not start with
        // a dash the way an option does.
        QTest::newRow("folder named like an option")
            << QStringList{"--new-plant", "./--group"} << A::NewPlant << "./--group"
            << "";
        QTest::newRow("empty group")
            << QStringList{"--new-plant", "p", "--group", ""} << A::Refused << ""
            << "";
        QTest::newRow("twice") << QStringList{"--new-plant", "p", "--new-plant", "q"} << A::Refused
                               << ""
                               << "";
        QTest::newRow("group alone") << QStringList{"--group", "jt"} << A::Refused << ""
                                     << "";
        QTest::newRow("unknown") << QStringList{"--frobnicate"} << A::Refused << ""
                                 << "";
        QTest::newRow("a word") << QStringList{"station"} << A::Refused << ""
                                << "";
        // --help is accepted only alone: adding any second option turns the whole line into
        // Refused.
        QTest::newRow("help and more") << QStringList{"--help", "--version"} << A::Refused << ""
                                       << "";
    }

    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(cli::Action, action);
        const cli::Command command = cli::parse(arguments);
        QCOMPARE(command.action, action);
        // Error text must be present exactly when the command is Refused, and absent for every
        // accepted action.
        QCOMPARE(command.error.isEmpty(), action != cli::Action::Refused);
        if (action != cli::Action::NewPlant) return;
        QTEST(command.folder, "folder");
        QTEST(command.group, "group");
    }

    void answersWithoutADisplay() {
        const Run help = runWithoutDisplay({"--help"});
        QCOMPARE(help.exitCode, 0);
        // The program's output and error text are attached to the failure message, so a mismatch
        // shows what was actually printed.
        QVERIFY2(help.out.startsWith("Usage: jobtracking"), qPrintable(help.out + help.err));
        QVERIFY(help.out.contains("--new-plant FOLDER"));

        const Run version = runWithoutDisplay({"--version"});
        QCOMPARE(version.exitCode, 0);
        // The comparison is exact, including the single trailing newline.
        QCOMPARE(version.out, QStringLiteral("jobtracking %1\n").arg(program::version()));

        const Run wrong = runWithoutDisplay({"--frobnicate"});
        // On a usage error, the message and the usage text both go to stderr, and stdout stays
        // empty.
        QCOMPARE(wrong.exitCode, 2);
        QVERIFY(wrong.out.isEmpty());
        QVERIFY2(wrong.err.startsWith("jobtracking: unknown option --frobnicate"),
                 qPrintable(wrong.err));
        QVERIFY(wrong.err.contains("Usage: jobtracking"));
    }

    // A folder forgotten makes no plant in a folder named after the next option.
    void newPlantWithoutItsFolderIsRefused() {
        QTemporaryDir folder;
        const Run run = runWithoutDisplay({"--new-plant", "--group", "jobtracking"}, {},
                                          folder.path());
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith("jobtracking: --new-plant needs a value before --group"),
                 qPrintable(run.err));
        // The run happens inside an empty temporary folder, so any relative plant folder such as
        // "--group" would appear here; the test requires the folder to stay empty.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{});
    }

    // The station without a window system to show it ends in its own words, whether none is
    // named or the one named cannot be reached: never with Qt's note to reinstall it.
    void stationWithoutADisplaySaysWhy_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("said");
        QTest::newRow("none named")
            << "" << "no display to show the station on: neither DISPLAY nor WAYLAND_DISPLAY";
        // The test expects display :87 to be unreachable on the test host.
        QTest::newRow("not reached") << ":87" << "the display :87 could not be reached";
    }
    void stationWithoutADisplaySaysWhy() {
        QFETCH(QString, display);
        QFETCH(QString, said);
        QTemporaryDir folder;
        // With no arguments, the program starts the station and so needs a display.
        const Run run = runWithoutDisplay({}, display, folder.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("jobtracking: " + said), qPrintable(run.err));
        // This matches both "Reinstall" and "reinstall", the advice Qt prints when its platform
        // plugin fails to load.
        QVERIFY2(!run.err.contains("einstall"), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_MAIN(TestCommandLine)
#include "test_command_line.moc"
