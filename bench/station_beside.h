#pragma once
// A station posting beside a long run (the import, the archive), in a process of its own as a
// real station posts: the benchmark's program started again with `--posting-station`, stopped by
// a file, its postings' times read back.

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QThread>
#include <vector>

#include "common/clock.h"
#include "common/database.h"
#include "station/posting/posting.h"
#include "station/posting/posting_line.h"

namespace benchstation {

// The station's scans: its employee on an open job, neither of them any plant's own.
constexpr const char* kJob = "00012345";
constexpr const char* kEmployee = "Press Crew";
constexpr const char* kEmployeeId = "Z9";

// The employee and the open job the station posts for, added to `db` once.
inline bool addStationRows(Database& db) {
    return db.execute(QStringLiteral("INSERT INTO EMPLOYEES (EmplID, Name) SELECT ?, ? WHERE NOT "
                                     "EXISTS (SELECT 1 FROM EMPLOYEES WHERE EmplID = ?)"),
                      {QString::fromLatin1(kEmployeeId), QString::fromLatin1(kEmployee),
                       QString::fromLatin1(kEmployeeId)}) &&
           db.execute(QStringLiteral("INSERT INTO JOBLOG (Job, Status) SELECT ?, 0 WHERE NOT "
                                     "EXISTS (SELECT 1 FROM JOBLOG WHERE Job = ?)"),
                      {QString::fromLatin1(kJob), QString::fromLatin1(kJob)});
}

// The station's scans as the station posts them, one every 50 to 250 ms (so that they come at any
// moment of the run's batches) until the stop file appears: within one scan's wait, the check
// that the job is still open, then the posting. Prints "ok <ms>" per posting, from the scan to
// its posting recorded, or "refused" and why. Arguments: the option, the database, the station's
// folder, the stop file.
inline int postingStation(const QStringList& args) {
    const QString database = args[2], folder = args[3], stop = args[4];
    Clock::setFixed({{2026, 12, 14}, {9, 30, 15}});
    QTextStream out(stdout);
    QRandomGenerator pace(7);  // the same scans at every run
    while (!QFile::exists(stop)) {
        const QDateTime at = Clock::now();
        const QString line = PostingLine::build(
            {QString::fromLatin1(kJob), QString::fromLatin1(kEmployee), QStringLiteral("Press"),
             QStringLiteral("Running"), at.time(), QStringLiteral("02002")});
        QElapsedTimer took;
        took.start();
        posting::Result result;
        {
            const LockWaitBudget oneScan;
            // As the station asks it: the check waits for nobody, and while the database cannot
            // say, the posting checks the job itself.
            const auto open = [&] {
                const LockWaitBudget noWait(0);
                return posting::ScanQuestions(database, QStringLiteral("02002"))
                    .jobIsOpen(QString::fromLatin1(kJob));
            }();
            if (!open.none())
                result = posting::postOrKeep(
                    {line, at, QString::fromLatin1(kEmployeeId), database, folder, folder});
            else
                result.failure = posting::Failure::JobNotOpen;
        }
        const double ms = double(took.nsecsElapsed()) / 1e6;
        if (result.ok() && !result.kept)
            out << "ok " << ms << Qt::endl;
        else
            out << "refused " << posting::failureMessage(result, QString::fromLatin1(kEmployee))
                << Qt::endl;
        Clock::advanceSeconds(1);
        QThread::msleep(50 + pace.bounded(200));
    }
    return 0;
}

// Whether this program was started as the station beside a run.
inline bool isPostingStation(int argc, char** argv) {
    return argc == 5 && QByteArray(argv[1]) == "--posting-station";
}

class StationBeside {
public:
    // Posts to `database`, its files in `folder` (which holds the stop file too).
    StationBeside(const QString& database, const QString& folder)
        : stop_(folder + QStringLiteral("/stop")) {
        QFile::remove(stop_);
        process_.setReadChannel(QProcess::StandardOutput);
        process_.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--posting-station"), database, folder, stop_});
        // Its first posting opens its connection and files: started, not yet timed.
        started_ = process_.waitForReadyRead(10000) && process_.readLine().startsWith("ok");
    }
    bool started() const { return started_; }
    // Stops it; its postings' times in milliseconds, empty when one was not recorded.
    std::vector<double> stop() {
        QFile(stop_).open(QIODevice::WriteOnly);
        process_.waitForFinished(10000);
        std::vector<double> waits;
        for (const QByteArray& line : process_.readAllStandardOutput().split('\n')) {
            if (line.startsWith("ok ")) waits.push_back(line.mid(3).toDouble());
            if (line.startsWith("refused")) return {};
        }
        return waits;
    }

private:
    QString stop_;
    QProcess process_;
    bool started_ = false;
};

}  // namespace benchstation
