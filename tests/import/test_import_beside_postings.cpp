// A large import runs while another process posts: every posting lands within its busy timeout,
// also in the middle of the import. How long the postings took is printed; its target belongs to
// the import benchmark (bench_import), which states the machine's load.

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTest>

#include "../setup/master_windows_support.h"
#include "common/database.h"
#include "common/file_dialog.h"
#include "import/frm_qb_cust_import.h"

using namespace mastertest;

namespace {

constexpr int kCustomers = 10000;
// The program's busy timeout, which the posting station keeps and the import window too.
constexpr int kBusyTimeoutMs = 5000;

// Whole rows of the accounting program's newest layout, with every part the merge writes.
QByteArray largeExport() {
    QByteArray file = "!CUST";
    for (int c = 2; c <= 28; ++c) file += "\tC" + QByteArray::number(c);
    file += "\r\n";
    for (int i = 0; i < kCustomers; ++i) {
        QStringList f(28);
        f[0] = "CUST";
        f[4] = QStringLiteral("Print Buyer %1").arg(i, 5, 10, QChar('0'));
        f[5] = QStringLiteral("%1 Harbour Road").arg(i);
        f[7] = QStringLiteral("\"Fudge, CA 9%1\"").arg(i % 10000, 4, 10, QChar('0'));
        f[14] = "(555) 600-1234";
        f[19] = "Ann Lee";
        f[22] = i % 3 ? "Net 30" : "Due on receipt";
        f[23] = "Y";
        f[24] = "Tax";
        f[25] = "\"1,000.00\"";
        f[27] = "Ann Lee:3:AL";
        file += f.join(u'\t').toLatin1() + "\r\n";
    }
    return file;
}

struct Posting {
    qint64 landedAt, tookMs;
};

}  // namespace

class TestImportBesidePostings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyPostingLandsWhileALargeImportRuns() {
        Fixture<frmQBCustImport> f(true);
        Database::setBusyTimeoutMs(kBusyTimeoutMs);
        OpenFileDialog::setTestMode(true);
        f.plant.write("Large.iif", largeExport());
        frmQBCustImport* w = f.open();
        OpenFileDialog::setNextAnswer(f.plant.file("Large.iif"));
        w->Command1->click();
        w->cmdStart->click();

        const QString station = QDir(f.plant.programFolder()).filePath("Station02");
        QVERIFY(QDir().mkpath(station));
        const QString stop = QDir(f.plant.programFolder()).filePath("stop");
        QProcess poster;
        poster.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        poster.start(POSTING_STATION,
                     {f.plant.databaseFile(), f.plant.dataFolder(), station, stop});
        QVERIFY(poster.waitForReadyRead(30000));  // it posts

        const qint64 started = QDateTime::currentMSecsSinceEpoch();
        w->cmdStrip->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w->cmdExit->isHidden(), 300000);
        const qint64 ended = QDateTime::currentMSecsSinceEpoch();
        QFile(stop).open(QIODevice::WriteOnly);
        QVERIFY(poster.waitForFinished(30000));
        QCOMPARE(poster.exitCode(), 0);  // no posting failed

        QList<Posting> postings;
        for (const QByteArray& line : poster.readAllStandardOutput().split('\n'))
            if (const QList<QByteArray> p = line.split(' '); p.size() == 2)
                postings.append({p[0].toLongLong(), p[1].toLongLong()});
        qint64 longest = 0;
        int during = 0;
        for (const Posting& p : postings) {
            longest = std::max(longest, p.tookMs);
            if (p.landedAt > started && p.landedAt < ended) ++during;
        }
        qInfo(
            "import of %d customers: %lld ms; %d postings landed during it, the longest took "
            "%lld ms",
            kCustomers, ended - started, during, longest);
        QVERIFY2(during >= 2, qPrintable(QString::number(during)));
        QCOMPARE(listed(w->lstCust).size(), kCustomers);
        QCOMPARE(f.plant.column("SELECT count(*) FROM CLIENT WHERE Name LIKE 'Print Buyer %'"),
                 QStringList{QString::number(kCustomers)});
        QCOMPARE(f.plant.column("SELECT count(*) FROM JOB WHERE Emplid = '02' AND "
                                "Job = '00012345'"),
                 QStringList{QString::number(postings.size())});
    }
};

QTEST_MAIN(TestImportBesidePostings)
#include "test_import_beside_postings.moc"
