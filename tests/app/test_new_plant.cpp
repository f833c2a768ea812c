// A plant started from nothing: the documented command makes the database, the station says
// what is still missing, the break codes are entered through their window, and a lunch posts.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QUuid>

#include "app/new_plant.h"
#include "app/program_folder.h"
#include "common/database.h"
#include "common/plant_schema.h"
#include "common/ui_services.h"
#include "gate_driver.h"
#include "setup/gate/frm_code.h"
#include "setup/gate/password_store.h"
#include "setup/master/frm_concur.h"
#include "station/window/frm_path.h"
#include "station/window/shift_dialog.h"
#include "station_driver.h"
#include "test_plant.h"
#include "widget_text.h"

namespace {

// Lists every object in the database as "type name", sorted by type then name, leaving out
// SQLite's own objects and any object named PWD, so two databases can be compared by their shape
// alone. A failed select leaves the list empty.
QStringList schemaObjects(const QString& databaseFile) {
    Database db = Database::open(databaseFile);
    QStringList names;
    auto rows = db.select(
        "SELECT type || ' ' || name FROM sqlite_master WHERE name NOT LIKE "
        "'sqlite_%' AND name <> 'PWD' ORDER BY type, name");
    while (rows && rows->next()) names << rows->value(0).toString();
    return names;
}

}  // namespace

class TestNewPlant : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // initTestCase runs once before every test of the class, so each code made from here on,
    // including those the tests' runs create, uses these rounds.
    void initTestCase() { passwords::setRoundsForNewCodes(1000); }

    // The command as the README gives it, run as a plant's IT person runs it.
    void commandCreatesThePlantOnce() {
        // Built only for its database made from the schema: the new plant's objects must match it,
        // and its identity must differ from the new plant's.
        TestPlant schemaOnly;
        QTemporaryDir dir;
        const QString folder = QDir(dir.path()).filePath("Plant One");
        QProcess program;
        program.start(JOBTRACKING, {"--new-plant", folder});
        // Waits up to two minutes. A timeout or a failed start returns false and stops the test
        // before the exit code is read.
        QVERIFY(program.waitForFinished(120000));
        QCOMPARE(program.exitCode(), 0);
        const QString said = QString::fromLocal8Bit(program.readAllStandardOutput());
        QVERIFY(said.contains("New plant created"));
        // The settings file to point a station at the plant, where this program reads it.
        const QString checkFile = QFileInfo(JOBTRACKING).absoluteDir().filePath("Data/qvhalck.dat");
        // The output names the settings file by its absolute path in the Data folder beside the
        // program, so the station's folder is found whatever the working directory.
        QVERIFY2(said.contains(checkFile), qPrintable(said));
        const QString database = QDir(folder).filePath("DOVovu.dud");
        // Equal sorted object lists: the command creates exactly the schema's tables, indexes and
        // triggers, no more and no fewer.
        QCOMPARE(schemaObjects(database), schemaObjects(schemaOnly.databaseFile()));
        Database db = Database::open(database);
        auto rows = db.select(
            "SELECT group_concat(recnum) FROM (SELECT recnum FROM CONCUR "
            "ORDER BY recnum)");
        QVERIFY(rows && rows->next());
        // The ordered subquery makes group_concat list the record numbers in order, so only rows 1
        // to 5, with no gap and no extra row, give "1,2,3,4,5".
        QCOMPARE(rows->value(0).toString(), "1,2,3,4,5");
        rows = db.select("SELECT count(*) FROM MAXJOB");
        QVERIFY(rows && rows->next());
        // Exactly one counter row, so start-up does not report the counter as missing.
        QCOMPARE(rows->value(0).toInt(), 1);
        // An identity of its own, which its stations' files name it by.
        const QString identity = schema::plantIdentity(db);
        // A random (version 4) UUID; an identity that is not a valid UUID has no such version and
        // fails here.
        QCOMPARE(QUuid::fromString(identity).version(), QUuid::Random);
        Database another = Database::open(schemaOnly.databaseFile());
        // Two databases made apart never share an identity.
        QVERIFY(identity != schema::plantIdentity(another));
        const auto settings =
            passwords::SecuritySettings::readFrom(QFileInfo(JOBTRACKING).dir().filePath("Data"));
        // The master code stored in the new database must match the default code under the key
        // that the Data folder's security settings hold.
        const auto code = passwords::readMasterCode(database, {}, settings);
        QVERIFY(passwords::matches(settings.defaultCode, code.stored, settings.key));

        // A folder that holds a plant keeps it.
        const QByteArray before = [&] {
            // The whole database is read before the second run, so a byte-for-byte match
            // afterwards shows that the refused run changed nothing.
            QFile f(database);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        program.start(JOBTRACKING, {"--new-plant", folder});
        QVERIFY(program.waitForFinished(120000));
        QCOMPARE(program.exitCode(), 1);
        QVERIFY(program.readAllStandardError().contains("already holds a plant database"));
        QFile after(database);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    // Folders typed relative to where the command runs, as the run script and a plant's IT
    // person type them.
    void commandsTakeRelativeFolders() {
        QTemporaryDir dir;
        // Runs each program from the temporary folder. It returns an empty string on success; on a
        // failure or a timeout it returns the error output, so QCOMPARE shows that text.
        const auto run = [&](const QString& program, const QStringList& arguments) {
            QProcess process;
            process.setWorkingDirectory(dir.path());
            process.start(program, arguments);
            return process.waitForFinished(120000) && process.exitCode() == 0
                       ? QString()
                       : QString::fromLocal8Bit(process.readAllStandardError());
        };
        QCOMPARE(run(JOBTRACKING, {"--new-plant", "Plant Two"}), QString());
        QVERIFY(QFile::exists(QDir(dir.path()).filePath("Plant Two/DOVovu.dud")));
        // The month-files program and the pictures program after it must find the plant through
        // the same relative name.
        QCOMPARE(run(TestPlant::demoMonthFilesProgram(), {"Plant Two"}), QString());
        // A leading "./" and a trailing slash must resolve to the same folder as "Plant Two".
        QCOMPARE(run(BADGE_PICTURES, {"./Plant Two/"}), QString());
        QVERIFY(!QDir(QDir(dir.path()).filePath("Plant Two")).entryList({"*.bmp"}).isEmpty());
    }

    void installedProgramKeepsItsDataInTheHome() {
        QTemporaryDir home;
        const QString own = QDir(home.path()).filePath(".local/share/quorvane-job-tracking");
        // A program in /usr/bin keeps its data under the home, and programFolder creates the Data
        // folder there. Programs in /opt/jt or in a build folder keep their own folder.
        QCOMPARE(app::programFolder("/usr/bin", home.path()), own);
        QVERIFY(QFileInfo(QDir(own).filePath("Data")).isDir());
        QCOMPARE(app::programFolder("/opt/jt", home.path()), QString("/opt/jt"));
        QCOMPARE(app::programFolder("/home/station/jt/build", home.path()),
                 QString("/home/station/jt/build"));
    }

    // A database made from the bare schema: start-up names the missing rows instead of the
    // path message, and the break-codes window adds them.
    void newPlantIsSetUpThroughTheWindows() {
        TestPlant plant;
        // The fixture's database is removed so that create() writes a fresh one, from the bare
        // schema, into the same data folder.
        QVERIFY(QFile::remove(plant.databaseFile()));
        QVERIFY(newplant::create(plant.dataFolder()).ok);
        plant.exec("INSERT INTO DEPTS (DeptID, Dept) VALUES ('09', 'Time Clock')");
        const QStringList codes{"09001", "09002", "09003", "09004", "09005"};
        // Each operation gets the last three digits of its code as Opn, so "09001" gives "001".
        for (const QString& code : codes)
            plant.exec("INSERT INTO OPN (Opn, DeptID, OpCode, \"Desc\") VALUES (?, '09', ?, ?)",
                       {code.right(3), code, "Clock " + code});
        plant.exec("INSERT INTO EMPLOYEES (EmplID, Name) VALUES ('04', 'Maria Lopez')");

        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        // All missing rows are reported in one message box, not one box for each.
        QCOMPARE(MessageBox::shown().size(), 1);
        const auto shown = MessageBox::shown().first();
        QCOMPARE(shown.title, "Quorvane Plant Set-up");
        QVERIFY2(shown.text.contains("the break codes (Break Codes (Lunch, etc.)): no code for "
                                     "Lunch (row 1), Break (row 2), Start Shift (row 3), End "
                                     "Shift (row 4), Shift Information (row 5)"),
                 qPrintable(shown.text));
        // create() wrote the counter row, so the counter is not listed as missing.
        QVERIFY(!shown.text.contains("job-number counter"));
        QVERIFY(!ui::findWindow<frmPath>());

        station.mnuIndividual->trigger();
        chooseThroughGate(station, GatePlant::kCode, &frmCode::optBreak);
        frmConcur* window = ui::findWindow<frmConcur>();
        QVERIFY(window);
        // The boxes are filled in order, so row i+1 of CONCUR gets codes[i]; the query below
        // checks this by ordering on recnum.
        for (int i = 0; i < 5; ++i) QTest::keyClicks(window->txtBreak[i], codes[i]);
        QTest::mouseClick(window->Command1, Qt::LeftButton);
        // The window closes only after the click has been handled, so QTRY_VERIFY waits for it.
        QTRY_VERIFY(!ui::findWindow<frmConcur>());
        QCOMPARE(plant.column("SELECT OpCode FROM CONCUR ORDER BY recnum"), codes);

        confirmShiftEvent(station, 0, "04");  // Lunch
        // The timer's slot posts the confirmed Lunch; the one MODA row must carry job 00009005,
        // employee 04 and the Lunch code 09001.
        station.Timer1_Timer();
        QCOMPARE(plant.column("SELECT JOB || ' ' || EMPLID || ' ' || OPCODE FROM MODA"),
                 QStringList{"00009005 04 09001"});
    }

    // A plant whose CONCUR table lost rows, and whose counter has none.
    void startUpNamesEveryMissingRow() {
        TestPlant plant(true);
        // Only rows 2 and 4 are removed, so the message must name exactly those two rows and no
        // others.
        plant.exec("DELETE FROM CONCUR WHERE recnum IN (2, 4)");
        plant.exec("DELETE FROM MAXJOB");
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        QCOMPARE(messages().size(), 1);
        // Both problems are in one message, each line starting "- " and separated by CRLF.
        QVERIFY2(messages().first().contains("- the break codes (Break Codes (Lunch, etc.)): no "
                                             "code for Break (row 2), End Shift (row 4)\r\n- the "
                                             "job-number counter (Change Job Number Start): "
                                             "none"),
                 qPrintable(messages().first()));
        QVERIFY(!ui::findWindow<frmPath>());
    }
};

QTEST_MAIN(TestNewPlant)
#include "test_new_plant.moc"
