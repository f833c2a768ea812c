/*
 * Tests the password store, which keeps each code in table PWD as a salted PBKDF2-SHA256 stored
 * form checked against a typed code under a key. A first read creates and seeds the table: from
 * the legacy list file once, if it has items, or else with the default code. The namespace helpers
 * read a row through readPassword, list stored forms by ID, and return the raw database bytes so
 * each test can check that no plain code was written. initTestCase lowers the rounds for new codes
 * before any test runs. The seeding tests install a hook that runs before each derivation, and
 * every test that installs it must clear it afterwards.
 */
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include "common/file_names.h"
#include "common/program_state.h"
#include "setup/gate/password_store.h"
#include "setup/gate/stock_caption.h"
#include "test_plant.h"

using passwords::CodeChangeStep;

// Lets codeChangeStep_data hold CodeChangeStep values in a QTest data column.
Q_DECLARE_METATYPE(passwords::CodeChangeStep)

namespace {

// The key for every stored form made or matched here; settingsFileGivesDefaultCodeAndKey shows
// that readFrom falls back to this same key when no security.ini is found.
const QString kKey = QStringLiteral("MAP VERNIER");
// Default settings, whose code matches "73950" under kKey, as
// firstReadCreatesTheTableWithTheDefaultCode checks.
const passwords::SecuritySettings kDefaults;

QString legacyListIn(const TestPlant& plant) {
    return files::inFolder(plant.dataFolder(), passwords::kLegacyListFile);
}

// A read can create the table, seed the default code or import the legacy list as a side effect,
// so the tests use it both to fetch a row and to trigger seeding.
passwords::StoredCode read(const TestPlant& plant, int id) {
    return passwords::readPassword(plant.databaseFile(), legacyListIn(plant), id, kDefaults);
}

// Ordered by ID, so index 0 is the lowest ID present, which is not ID 1 once row 1 has been
// deleted.
QStringList storedRows(const TestPlant& plant) {
    return plant.column("SELECT PASSWORD FROM PWD ORDER BY ID");
}

// Raw file bytes, so a plain code left anywhere in the file, not just in a column, is caught.
QByteArray databaseBytes(const TestPlant& plant) {
    return plant.read("DOVovu.dud");
}

}  // namespace

class TestPasswordStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { passwords::setRoundsForNewCodes(1000); }

    void demoPlantHoldsTheDefaultCodeHashed() {
        TestPlant plant(true);
        const QString stored = storedRows(plant).value(0);
        // The demo plant's row carries 600000 rounds, so it was made without the 1000 set in
        // initTestCase.
        QVERIFY(stored.startsWith("$pbkdf2-sha256$i=600000$"));
        QVERIFY(passwords::matches("73950", stored, kKey));
        QVERIFY(!databaseBytes(plant).contains("73950"));
    }

    void storedFormTakesOnlyTheExactCode() {
        const QString stored = passwords::storedForm("A!12", kKey);
        QVERIFY(stored.startsWith("$pbkdf2-sha256$i=1000$"));
        QVERIFY(!stored.contains("A!12"));
        QVERIFY(passwords::matches("A!12", stored, kKey));
        for (const char* wrong : {"a!12", "A!12 ", " A!12", "A!1", ""})
            QVERIFY2(!passwords::matches(wrong, stored, kKey), wrong);
        QVERIFY(!passwords::matches("A!12", stored, "ANOTHER KEY"));
        QVERIFY(passwords::storedForm("A!12", kKey) != stored);  // a new salt every time
    }

    void damagedStoredFormsMatchNothing_data() {
        QTest::addColumn<QString>("stored");
        const QString good = passwords::storedForm("AB12", kKey);
        QString otherDigest = good;  // one character inside the digest, never its padding
        // The third character after the last '$' lies away from the separator and from the end
        // where padding sits; flipping it between 'A' and 'B' keeps a base64 character but changes
        // the digest.
        const qsizetype inside = good.lastIndexOf(u'$') + 3;
        otherDigest[inside] = good[inside] == u'A' ? u'B' : u'A';
        QTest::newRow("empty") << QString();
        QTest::newRow("a legacy cipher text") << QStringLiteral("x7Qe2p");
        // Upper-casing alters the prefix and the base64 text alike, so the whole form must be
        // refused.
        QTest::newRow("upper-cased") << good.toUpper();
        QTest::newRow("digest changed") << otherDigest;
        QTest::newRow("rounds not a number") << QString(good).replace("i=1000", "i=many");
        // A round count far above any the store writes must also give no match.
        QTest::newRow("rounds beyond reason") << QString(good).replace("i=1000", "i=999999999");
    }
    void damagedStoredFormsMatchNothing() {
        QFETCH(QString, stored);
        QVERIFY(!passwords::matches("AB12", stored, kKey));
    }

    void trimAtNull_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("blanks") << "  ab c  "
                                << "ab c";
        // The explicit length keeps the NUL inside the string: "ab \0 junk" is cut to "ab " before
        // the NUL, then trimmed to "ab".
        QTest::newRow("nul") << QString::fromLatin1("ab \0 junk", 9) << "ab";
        // Cutting at the NUL leaves " ", which trims to the empty string.
        QTest::newRow("nul first") << QString::fromLatin1(" \0ab", 4) << "";
        QTest::newRow("none") << ""
                              << "";
    }
    void trimAtNull() {
        QFETCH(QString, raw);
        QFETCH(QString, cleaned);
        QCOMPARE(passwords::trimAtNull(raw), cleaned);
    }

    void legacyItems_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("lines") << QByteArray("one\r\ntwo\r\n") << QStringList{"one", "two"};
        QTest::newRow("commas and blanks")
            << QByteArray(" a , b,c\n") << QStringList{"a", "b", "c"};
        // The quotes keep "x, y" as one item, and the blank outside them is dropped before "z".
        QTest::newRow("quoted comma") << QByteArray("\"x, y\" ,z") << QStringList{"x, y", "z"};
        QTest::newRow("empty lines skipped")
            << QByteArray("a\r\n\r\nb\r\n\r\n") << QStringList{"a", "b"};
        // Empty lines are skipped, but an empty item between two commas is kept in its place.
        QTest::newRow("empty item kept") << QByteArray("a,,b") << QStringList{"a", "", "b"};
        // The byte 0xE9 becomes é, so the list is decoded as a single-byte code page, not as
        // UTF-8.
        QTest::newRow("ANSI") << QByteArray("caf\xe9") << QStringList{QString::fromUtf8("café")};
    }
    void legacyItems() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, items);
        QCOMPARE(passwords::legacyItems(content), items);
    }

    // No PWD table exists yet: the first read makes it with rows 1 and 2, both holding the default
    // code, and returns row 1's form.
    void firstReadCreatesTheTableWithTheDefaultCode() {
        TestPlant plant;
        const auto first = read(plant, 1);
        QVERIFY(!first.error.isError());
        QVERIFY(passwords::matches("73950", first.stored, kKey));
        const QStringList rows = storedRows(plant);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0], first.stored);
        QVERIFY(passwords::matches("73950", rows[1], kKey));
        // The same salted form comes back, so the second read found the row and derived nothing
        // new.
        QCOMPARE(read(plant, 1).stored, first.stored);  // the next read finds row 1
        QVERIFY(!databaseBytes(plant).contains("73950"));
    }

    void aMissingRowGetsTheDefaultCode() {
        TestPlant plant;
        QVERIFY(!passwords::setCode(plant.databaseFile(), 1, "abc", kDefaults).isError());
        const auto third = read(plant, 3);
        QVERIFY(passwords::matches("73950", third.stored, kKey));
        // Only the asked row is added: row 2 stays absent although row 3 now exists.
        QCOMPARE(plant.column("SELECT ID FROM PWD ORDER BY ID"), QStringList({"1", "3"}));
        QVERIFY(passwords::matches("ABC", read(plant, 1).stored, kKey));
    }

    void emptyTableImportsTheLegacyListHashed() {
        TestPlant plant;
        QVERIFY(!passwords::setCode(plant.databaseFile(), 1, "x", kDefaults).isError());
        plant.exec("DELETE FROM PWD");
        // Each code holds a character base64 never writes: a salt or digest cannot hold it by
        // chance.
        plant.write("DSADMIN.TER", QByteArray("gate!1, \"Ab,c\"\r\n  z!9 \0tail\r\n", 29));
        const auto second = read(plant, 2);
        // Row 2 holds the list's second item, upper-cased.
        QVERIFY(passwords::matches("AB,C", second.stored, kKey));
        const QStringList rows = storedRows(plant);
        QCOMPARE(rows.size(), 3);
        QVERIFY(passwords::matches("GATE!1", rows[0], kKey));
        QVERIFY(passwords::matches("Z!9", rows[2], kKey));
        const QByteArray bytes = databaseBytes(plant);
        for (const char* plain : {"gate!1", "GATE!1", "Ab,c", "AB,C", "z!9", "Z!9"})
            QVERIFY2(!bytes.contains(plain), plain);
        // Imported once: a changed list has no effect on a filled table.
        plant.write("DSADMIN.TER", "other\r\n");
        // Row 1 still holds the imported form, not one made from "other".
        QCOMPARE(read(plant, 1).stored, rows[0]);
    }

    void legacyListEdgeCases() {
        TestPlant plant;
        QVERIFY(!passwords::setCode(plant.databaseFile(), 1, "x", kDefaults).isError());
        plant.exec("DELETE FROM PWD");
        plant.write("dsadmin.ter", "a1\r\nb2\r\n");
        const auto beyond = read(plant, 5);  // fewer items than the asked row
        QVERIFY(!beyond.error.isError());
        // Asking beyond the list returns an empty form without an error, and the two items are
        // still imported.
        QVERIFY(beyond.stored.isEmpty());
        QCOMPARE(storedRows(plant).size(), 2);

        plant.exec("DELETE FROM PWD");
        plant.write("dsadmin.ter", "");  // an empty list counts as none
        QVERIFY(passwords::matches("73950", read(plant, 1).stored, kKey));
        QCOMPARE(storedRows(plant).size(), 2);

        plant.exec("DELETE FROM PWD");
        plant.write("dsadmin.ter", "a1,,b2\r\n");  // an empty code is refused, and all with it
        const auto refused = read(plant, 1);
        // The empty middle item breaks a table constraint, and none of the three rows is kept.
        QCOMPARE(refused.error.number, kDbConstraintError);
        QVERIFY(refused.stored.isEmpty());
        QCOMPARE(storedRows(plant).size(), 0);
    }

    void settingsFileGivesDefaultCodeAndKey() {
        TestPlant plant;
        {
            QSettings ini(plant.file("security.ini"), QSettings::IniFormat);
            ini.setValue("Security/DefaultCode", "SEED7");
            ini.setValue("Security/Key", "ANOTHER KEY");
        }
        // The QSettings block above is closed first, so its destructor has written the file before
        // readFrom reads it.
        const auto settings = passwords::SecuritySettings::readFrom(plant.dataFolder());
        QCOMPARE(settings.defaultCode, QStringLiteral("SEED7"));
        const auto first =
            passwords::readPassword(plant.databaseFile(), legacyListIn(plant), 1, settings);
        QVERIFY(passwords::matches("SEED7", first.stored, "ANOTHER KEY"));
        QVERIFY(!passwords::matches("SEED7", first.stored, kKey));
        // The program folder has no security.ini, so the built-in code and key come back.
        const auto missing = passwords::SecuritySettings::readFrom(plant.programFolder());
        QCOMPARE(missing.defaultCode, QStringLiteral("73950"));
        QCOMPARE(missing.key, kKey);
    }

    void readFailures() {
        TestPlant plant;
        const auto noDatabase =
            passwords::readPassword(plant.file("none.dud"), legacyListIn(plant), 1, kDefaults);
        QVERIFY(noDatabase.error.isError());
        QVERIFY(noDatabase.stored.isEmpty());

        plant.exec("DROP TABLE PWD");
        // This table has no constraints, so the NULL password below can be inserted.
        plant.exec("CREATE TABLE PWD (ID INTEGER, PASSWORD TEXT)");  // an old, unchecked table
        plant.exec("INSERT INTO PWD VALUES (1, NULL)");
        const auto null = read(plant, 1);
        // A NULL stored form is reported with error 94 and this text.
        QCOMPARE(null.error.number, 94);
        QCOMPARE(null.error.text, QStringLiteral("Invalid use of Null"));
    }

    // A code change as File Maintenance makes it: checked against the stored code, its stored
    // form worked out, then written over row 1's; a row missing is added.
    void saveAddsOrOverwritesTheNormalizedCode() {
        TestPlant plant;
        QVERIFY(!passwords::setCode(plant.databaseFile(), 1, "first", kDefaults).isError());
        // "first" matches the stored "FIRST", and " new!1 " agrees with "NEW!1" once trimmed and
        // upper-cased, so the step is Save and newStored holds the form to write.
        const passwords::CodeChange change = passwords::checkCodeChange(
            plant.databaseFile(), legacyListIn(plant), kDefaults, "first", " new!1 ", "NEW!1");
        QCOMPARE(change.step, CodeChangeStep::Save);
        QVERIFY(!passwords::saveStoredForm(plant.databaseFile(), 1, change.newStored).isError());
        // Row 4 does not exist, so this save adds it, giving two rows.
        QVERIFY(!passwords::saveStoredForm(plant.databaseFile(), 4,
                                           passwords::storedForm("FO!UR", kKey))
                     .isError());
        const QStringList rows = storedRows(plant);
        QCOMPARE(rows.size(), 2);
        QVERIFY(passwords::matches("NEW!1", rows[0], kKey));
        QVERIFY(passwords::matches("FO!UR", rows[1], kKey));
        // toUpper also catches a lower-case copy of the code.
        QVERIFY(!databaseBytes(plant).toUpper().contains("NEW!1"));
        QVERIFY(!databaseBytes(plant).toUpper().contains("FO!UR"));
    }

    void saveFailures() {
        TestPlant plant;
        plant.exec("DROP TABLE PWD");  // a database without the table: a save does not make it
        QVERIFY(
            passwords::saveStoredForm(plant.databaseFile(), 1, passwords::storedForm("ABC", kKey))
                .isError());
        QVERIFY(!passwords::setCode(plant.databaseFile(), 1, "abc", kDefaults).isError());
        const QString before = storedRows(plant).value(0);
        // A new code of blanks only is no code: nothing to store.
        const passwords::CodeChange blanks = passwords::checkCodeChange(
            plant.databaseFile(), legacyListIn(plant), kDefaults, "abc", "   ", "   ");
        // The blanks give a newStored that the table's constraint refuses, and row 1 keeps its
        // form.
        QCOMPARE(passwords::saveStoredForm(plant.databaseFile(), 1, blanks.newStored).number,
                 kDbConstraintError);
        QCOMPARE(storedRows(plant).value(0), before);
    }

    void stationReadSeedsOnlyATableWithoutCodes() {
        TestPlant plant;
        auto readMaster = [&plant] {
            return passwords::readMasterCode(plant.databaseFile(), legacyListIn(plant), kDefaults);
        };
        // readMasterCode on a table without codes seeds rows 1 and 2 with the default code.
        passwords::StoredCode read = readMaster();
        QVERIFY(!read.error.isError());
        QVERIFY(passwords::matches("73950", read.stored, kKey));
        QCOMPARE(plant.column("SELECT ID FROM PWD ORDER BY ID"), QStringList({"1", "2"}));
        QCOMPARE(readMaster().stored, read.stored);  // read again, not seeded again

        // A table holding codes, but not row 1, is reported and left as it is.
        plant.exec("DELETE FROM PWD WHERE ID = 1");
        read = readMaster();
        // With other rows present and row 1 missing, the read fails with 3021 and this text, and
        // seeds nothing.
        QCOMPARE(read.error.number, 3021);
        QCOMPARE(read.error.text, QStringLiteral("No current record."));
        QCOMPARE(storedRows(plant).size(), 1);

        // An emptied table is seeded from the legacy list when there is one.
        plant.exec("DELETE FROM PWD");
        // Two items make two rows, and row 1 holds "FIRST".
        plant.write(passwords::kLegacyListFile, "first,second");
        read = readMaster();
        QVERIFY(passwords::matches("FIRST", read.stored, kKey));
        QCOMPARE(storedRows(plant).size(), 2);
    }

    // Each code's digest (a second or more) is worked out while the plant is not locked: another
    // station's posting gets in during every one, and the table is then written whole.
    void seedingHoldsNoLockWhileDigestsAreWorkedOut_data() {
        QTest::addColumn<QByteArray>("legacyList");
        QTest::addColumn<bool>("rowsBefore");    // rows 1 and 2 stored, row 3 asked for
        QTest::addColumn<QStringList>("codes");  // by ID, as stored afterwards
        QTest::newRow("default code") << QByteArray() << false << QStringList{"73950", "73950"};
        QTest::newRow("old code list") << QByteArray("one,\"t,wo\"\r\nthree\r\n") << false
                                       << QStringList{"ONE", "T,WO", "THREE"};
        // Rows 1 and 2 are set first, and asking for row 3 adds only row 3 with the default code.
        QTest::newRow("a missing row") << QByteArray() << true << QStringList{"A1", "B2", "73950"};
    }
    void seedingHoldsNoLockWhileDigestsAreWorkedOut() {
        QFETCH(QByteArray, legacyList);
        QFETCH(bool, rowsBefore);
        QFETCH(QStringList, codes);
        TestPlant plant;
        // Each derivation inserts one Probe row from a second connection, so Probe's row count
        // counts the derivations that ran while the writes went through.
        plant.exec("CREATE TABLE Probe (x)");
        if (!legacyList.isEmpty()) plant.write(passwords::kLegacyListFile, legacyList);
        if (rowsBefore) {
            QVERIFY(!passwords::setCode(plant.databaseFile(), 1, "a1", kDefaults).isError());
            QVERIFY(!passwords::setCode(plant.databaseFile(), 2, "b2", kDefaults).isError());
        }
        const int timeout = Database::busyTimeoutMs();
        // With 100 ms, an insert blocked by a lock held during derivation fails quickly and is
        // counted as refused instead of waiting.
        Database::setBusyTimeoutMs(100);
        // Put back even when a check below fails: the hook names this test's own variables.
        const auto putBack = qScopeGuard([timeout] {
            passwords::setBeforeDerivation({});
            Database::setBusyTimeoutMs(timeout);
        });
        int derivations = 0, writesRefused = 0;
        passwords::setBeforeDerivation([&] {
            ++derivations;
            Database other = Database::open(plant.databaseFile());
            if (!other.execute("INSERT INTO Probe VALUES (1)")) ++writesRefused;
        });
        const auto read = passwords::readPassword(plant.databaseFile(), legacyListIn(plant),
                                                  rowsBefore ? 3 : 1, kDefaults);
        // Cleared here so the checks below run without the hook; the guard clears it again if a
        // check fails.
        passwords::setBeforeDerivation({});
        Database::setBusyTimeoutMs(timeout);
        QVERIFY(!read.error.isError());
        QCOMPARE(writesRefused, 0);
        // Every derivation left a Probe row, so none of them ran while this station held the lock.
        QCOMPARE(plant.rowCount("Probe"), derivations);
        const QStringList rows = storedRows(plant);
        QCOMPARE(rows.size(), codes.size());
        for (int i = 0; i < codes.size(); ++i)
            QVERIFY2(passwords::matches(codes[i], rows[i], kKey), qPrintable(codes[i]));
        QCOMPARE(read.stored, rows[rowsBefore ? 2 : 0]);
        // One digest is derived for the default code although two rows are written, one for the
        // single missing row, and one for each list item, giving 3 for the old code list.
        QCOMPARE(derivations, rowsBefore ? 1 : legacyList.isEmpty() ? 1 : codes.size());
    }

    // Another station seeds the table while this one works out its digest: its codes stand, and
    // this station reads them rather than writing its own beside them.
    void aTableSeededMeanwhileIsTakenAsItStands() {
        TestPlant plant;
        const QString others = passwords::storedForm("OTHER", kKey);
        passwords::setBeforeDerivation([&] {
            // Run on the first derivation, this fills rows 1 and 2 as another station would while
            // the read is working out its own form.
            plant.exec("INSERT INTO PWD (ID, PASSWORD) VALUES (1, ?), (2, ?)", {others, others});
        });
        const auto putBack = qScopeGuard([] { passwords::setBeforeDerivation({}); });
        const auto read =
            passwords::readMasterCode(plant.databaseFile(), legacyListIn(plant), kDefaults);
        passwords::setBeforeDerivation({});
        QVERIFY(!read.error.isError());
        // The read returns the other station's form, and the table holds only its two rows.
        QCOMPARE(read.stored, others);
        QCOMPARE(storedRows(plant), QStringList({others, others}));
    }

    void codeChangeStep_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("newCode");
        QTest::addColumn<QString>("retyped");
        QTest::addColumn<CodeChangeStep>("step");
        // clang-format off
        QTest::newRow("all empty")     << ""        << ""   << ""    << CodeChangeStep::CloseUnchanged;
        // An empty retyped code closes without a change even when the current code is right.
        QTest::newRow("retype empty")  << "gate9"   << "n"  << ""    << CodeChangeStep::CloseUnchanged;
        QTest::newRow("wrong current") << "gate8"   << "n"  << "n"   << CodeChangeStep::WrongCurrentCode;
        // The blanks and lower case in current and retyped still give Save, so both are trimmed
        // and upper-cased before they are compared.
        QTest::newRow("lower case, blanks") << " gate9 " << "n1" << "N1 " << CodeChangeStep::Save;
        QTest::newRow("mismatch")      << "GATE9"   << "n1" << "n2"  << CodeChangeStep::NewCodesDiffer;
        // clang-format on
    }
    void codeChangeStep() {
        QFETCH(QString, current);
        QFETCH(QString, newCode);
        QFETCH(QString, retyped);
        QFETCH(CodeChangeStep, step);
        // Static, so the form is derived once and every row reuses it.
        static const QString stored = passwords::storedForm("GATE9", kKey);
        QCOMPARE(passwords::codeChangeStep(current, newCode, retyped, stored, kKey), step);
    }

    void stockCaptionOfAJob() {
        TestPlant plant(true);
        plant.exec("INSERT INTO STOCK (STOCKID, \"DESC\") VALUES ('Z1', NULL)");
        const QString file = plant.databaseFile();
        // The NULL description leaves only "Z1 - ", and dereferencing text assumes the stock row
        // was found.
        QCOMPARE(*stockCaption(file, "Z1").text, QStringLiteral("Z1 - "));
        QCOMPARE(*stockCaption(file, "7010").text, QStringLiteral("7010 - 70# Offset Text White"));
        // An unknown stock ID gives no text, while a missing database file, on the next line,
        // gives an error.
        QVERIFY(!stockCaption(file, "NONE").text);
        QVERIFY(stockCaption(plant.file("none.dud"), "7010").error.isError());
    }
};

QTEST_MAIN(TestPasswordStore)
#include "test_password_store.moc"
