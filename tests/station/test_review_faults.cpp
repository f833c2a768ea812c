#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <csignal>

#include "station/posting/monthly_activity_file.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/posting.h"
#include "station/window/shift_dialog.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "test_plant.h"

namespace {

const QString kLine = "00012345 Press Crew    Bindery, Stitching   09:30:15     03004";
const QString kOther = "00012346 Maria Lopez   Press, Running       08:00:00     02002";

// Files may grow to `bytes` only while it lives, as on a disk that runs full mid-write.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

// A scan that the scanner has typed but the station has not yet read.
void queueScan(Wexbury1& station, const QString& code) {
    auto post = [&](int key, const QString& text) {
        QCoreApplication::postEvent(station.txtEmpC,
                                    new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    };
    for (QChar c : code) post(Qt::Key_0 + c.digitValue(), QString(c));
    post(Qt::Key_Return, QStringLiteral("\r"));
}

}  // namespace

class TestReviewFaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A line that does not fit whole must not stay in part: the next posting's line would be
    // joined to it and both would be misread.
    void monthlyLineIsAppendedWholeOrNotAtAll() {
        TestPlant plant(true);
        const QByteArray earlier = monthly::lineBytes(TestPlant::kNow.date(), kLine);
        plant.write("WX2612.dat", earlier);
        monthly::AppendResult appended;
        {
            FileSizeLimit limit(earlier.size() + 20);
            appended = monthly::PostFile(plant.dataFolder(), TestPlant::kNow, kLine);
        }
        QVERIFY(!appended.ok);
        QCOMPARE(plant.read("WX2612.dat"), earlier);
    }

    // When no work file can be made beside LogFile.Dat, a posting that is taken back must still
    // leave the open postings as they were, not list a posting it reports as not saved.
    void refusedPostingLeavesTheOpenPostingsAsTheyWere() {
        TestPlant plant(true);
        const QByteArray before = openpostings::content({kOther});
        plant.write("LogFile.Dat", before);
        QVERIFY(QDir(plant.dataFolder()).mkdir(openpostings::kWorkFileName));
        const QString missing = QDir(plant.programFolder()).filePath("missing");
        const posting::Result result = posting::recordPosting(
            {kLine, TestPlant::kNow, "02", plant.databaseFile(), missing, plant.dataFolder()});
        QCOMPARE(int(result.failure), int(posting::Failure::MonthlyFile));
        QCOMPARE(plant.rowCount("MODA"), 0);
        QCOMPARE(plant.read("LogFile.Dat"), before);
    }

    // The employee of a shift event is on a job, so handing the event over lets pending events
    // run; a second employee's scan read then is a scan of its own, and the event stays with
    // the employee who confirmed it.
    void shiftEventStaysWithItsEmployee() {
        StartedStation started;
        auto& [plant, station] = started;
        scanAll(station, {"04", "03004", "00012345"});
        station.cmdAction.at(0)->click();  // Lunch
        ShiftDialog* dialog = openShiftDialog();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->txtEntry, "04");
        QTest::keyClick(dialog->txtEntry, Qt::Key_Return);
        queueScan(station, "05");
        station.Timer1_Timer();
        QCoreApplication::processEvents();
        QCOMPARE(plant.column("SELECT Emplid || ' ' || Job || ' ' || Code FROM JOB ORDER BY rowid"),
                 (QStringList{"04 00012345 03004", "04 00009005 09001"}));
        QCOMPARE(station.txtEmplCode->text(), "05");  // read after the event, not lost
    }
};

QTEST_MAIN(TestReviewFaults)
#include "test_review_faults.moc"
