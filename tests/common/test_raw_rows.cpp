#include <QDir>
#include <QTest>

#include "busy_signs.h"
#include "common/packed_texts.h"
#include "common/raw_rows.h"
#include "test_plant.h"

namespace {

RawRows select(const TestPlant& plant, const QString& sql) {
    DbError error;
    auto rows = RawRows::select(plant.databaseFile(), sql, {}, error);
    if (!rows) qFatal("%s", qPrintable(error.text));
    return std::move(*rows);
}

}  // namespace

class TestRawRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Thousands of distinct texts, short and long (the longest alike in their first 32 bytes),
    // each repeated: every row gets its own text's value, made once per text, and a shared text
    // is one string.
    void repeatedTextsAreMadeOnceAndShared() {
        TestPlant plant;
        plant.exec("CREATE TABLE T (Code TEXT)");
        plant.exec(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 8999)"
            " INSERT INTO T SELECT CASE WHEN i % 3000 = 7 THEN NULL WHEN i % 2 = 0"
            " THEN 'code ' || (i % 3000) WHEN i % 4 = 1 THEN 'a code of twenty bytes ' || (i % "
            "3000)"
            " ELSE 'a code longer than sixteen bytes ' || (i % 3000) END FROM n");
        RawRows rows = select(plant, "SELECT Code, Code FROM T ORDER BY rowid");
        PerText<QString> made;
        int makes = 0;
        QHash<QString, QString> shared;
        qsizetype row = 0;
        while (rows.next()) {
            const int n = int(row++ % 3000);
            const QString expected =
                n == 7       ? QString()
                : n % 2 == 0 ? QStringLiteral("code %1").arg(n)
                : n % 4 == 1 ? QStringLiteral("a code of twenty bytes %1").arg(n)
                             : QStringLiteral("a code longer than sixteen bytes %1").arg(n);
            const QString value = made.of(rows, 0, [&](const QString& text) {
                ++makes;
                return text + u'!';
            });
            QCOMPARE(value, expected + u'!');
            const QString text = rows.sharedText(1);
            QCOMPARE(text, expected);
            if (row > 3000 && !expected.isEmpty())
                QCOMPARE(text.constData(), shared.value(expected).constData());
            shared.insert(expected, text);
        }
        QCOMPARE(row, 9000);
        QCOMPARE(makes, 3000);
    }

    // Texts packed one after another come back whole, and a text cut to five characters as
    // QString::left cuts it, whatever the text holds.
    void packedTextsComeBackAsAdded() {
        const QStringList texts = {"",
                                   "abc",
                                   "abcde",
                                   "abcdefgh",
                                   QString::fromUtf8("ab\u00e9defgh"),
                                   QString::fromUtf8("abcde\u00e9"),
                                   QString::fromUtf8("abcd\U0001F600xyz")};
        PackedTexts packed;
        QList<PackedTexts::Span> whole, left;
        for (const QString& text : texts) {
            const QByteArray utf8 = text.toUtf8();
            whole << packed.add(utf8);
            left << packed.addLeft(utf8, 5);
        }
        for (qsizetype i = 0; i < texts.size(); ++i) {
            QCOMPARE(packed.text(whole[i]), texts[i]);
            QCOMPARE(packed.text(left[i]), texts[i].left(5));
        }
    }

    // Each row's text comes back as the database holds it, null and empty apart, the texts of
    // thousands of rows sharing blocks: each string stays whole after the read is gone, ends in
    // a terminator, and a change to one leaves the others as they were.
    void blockTextsAreTheTextsRead() {
        TestPlant plant;
        plant.exec("CREATE TABLE T (Text TEXT)");
        const QStringList texts = {QString(),
                                   "",
                                   "00200001",
                                   "Business cards, 4/4",
                                   QString::fromUtf8("Caf\u00e9 Lumi\u00e8re"),
                                   QString::fromUtf8("Smile \U0001F600"),
                                   QString(33000, u'x')};  // longer than any block
        for (const QString& text : texts)
            plant.exec("INSERT INTO T VALUES (?)", {text.isNull() ? QVariant() : text});
        for (int doubled = 0; doubled < 6; ++doubled)
            plant.exec("INSERT INTO T SELECT Text FROM T ORDER BY rowid");
        QStringList expected, read;
        {
            RawRows rows = select(plant, "SELECT Text FROM T ORDER BY rowid");
            while (rows.next()) {
                expected << texts[expected.size() % texts.size()];
                read << rows.blockText(0);
            }
        }
        QCOMPARE(read.size(), texts.size() * 64);
        for (qsizetype i = 0; i < read.size(); ++i) {
            QCOMPARE(read[i], expected[i]);
            QCOMPARE(read[i].isNull(), expected[i].isNull());
            if (!read[i].isNull()) QCOMPARE(read[i].utf16()[read[i].size()], u'\0');
        }
        read[2].append(u'!');
        read[3].prepend(u'?');
        QCOMPARE(read[2], expected[2] + u'!');
        QCOMPARE(read[3], u'?' + expected[3]);
        QCOMPARE(read[4], expected[4]);
        QCOMPARE(read[1], expected[1]);
    }

    // A column of dates read row after row gives each text's date as isoDate does: in the month
    // of the row before or not, a day the month lacks, a text that is no date.
    void datesReadInTurnAreTheirTextsDays() {
        TestPlant plant;
        plant.exec("CREATE TABLE T (Day TEXT)");
        const QList<QVariant> days = {
            "2024-04-30", "2024-04-01", "2024-04-31", "2024-04-00", "2024-04-3x", "2024-04-30x",
            "2024-04-3",  "2024-04-15", QVariant(),   "2024-04-15", "",           "2024-02-29",
            "2023-02-29", "2023-02-28", "2024-13-01", "2024-13-01", "0000-01-05", "0000-01-05",
            "2024-05-01", "2024-04-30", "2024-04-3:", "2024-04-30"};
        for (const QVariant& day : days) plant.exec("INSERT INTO T VALUES (?)", {day});
        RawRows rows = select(plant, "SELECT Day, Day FROM T ORDER BY rowid");
        for (const QVariant& day : days) {
            QVERIFY(rows.next());
            const QByteArray text = day.toString().toLatin1();
            const QDate expected = isoDate(text.constData(), text.size());
            QCOMPARE(rows.date(1), expected);
            QCOMPARE(rows.date(1).isValid(), expected.isValid());
        }
        QVERIFY(!rows.next());
    }

    // Every day of five centuries is the day QDate reads from its ISO text, and a text that names
    // no day is no date.
    void isoDatesAreTheDaysTheyName() {
        for (QDate day(1600, 1, 1); day.year() < 2100; day = day.addDays(1)) {
            const QByteArray text = day.toString(Qt::ISODate).toLatin1();
            QCOMPARE(isoDate(text.constData(), text.size()), day);
        }
        const char* notDays[] = {"2023-02-29", "1900-02-29", "2024-04-31", "2024-13-01",
                                 "2024-00-10", "2024-01-00", "0000-01-01", "2024-1-01x",
                                 "abcd-ef-gh", "2024-01-32",
                                 // a character just beside the digits, in each place (bytes
                                 // above ASCII in octal: a hex escape runs on into the digits)
                                 "/024-01-01", "20:4-01-01", "2024-/1-01", "2024-0:-01",
                                 "2024-01-/1", "2024-01-0:", "2\26024-01-01", "2024-01-0\271", ""};
        for (const char* text : notDays)
            QVERIFY2(!isoDate(text, qsizetype(strlen(text))).isValid(), text);
        QCOMPARE(isoDate("2000-02-29", 10), QDate(2000, 2, 29));
        QCOMPARE(isoDate("0001-01-01", 10), QDate(1, 1, 1));
        QCOMPARE(isoDate("9999-12-31", 10), QDate(9999, 12, 31));
    }

    // The room a report reserves for the jobs: at least their number while their rowids lie
    // together, and bounded when one row's rowid lies far off, where the span alone would ask
    // for more memory than any machine has.
    void reservedRoomIsBounded() {
        TestPlant plant(true);
        const qsizetype jobs = plant.rowCount("JOBLOG");
        QVERIFY(jobs > 1);
        QVERIFY(RawRows::rowidSpan(plant.databaseFile(), "JOBLOG") >= jobs);
        plant.exec(
            "UPDATE JOBLOG SET rowid = 4611686018427387904 WHERE rowid = "
            "(SELECT max(rowid) FROM JOBLOG)");
        const qsizetype span = RawRows::rowidSpan(plant.databaseFile(), "JOBLOG");
        QVERIFY2(span >= jobs && span <= (qsizetype(1) << 22), qPrintable(QString::number(span)));
    }

    // Another station's lock is waited for as every read waits: the busy sign after the first
    // 200 ms, and no longer than the step's budget, whether the lock meets the statement being
    // made or its first row.
    void aLockIsWaitedForWithinTheStepsBudget() {
        TestPlant plant;
        BusySigns signs(600);
        const QString read = "SELECT count(*) FROM DEPTS";
        RawRows made = select(plant, read);
        Database other = Database::open(plant.databaseFile());
        QVERIFY(other.execute("BEGIN EXCLUSIVE"));
        signs.restart();
        {
            const LockWaitBudget oneStep;
            QVERIFY(!made.next());
            DbError error;
            QVERIFY(!RawRows::select(plant.databaseFile(), read, {}, error));
            QCOMPARE(error.number, kDbBusy);
        }
        QCOMPARE(made.error().number, kDbBusy);
        signs.verifyOneWholeWait(600);

        // A step that waits less ends on its own time, without a sign.
        signs.restart();
        {
            const LockWaitBudget check(100);
            DbError error;
            QVERIFY(!RawRows::select(plant.databaseFile(), read, {}, error));
        }
        QVERIFY2(signs.sleptMs() <= 100, qPrintable(QString::number(signs.sleptMs())));
        QVERIFY(signs.none());

        QVERIFY(other.execute("ROLLBACK"));
        RawRows again = select(plant, read);
        QVERIFY(again.next());
    }

    // A folder's name is a file name, not part of a URI: '#', '?', '%' and letters beyond ASCII
    // name the folder they name. Read past the lock, a held file answers at once.
    void aFolderNamedWithAnyCharactersIsRead() {
        TestPlant plant;
        const QString folder = plant.programFolder() + "/Werk Süd #2 ?a=%41";
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + "/plant.dud";
        QVERIFY(QFile::copy(plant.databaseFile(), file));
        const QString read = "SELECT count(*) FROM DEPTS";
        const qint64 departments = [&] {
            RawRows rows = select(plant, read);
            return rows.next() ? rows.integer(0) : -1;
        }();
        Database other = Database::open(file);
        QVERIFY(other.execute("BEGIN EXCLUSIVE"));
        for (const auto locks : {RawRows::Locks::Waited, RawRows::Locks::ReadPast}) {
            const LockWaitBudget noWait(0);
            DbError error;
            auto rows = RawRows::select(file, read, {}, error, locks);
            const bool answered = rows && rows->next();
            QCOMPARE(answered, locks == RawRows::Locks::ReadPast);
            if (answered) QCOMPARE(rows->integer(0), departments);
        }
        QVERIFY(other.execute("ROLLBACK"));
        DbError error;
        auto rows = RawRows::select(file, read, {}, error);
        QVERIFY(rows && rows->next());
        QCOMPARE(rows->integer(0), departments);
    }
};

QTEST_MAIN(TestRawRows)
#include "test_raw_rows.moc"
