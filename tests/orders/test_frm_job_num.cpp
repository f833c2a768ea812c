/*
 * Tests the job-number revision window against a plant database whose MAXJOB row holds the job
 * counter. Each test opens the window through an Office fixture, types a number into Text3, then
 * clicks Save & Exit, Exit or the close box. It then checks three things: the messages raised, the
 * MAXJOB rows, and whether the window is still shown. Counter950 fixes the counter at 00000950 so
 * that "lower", "equal" and "higher" cases have a known reference. Other cases cover numbers
 * already held by jobs in other tables, a missing counter row, and the station timers after the
 * window closes.
 */
#include <QTest>

#include "archive/archive_tables.h"
#include "common/text_rules.h"
#include "office_support.h"
#include "orders/frm_job_num.h"
#include "orders/job_numbers.h"

using namespace officetest;

namespace {

// The exact text of the lower-number warning, which the save test counts with warningsOfLower.
const char* const kLower = "Warning: New Job Number is Lower Than Current Job Number";
// The only message expected when typed text is refused; the refusal test compares the whole
// message list to this one entry.
const char* const kRefused =
    "The revised job number must be written in digits only, a number from 1 to 99999999.";

// QStringList::filter keeps entries containing the text, case-sensitively, so other messages
// raised during a save don't disturb the comparison.
QStringList warningsOfLower() {
    return messages().filter(QString::fromLatin1(kLower));
}

// Fixes the counter at 00000950: a typed 900 is then lower, 950 equal and 1000 higher.
struct Counter950 : Office {
    Counter950() { plant().exec("UPDATE MAXJOB SET JOB = '00000950'"); }
    // Returns every MAXJOB row, so comparing with a one-element list also checks that saving left
    // exactly one counter row.
    QStringList stored() { return plant().column("SELECT JOB FROM MAXJOB"); }
};

}  // namespace

class TestFrmJobNum : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnTheStoredCounter() {
        Office office;
        // 1500A is no valid job number, yet the disabled Text1 is expected to show it as stored.
        office.plant().exec("UPDATE MAXJOB SET JOB = '1500A'");
        frmJobNum* w = office.open<frmJobNum>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Job Numbers"));
        // The size is given in twips and converted, 3420 by 2415.
        QCOMPARE(w->size(), QSize(text::twipsToPixels(3420), text::twipsToPixels(2415)));
        QCOMPARE(w->lblBind.at(10)->text(), QStringLiteral("Revise Job Numbers"));
        QCOMPARE(w->Text1->text(), QStringLiteral("1500A"));
        QVERIFY(!w->Text1->isEnabled());
        QVERIFY(w->Text3->isEnabled());
        QCOMPARE(w->Text3->text(), QString());
        // In a Qt button label "&&" shows one ampersand; a single "&" would mark a mnemonic.
        QCOMPARE(w->cmdSave->text(), QStringLiteral("Save && Exit"));
        QCOMPARE(w->Label3->buddy(), w->Text3);
    }

    // The stored value is the typed number padded with zeros to eight digits. The warning comes
    // only for numbers strictly below 950: "7" becomes 00000007 and warns, "950" does not warn. In
    // " 42 " the blanks are dropped, giving 00000042.
    void theNumberReadIsStored_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("warned");
        QTest::newRow("higher") << "1000"
                                << "00001000" << false;
        QTest::newRow("lower") << "900"
                               << "00000900" << true;
        QTest::newRow("equal") << "950"
                               << "00000950" << false;
        QTest::newRow("short") << "7"
                               << "00000007" << true;
        QTest::newRow("eight digits") << "12345678"
                                      << "12345678" << false;
        QTest::newRow("blanks around") << " 42 "
                                       << "00000042" << true;
    }
    void theNumberReadIsStored() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, warned);
        Counter950 c;
        frmJobNum* w = c.open<frmJobNum>();
        // keyClicks types character by character, so the text passes through the editor as a
        // user's typing would.
        QTest::keyClicks(w->Text3, typed);
        w->cmdSave->click();
        QCOMPARE(warningsOfLower(), warned ? QStringList{kLower} : QStringList());
        // In warned rows the first box shown is expected to be the warning, with no icon.
        if (warned) QCOMPARE(MessageBox::shown().first().icon, QMessageBox::NoIcon);
        QCOMPARE(c.stored(), QStringList{stored});
        // Even after the lower warning, the save goes through and the window closes.
        QVERIFY(!w->isVisible());
    }

    void aTextThatIsNoJobNumberIsRefused_data() {
        QTest::addColumn<QString>("typed");
        // The cases are empty, zero, negative, letters, a decimal, nine digits (above 99999999), a
        // thousands separator, letters after digits, a prefixed form, a plus sign and an inner
        // blank.
        for (const char* typed : {"", "0", "-5", "abc", "12.5", "123456789", "12,500", "1e3x",
                                  "1500A", "&H10", "+7", "1 000"})
            QTest::newRow(*typed ? typed : "empty") << QString::fromLatin1(typed);
    }
    void aTextThatIsNoJobNumberIsRefused() {
        QFETCH(QString, typed);
        Counter950 c;
        frmJobNum* w = c.open<frmJobNum>();
        w->Text3->setText(typed);
        w->cmdSave->click();
        // A refusal raises one message, keeps the counter at 00000950 and leaves the window open
        // for another try.
        QCOMPARE(messages(), QStringList{kRefused});
        QCOMPARE(c.stored(), QStringList{"00000950"});
        QVERIFY(w->isVisible());
    }

    // The counter set below numbers that jobs hold, in any of the tables that keep them.
    void aCounterThatWillReachHeldNumbersWarns_data() {
        // Each row holds SQL that puts 00000970 into one table; the empty row relies only on the
        // job numbers already in JOBLOG and JOB.
        QTest::addColumn<QString>("holding");
        QTest::newRow("job headers and postings") << QString();
        QTest::newRow("time-clock rows only") << "INSERT INTO MODA (JOB) VALUES ('00000970')";
        QTest::newRow("an archived header only") << "INSERT INTO JOBARCH (JOB) VALUES ('00000970')";
    }
    void aCounterThatWillReachHeldNumbersWarns() {
        QFETCH(QString, holding);
        Counter950 c;
        Database db = Database::open(c.plant().databaseFile());
        // JOBARCH has to exist before the union query below reads it and before a row inserts into
        // it.
        QVERIFY(archive::CreateJobArchive(db));
        if (!holding.isEmpty()) c.plant().exec(holding);
        // Finds the eight-digit numbers above 00000960 in all four tables. Text comparison orders
        // them correctly because every value has the same eight-character width: '00000970' >
        // '00000960'.
        const QString held =
            "SELECT %1(j) FROM (SELECT Job AS j FROM JOBLOG UNION ALL SELECT Job FROM JOB UNION "
            "ALL SELECT JOB FROM MODA UNION ALL SELECT JOB FROM JOBARCH) WHERE j > '00000960' "
            "AND j GLOB '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]'";
        // The smallest held number above 960, which is the first one the counter would reach.
        const QString first = c.plant().column(held.arg("min")).value(0);
        if (!holding.isEmpty()) QCOMPARE(first, QStringLiteral("00000970"));
        frmJobNum* w = c.open<frmJobNum>();
        w->Text3->setText("960");
        w->cmdSave->click();
        // Setting the counter to 960 must warn once, name that first held number at the start of
        // the message, and still store the counter.
        const QStringList warned = messages().filter("already belong to jobs");
        QCOMPARE(warned.size(), 1);
        QVERIFY2(warned.first().startsWith(QStringLiteral("Job %1 ").arg(first)),
                 qPrintable(warned.first()));
        QCOMPARE(c.stored(), QStringList{"00000960"});

        // Clears the record so the check below sees only the second save's messages.
        MessageBox::clearShown();
        w = c.open<frmJobNum>();
        // With the counter at the highest held number, no held number lies above it, so no warning
        // is expected.
        w->Text3->setText(c.plant().column(held.arg("max")).value(0));  // the last held number
        w->cmdSave->click();
        QCOMPARE(messages().filter("already belong to jobs"), QStringList());
    }

    void theNextJobFollowsTheStoredCounter() {
        Counter950 c;
        frmJobNum* w = c.open<frmJobNum>();
        w->Text3->setText("1000");
        w->cmdSave->click();
        // After storing 1000, the next job handed out is one above the counter.
        QCOMPARE(jobnumbers::takeNext(c.plant().databaseFile()).number, QStringLiteral("00001001"));
    }

    void aMissingCounterRowIsCreatedBySaving() {
        Office office;
        // With no counter row, Text1 starts empty and saving must insert a row rather than update
        // none.
        office.plant().exec("DELETE FROM MAXJOB");
        frmJobNum* w = office.open<frmJobNum>();
        QCOMPARE(w->Text1->text(), QString());
        w->Text3->setText("500");
        w->cmdSave->click();
        QCOMPARE(office.plant().column("SELECT JOB FROM MAXJOB"), QStringList{"00000500"});
    }

    void everyCloseResumesTheClockOnly_data() {
        QTest::addColumn<int>("how");  // 0 Exit, 1 close box, 2 Save & Exit
        QTest::newRow("Exit") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("Save & Exit") << 2;
    }
    // Only Save & Exit stores the counter. Every way of closing leaves Timer1 running and Timer2
    // stopped.
    void everyCloseResumesTheClockOnly() {
        QFETCH(int, how);
        Counter950 c;
        frmJobNum* w = c.open<frmJobNum>();
        w->Text3->setText("960");
        if (how != 2) MessageBox::setNextAnswer(QMessageBox::Yes);  // the typing dropped
        if (how == 0) w->cmdCancel->click();
        if (how == 1) w->close();
        if (how == 2) w->cmdSave->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(c.stored(), QStringList{how == 2 ? "00000960" : "00000950"});
        QVERIFY(c.station().Timer1->isEnabled());
        QVERIFY(!c.station().Timer2->isEnabled());
    }

    void theGateOpensItsArea() {
        StartedStation s;
        // Opening the area through the station's code window stops Timer1 while the job-number
        // window is shown; Cancel starts it again.
        chooseArea(s.station, s.plant, &frmCode::optJobNum);
        frmJobNum* w = ui::findWindow<frmJobNum>();
        QVERIFY(w && w->isVisible());
        QVERIFY(!s.station.Timer1->isEnabled());
        // 00012351 is the counter held by StartedStation's plant data.
        QCOMPARE(w->Text1->text(), QStringLiteral("00012351"));
        w->cmdCancel->click();
        QVERIFY(s.station.Timer1->isEnabled());
        QVERIFY(!s.station.Timer2->isEnabled());
    }
};

QTEST_MAIN(TestFrmJobNum)
#include "test_frm_job_num.moc"
