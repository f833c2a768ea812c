// The station's hard paths without a window: postings kept while another program holds the
// database and recorded at the clock tick, a start during such a lock, Esc to the defaults, F1,
// a job picked from the list and an open posting deleted. Each leaves every column of its rows,
// the monthly lines, the open postings and the kept postings checked.

#include <QDir>
#include <QTest>
#include <memory>

#include "common/clock.h"
#include "common/file_names.h"
#include "common/program_state.h"
#include "database_holder.h"
#include "posting_columns.h"
#include "service_station.h"
#include "station/lists_as_read.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/pending_postings.h"
#include "station/station.h"
#include "test_plant.h"
#include "whole_reads.h"

using postingcolumns::jobRows;
using postingcolumns::modaRows;

namespace {

// A station on one plant, started as the window starts it; `startUp()` again is the station
// started anew on the same folders.
struct Plant {
    Plant() {
        programState().programFolder = plant.programFolder();
        Database::setBusyTimeoutMs(300);  // a scan's wait for a lock, short
        startUp();
    }
    ~Plant() { Database::setBusyTimeoutMs(5000); }
    void startUp() {
        station = std::make_unique<station::Station>(view);
        station::startUp(*station);
    }
    // One step of a sequence: "hold" and "release" another program's lock, "tick" the clock
    // tick, "+N" the clock N seconds on, "start" the station started again, "Esc", "pick:X"
    // a job picked; any other text is scanned.
    void run(const QString& step) {
        if (step == u"hold")
            holder = std::make_unique<DatabaseHolder>(plant.databaseFile());
        else if (step == u"release")
            holder.reset();
        else if (step == u"tick")
            station->tick();
        else if (step.startsWith(u'+'))
            Clock::advanceSeconds(step.mid(1).toInt());
        else if (step == u"start")
            startUp();
        else if (step == u"Esc")
            station->escapeToDefaults();
        else if (step.startsWith(u"pick:"))
            station->pickJob(step.mid(5));
        else
            station->scan(step);
    }
    void runAll(const QStringList& steps) {
        for (const QString& step : steps) run(step);
    }
    qsizetype kept(const QString& stationFolder = {}) const {
        return PendingPostingsFile(stationFolder.isEmpty() ? plant.dataFolder() : stationFolder,
                                   wholereads::plantOf(plant.databaseFile()))
            .read()
            .value_or(QList<pending::Entry>{})
            .size();
    }
    // File > Path as its window does it, the station's folders given.
    void pointAt(const QString& dataFolder, const QString& stationFolder) {
        station->moveTo({dataFolder, stationFolder});
    }
    QStringList openPostingsFile() const {
        return OpenPostingsFile(plant.dataFolder()).read().value_or(QStringList{});
    }
    QStringList monthlyLines() const {
        const QByteArray text = plant.read(monthly::fileName(TestPlant::kNow.date()));
        return QString::fromLatin1(text).split("\r\n", Qt::SkipEmptyParts).mid(monthlyBefore);
    }

    TestPlant plant{true};
    RecordingView view;
    std::unique_ptr<station::Station> station;
    std::unique_ptr<DatabaseHolder> holder;
    qsizetype monthlyBefore =
        QString::fromLatin1(plant.read(monthly::fileName(TestPlant::kNow.date())))
            .split("\r\n", Qt::SkipEmptyParts)
            .size();
};

// The rows of a posting at `time` (hh:mm:ss) on the plant's day.
QString jobRow(const QString& job, const QString& employee, const QString& code,
               const QString& time) {
    const QString minute = time.left(5) + QStringLiteral(":00");
    return QStringLiteral("%1|2026-12-14|%2|%3|%3|00:00|%4|null").arg(job, employee, minute, code);
}

QString modaRow(const QString& job, const QString& employee, const QString& code,
                const QString& time) {
    const QTime at = QTime::fromString(time, QStringLiteral("HH:mm:ss"));
    const double day = 46370.0 + at.msecsSinceStartOfDay() / 86400000.0;
    return QStringLiteral("2026-12-14|%1|%2|%3:00|%4|%4|00:00|%5|%6|0|%7|0|0")
        .arg(employee, time, time.left(5), time.left(5), job, code)
        .arg(day, 0, 'f', 8);
}

struct Posted {
    QString job, employee, code, time;
};

QString expectedJobRows(const QList<Posted>& posted) {
    QStringList rows;
    for (const Posted& p : posted) rows << jobRow(p.job, p.employee, p.code, p.time);
    return rows.join('\n');
}
QString expectedModaRows(const QList<Posted>& posted) {
    QStringList rows;
    for (const Posted& p : posted) rows << modaRow(p.job, p.employee, p.code, p.time);
    return rows.join('\n');
}

}  // namespace

Q_DECLARE_METATYPE(QList<Posted>)

class TestStationServicePaths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Clock::setFixed(TestPlant::kNow); }

    // Postings kept while another program holds the database: noted at once, each with the
    // time it was scanned, and recorded in their order at the first tick after the lock, with
    // every column as a posting made at that moment has it.
    void keptPostingsAreRecordedAtTheTick_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("keptBeforeTheLastTick");
        QTest::addColumn<QList<Posted>>("posted");
        QTest::addColumn<QStringList>("open");  // job and name of each open posting
        const Posted press{"00012345", "02", "03004", "09:30:15"};
        const Posted maria{"00012344", "04", "02002", "09:31:15"};
        QTest::newRow("kept while held, recorded with the scan's time at the tick")
            << QStringList{"hold", "02", "03004", "00012345", "+90", "release", "tick"} << 1
            << QList<Posted>{press} << QStringList{"00012345 Press Crew"};
        QTest::newRow("a second posting joins the kept one")
            << QStringList{"hold",  "02",       "03004", "00012345", "+60", "04",
                           "02002", "00012344", "+30",   "release",  "tick"}
            << 2 << QList<Posted>{press, maria}
            << QStringList{"00012345 Press Crew", "00012344 Maria Lopez"};
        QTest::newRow("a posting after the lock joins behind the kept one")
            << QStringList{"hold", "02",    "03004",   "00012345", "+60",
                           "04",   "02002", "release", "00012344", "tick"}
            << 2 << QList<Posted>{press, maria}
            << QStringList{"00012345 Press Crew", "00012344 Maria Lopez"};
        QTest::newRow("a tick during the lock keeps them")
            << QStringList{"hold", "02",   "03004",   "00012345", "tick",
                           "+60",  "tick", "release", "tick"}
            << 1 << QList<Posted>{press} << QStringList{"00012345 Press Crew"};
        QTest::newRow("a station started anew during the lock records them at its tick")
            << QStringList{"hold", "02", "03004", "00012345", "start", "release", "tick"} << 1
            << QList<Posted>{press} << QStringList{"00012345 Press Crew"};
    }
    void keptPostingsAreRecordedAtTheTick() {
        QFETCH(QStringList, steps);
        QFETCH(int, keptBeforeTheLastTick);
        QFETCH(QList<Posted>, posted);
        QFETCH(QStringList, open);
        Plant p;
        p.runAll(steps.mid(0, steps.size() - 1));
        QCOMPARE(p.kept(), keptBeforeTheLastTick);
        QCOMPARE(p.station->keptPostings(), keptBeforeTheLastTick);
        QVERIFY2(p.station->title().caption.contains(u"posting"),
                 qPrintable(p.station->title().caption));
        p.run(steps.last());

        QCOMPARE(p.kept(), 0);
        QVERIFY(!QFile::exists(p.plant.file(pending::kFileName)));
        QCOMPARE(p.station->keptPostings(), 0);
        QCOMPARE(jobRows(p.plant), expectedJobRows(posted));
        QCOMPARE(modaRows(p.plant), expectedModaRows(posted));
        QCOMPARE(p.monthlyLines().size(), posted.size());
        for (qsizetype i = 0; i < posted.size(); ++i) {
            QVERIFY(p.monthlyLines()[i].startsWith(QStringLiteral("14 ") + posted[i].job));
            QVERIFY(p.monthlyLines()[i].contains(posted[i].time));
            QVERIFY(p.monthlyLines()[i].endsWith(posted[i].code));
        }
        QStringList listed;
        for (const QString& record : p.openPostingsFile())
            listed << record.left(8 + 1 + 13).trimmed();
        QCOMPARE(listed, open);
        QCOMPARE(p.station->openPostings(), p.openPostingsFile());
        QCOMPARE(p.station->title().caption, QString::fromLatin1(station::kStationTitle));
        QCOMPARE(p.view.told, QStringList{});
    }

    // File > Path to another folder of the station's own, the plant unchanged, while a posting is
    // kept: recorded before the station leaves when the database takes it, else it follows the
    // station and is recorded from there once the database is free; nothing stays behind.
    void keptPostingsFollowTheStationToItsNewFolder_data() {
        QTest::addColumn<bool>("heldAtThePath");
        QTest::newRow("the database free by then") << false;
        QTest::newRow("the database still held") << true;
    }
    void keptPostingsFollowTheStationToItsNewFolder() {
        QFETCH(bool, heldAtThePath);
        Plant p;
        const QString moved = QDir(p.plant.programFolder()).filePath("Station");
        QVERIFY(QDir().mkpath(moved));
        p.runAll({"hold", "02", "03004", "00012345", "+30"});
        QCOMPARE(p.kept(), 1);
        if (!heldAtThePath) p.run("release");
        p.pointAt(p.plant.dataFolder(), moved);
        QCOMPARE(p.kept(), 0);
        QCOMPARE(p.kept(moved), heldAtThePath ? 1 : 0);
        p.runAll({"release", "tick"});
        QCOMPARE(modaRows(p.plant), expectedModaRows({{"00012345", "02", "03004", "09:30:15"}}));
        QCOMPARE(p.kept(moved), 0);
        QCOMPARE(p.station->keptPostings(), 0);
    }

    // A shift event confirmed in the second before File > Path to another plant is its own
    // plant's: recorded there, with its Enter's time, never in the plant the station goes to.
    void aShiftEventConfirmedBeforeFileToPathStaysWithItsPlant() {
        Plant p;
        const QString plantB = QDir(p.plant.programFolder()).filePath("PlantB");
        QVERIFY(QDir().mkpath(plantB));
        QVERIFY(QFile::copy(p.plant.databaseFile(), databaseFileIn(plantB)));
        p.station->shiftButtonPressed("Lunch");
        p.station->shiftEntered("Lunch", "04");
        p.pointAt(plantB, p.plant.dataFolder());
        p.run("tick");
        QCOMPARE(p.plant.column("SELECT JOB || ' ' || EMPLID || ' ' || LOGINTIME FROM MODA"),
                 QStringList{"00009005 04 09:30:15"});
        Database b = Database::open(databaseFileIn(plantB));
        const QueryRows postedInB = b.select("SELECT count(*) FROM MODA");
        QVERIFY(postedInB && postedInB->next());
        QCOMPARE(postedInB->value(0).toInt(), 0);
    }

    // A station started while another program holds the database answers badges and
    // operations from the lists it kept at its last run and keeps the posting; without such
    // lists the badge is refused where the employee sees it. Either way the lists are read at
    // the first tick after the lock.
    void aStartDuringALockAnswersFromTheKeptLists_data() {
        QTest::addColumn<bool>("listsKept");
        QTest::addColumn<QString>("employeeShown");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("kept");
        QTest::newRow("lists kept at the last run") << true << "Press Crew"
                                                    << "" << 1;
        QTest::newRow("no lists kept")
            << false << ""
            << "Sorry, The Database Is Busy: Scan 02 Again In A Moment." << 0;
    }
    void aStartDuringALockAnswersFromTheKeptLists() {
        QFETCH(bool, listsKept);
        QFETCH(QString, employeeShown);
        QFETCH(QString, warning);
        QFETCH(int, kept);
        Plant p;
        const QString lists = QDir(p.plant.dataFolder()).filePath(station::kListsFileName);
        QVERIFY(QFile::exists(lists));
        if (!listsKept) QVERIFY(QFile::remove(lists));
        p.runAll({"hold", "start"});
        QVERIFY(p.station->hasUnread());
        p.run("02");
        QCOMPARE(p.station->display().employee, employeeShown);
        QCOMPARE(p.station->warning(), warning);
        p.runAll({"03004", "00012345"});
        QCOMPARE(p.kept(), kept);

        p.runAll({"release", "tick"});
        QVERIFY(!p.station->hasUnread());
        QCOMPARE(p.station->openJobs().contains("00012345"), true);
        const QList<Posted> recorded =
            kept ? QList<Posted>{{"00012345", "02", "03004", "09:30:15"}} : QList<Posted>{};
        QCOMPARE(jobRows(p.plant), expectedJobRows(recorded));
        QCOMPARE(modaRows(p.plant), expectedModaRows(recorded));
        QCOMPARE(p.kept(), 0);
        if (!kept) {  // the lists read, the badge is taken
            p.runAll({"+60", "02", "03004", "00012345"});
            QCOMPARE(modaRows(p.plant),
                     expectedModaRows({{"00012345", "02", "03004", "09:31:15"}}));
        }
    }

    // A default employee chosen from the lists kept at a start under a lock outlives the
    // employees' read at the first tick after the lock while that employee is on file (a badge
    // scanned before the tick stays shown); one deleted meanwhile is said to be gone.
    void aDefaultChosenDuringALockOutlivesTheReadAfterIt_data() {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("employee still on file") << false;
        QTest::newRow("employee deleted meanwhile") << true;
    }
    void aDefaultChosenDuringALockOutlivesTheReadAfterIt() {
        QFETCH(bool, deleted);
        Plant p;
        p.runAll({"hold", "start"});
        station::Station& s = *p.station;
        for (int i = 0; i < s.employees().size(); ++i)
            if (s.employees()[i].code == u"02") s.chooseDefaultEmployee(i);
        s.defaultsClosed();
        QCOMPARE(s.defaults().employee, QStringLiteral("Press Crew"));
        p.runAll({"release", "04"});
        if (deleted) p.plant.exec("DELETE FROM EMPLOYEES WHERE EmplID = '02'");
        p.run("tick");
        QVERIFY(!s.hasUnread());
        QCOMPARE(s.display().employeeCode, QStringLiteral("04"));
        if (deleted) {
            QCOMPARE(s.defaults().employee, QString());
            QVERIFY(!p.view.findings.isEmpty());
            QVERIFY(p.view.findings.last().message.contains("Press Crew (02) is no longer"));
            return;
        }
        QCOMPARE(s.defaults().employee, QStringLiteral("Press Crew"));
        p.runAll({"Esc", "03004", "00012345"});
        QCOMPARE(modaRows(p.plant), expectedModaRows({{"00012345", "02", "03004", "09:30:15"}}));
    }

    // Esc puts the defaults chosen in the defaults frame on the display, over whatever the
    // scans left there; with no defaults it empties the display. A posting returns to them.
    void escapeReturnsToTheDefaults_data() {
        QTest::addColumn<bool>("defaults");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("shown");  // department, operation, employee, code
        QTest::newRow("defaults chosen") << true << QStringList{"04", "02002", "Esc"}
                                         << QStringList{"Bindery", "Fold", "Press Crew", "02"};
        QTest::newRow("none chosen")
            << false << QStringList{"04", "02002", "Esc"} << QStringList{"", "", "", ""};
        QTest::newRow("after a posting") << true << QStringList{"04", "02002", "00012345"}
                                         << QStringList{"Bindery", "Fold", "Press Crew", "02"};
    }
    void escapeReturnsToTheDefaults() {
        QFETCH(bool, defaults);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        Plant p;
        station::Station& s = *p.station;
        if (defaults) {
            s.chooseDefaultDepartment(int(s.departments().indexOf("Bindery")));
            const auto& ops = s.operations();
            QVERIFY(!ops.isEmpty());
            QVERIFY(s.chooseDefaultOperation(ops.first().description));
            shown[1] = ops.first().description;
            for (int i = 0; i < s.employees().size(); ++i)
                if (s.employees()[i].code == u"02") s.chooseDefaultEmployee(i);
            s.defaultsClosed();
        }
        p.runAll(steps);
        const station::Display& d = s.display();
        QCOMPARE((QStringList{d.department, d.operation.description, d.employee, d.employeeCode}),
                 shown);
    }

    // F1 (the key or its code scanned) logs the shown employee off: that employee's open
    // postings go from the list and the file, every other employee's stay, no row changes.
    void logOffDropsTheEmployeesOpenPostings_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("F1 scanned") << "F1";
        QTest::newRow("F1 pressed") << "";
    }
    void logOffDropsTheEmployeesOpenPostings() {
        QFETCH(QString, how);
        Plant p;
        p.runAll({"02", "03004", "00012345", "+60", "04", "02002", "00012344", "+60", "02", "03004",
                  "00012334"});
        QCOMPARE(p.openPostingsFile().size(), 2);
        const QString rowsBefore = modaRows(p.plant);
        p.run("02");
        if (how.isEmpty())
            p.station->logOff();
        else
            p.run(how);
        QCOMPARE(p.openPostingsFile().size(), 1);
        QVERIFY(p.openPostingsFile().first().startsWith(u"00012344 Maria Lopez"));
        QCOMPARE(p.station->openPostings(), p.openPostingsFile());
        QCOMPARE(modaRows(p.plant), rowsBefore);
    }

    // A job picked from the job list posts as its scan does; a code of an employee's or an
    // operation's length picked is taken as that scan.
    void aPickedJobPostsAsItsScan_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<Posted>>("posted");
        QTest::newRow("job picked") << QStringList{"02", "03004", "pick:00012345"}
                                    << QList<Posted>{{"00012345", "02", "03004", "09:30:15"}};
        QTest::newRow("badge and operation picked")
            << QStringList{"pick:04", "pick:02002", "pick:00012344"}
            << QList<Posted>{{"00012344", "04", "02002", "09:30:15"}};
        QTest::newRow("nothing picked") << QStringList{"02", "03004", "pick:"} << QList<Posted>{};
        QTest::newRow("closed job picked")
            << QStringList{"02", "03004", "pick:00012340"} << QList<Posted>{};
    }
    void aPickedJobPostsAsItsScan() {
        QFETCH(QStringList, steps);
        QFETCH(QList<Posted>, posted);
        Plant p;
        p.runAll(steps);
        QCOMPARE(jobRows(p.plant), expectedJobRows(posted));
        QCOMPARE(modaRows(p.plant), expectedModaRows(posted));
        QCOMPARE(p.monthlyLines().size(), posted.size());
        QCOMPARE(p.openPostingsFile().size(), posted.size());
    }

    // A posting line deleted on a person's word (a double-click): that employee's posting of
    // that job goes from the list and the file; the others stay, no row changes. A line whose
    // name two employees share is refused and changes nothing.
    void aDeletedPostingLeavesTheOthers_data() {
        QTest::addColumn<QString>("sameNameAs04");  // 02's name changed to this first
        QTest::addColumn<int>("deleted");           // the entry deleted
        QTest::addColumn<QStringList>("left");      // jobs left open
        QTest::newRow("first of three") << "" << 0 << QStringList{"00012344", "00012334"};
        QTest::newRow("last of three") << "" << 2 << QStringList{"00012345", "00012344"};
        QTest::newRow("a name two employees share")
            << "Maria Lopez" << 1 << QStringList{"00012345", "00012344", "00012334"};
    }
    void aDeletedPostingLeavesTheOthers() {
        QFETCH(QString, sameNameAs04);
        QFETCH(int, deleted);
        QFETCH(QStringList, left);
        Plant p;
        p.runAll({"02", "03004", "00012345", "+60", "04", "02002", "00012344", "+60", "05", "03004",
                  "00012334"});
        if (!sameNameAs04.isEmpty()) {
            p.plant.exec("UPDATE EMPLOYEES SET Name = ? WHERE EmplID = '05'", {sameNameAs04});
            p.station->RefreshEmpl();
        }
        const QString rowsBefore = modaRows(p.plant);
        const QString line = p.station->openPostings().at(deleted);
        QCOMPARE(p.station->mayDeletePosting(line), sameNameAs04.isEmpty());
        p.station->deletePosting(line);
        QStringList jobs;
        for (const QString& record : p.openPostingsFile()) jobs << record.left(8);
        QCOMPARE(jobs, left);
        QCOMPARE(p.station->openPostings(), p.openPostingsFile());
        QCOMPARE(modaRows(p.plant), rowsBefore);
    }
};

QTEST_GUILESS_MAIN(TestStationServicePaths)
#include "test_station_service_paths.moc"
