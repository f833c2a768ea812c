// The open postings as the station lists them, alone, on a station folder of its own: the list
// shows what the file holds after each step, and a step the file refuses is told.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "station/open_postings_list.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/posting_line.h"

using station::OpenPostings;

namespace {

QString line(const QString& job, const QString& employee) {
    return PostingLine::build({job, employee, "Bindery", "Stitching", QTime(9, 30, 15), "30001"});
}

QString blank() {
    return QString(openpostings::kRecordLength, ' ');
}

struct Folder {
    explicit Folder(const QStringList& records) {
        QFile file(dir.filePath(openpostings::kFileName));
        file.open(QIODevice::WriteOnly);
        file.write(openpostings::content(records));
    }
    QStringList held() { return OpenPostingsFile(dir.path()).read().value_or(QStringList{}); }
    QTemporaryDir dir;
};

}  // namespace

class TestOpenPostingsList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each step leaves the file and the list alike: an employee's postings and the records
    // holding none go, a deleted posting goes alone.
    void eachStepLeavesWhatTheFileHolds_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("left");
        const QStringList all{line("00012345", "Press Crew"), blank(),
                              line("00012346", "Maria Lopez"), line("00012347", "Press Crew")};
        QTest::newRow("an employee logs off") << "employee" << QStringList{all[2]};
        QTest::newRow("a posting deleted") << "posting" << QStringList{all[1], all[2], all[3]};
        QTest::newRow("records without a posting")
            << "without" << QStringList{all[0], all[2], all[3]};
    }
    void eachStepLeavesWhatTheFileHolds() {
        QFETCH(QString, step);
        QFETCH(QStringList, left);
        Folder folder({line("00012345", "Press Crew"), blank(), line("00012346", "Maria Lopez"),
                       line("00012347", "Press Crew")});
        OpenPostings list;
        const QString path = folder.dir.path();
        std::optional<int> failed;
        if (step == "employee") failed = list.dropEmployee(path, "Press Crew");
        if (step == "posting")
            failed = list.dropPosting(path, "00012345", PostingLine::nameField("Press Crew"));
        if (step == "without") failed = list.dropRecordsWithoutPosting(path);
        QVERIFY(!failed);
        QCOMPARE(folder.held(), left);
        QCOMPARE(list.lines(), left);
    }

    // A file that cannot be rebuilt stays whole; the list shows it and the error is handed back.
    void aRefusedRebuildLeavesTheFileWhole() {
        Folder folder({line("00012345", "Press Crew"), blank()});
        QVERIFY(QDir(folder.dir.path()).mkdir(openpostings::kWorkFileName));
        OpenPostings list;
        const auto failed = list.dropRecordsWithoutPosting(folder.dir.path());
        QVERIFY(failed);
        QCOMPARE(list.lines(), folder.held());
        QCOMPARE(list.lines().size(), 2);
    }

    // The name the employee test reads: cut to 13 characters only while the file holds records.
    void theTestedNameIsCutWhileTheFileHoldsRecords() {
        Folder empty({});
        QCOMPARE(OpenPostings::testedName(empty.dir.path(), "Maintenance Crew Lead"),
                 "Maintenance Crew Lead");
        Folder held({line("00012348", "Maintenance Crew")});
        QCOMPARE(OpenPostings::testedName(held.dir.path(), "Maintenance Crew Lead"),
                 "Maintenance C");
        QVERIFY(OpenPostings::hasPostingOf(held.dir.path(), "Maintenance C"));
        QVERIFY(!OpenPostings::hasPostingOf(held.dir.path(), "Maria Lopez"));
    }

    // Reloaded from a folder it cannot read, the list stays, or goes for a folder taken anew.
    void anUnreadableFolderKeepsTheListUnlessTakenAnew() {
        OpenPostings list;
        list.take({line("00012345", "Press Crew")});
        list.reload("/nonexistent/station/folder");
        QCOMPARE(list.lines().size(), 1);
        list.reload("/nonexistent/station/folder", true);
        QVERIFY(list.lines().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestOpenPostingsList)
#include "test_open_postings_list.moc"
