/*
 * Tests the break-code window frmConcur against a test database and a station window. Its five
 * txtBreak boxes show CONCUR rows 1 to 5 by recnum, and OK (Command1) writes them and hands the
 * new codes to the station at once. Each test builds a Fixture holding the plant database and the
 * station, opens the window, then drives its buttons. It compares the messages shown, the stored
 * rows and the station's state. The two helpers below turn the boxes and the table into string
 * lists, so that a single QCOMPARE checks all five codes.
 */
#include <QTest>

#include "common/message_box.h"
#include "common/ui_services.h"
#include "held_save.h"
#include "key_typing.h"
#include "master_windows_support.h"
#include "setup/master/frm_concur.h"
#include "station/window/wexbury1.h"
#include "test_plant.h"

using namespace mastertest;

namespace {

// Collects the text of every txtBreak box in the container's own iteration order. The tests expect
// that order to follow the boxes' indexes 0 to 4.
QStringList boxes(const frmConcur* w) {
    QStringList out;
    for (const auto& [index, box] : w->txtBreak) out << box->text();
    return out;
}

// Reads the whole table as "recnum OpCode" strings in recnum order, so row 1 holding 09001 gives
// "1 09001" and a full table compares in one step.
QStringList stored(const TestPlant& plant) {
    return plant.column("SELECT recnum || ' ' || OpCode FROM CONCUR ORDER BY recnum");
}

}  // namespace

class TestFrmConcur : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows go in with their recnums shuffled and with an extra row 6. The boxes must therefore
    // come from recnums 1 to 5 in order, not from insertion order, and '99999' must appear in no
    // box.
    void theBoxesShowRowsOneToFiveInEventOrder() {
        Fixture<frmConcur> f(false);
        f.plant.exec(
            "INSERT INTO CONCUR (recnum, OpCode) VALUES (6, '99999'), (5, '01005'), "
            "(3, '01003'), (4, '01004'), (2, '01002'), (1, '01001')");
        auto* w = f.open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Break Codes"));
        QCOMPARE(boxes(w), QStringList({"01001", "01002", "01003", "01004", "01005"}));
        QCOMPARE(w->Label1.at(4)->text(), QStringLiteral("Shift Information:"));
        // The object name "txtBreak(2)" must find the same widget as index 2, so a lookup by name
        // and a lookup by index agree.
        QCOMPARE(w->findChild<QLineEdit*>("txtBreak(2)"), w->txtBreak.at(2));
    }

    // As the expected rows show, the fixture's rows 1 to 5 start as 09001 to 09005. Only boxes 0
    // and 4 are retyped, so rows 2 to 4 must keep their codes, and row 6 has no box and stays as
    // it is.
    void okStoresTheCodesAndTheStationPostsThemAtOnce() {
        Fixture<frmConcur> f;
        f.plant.exec("INSERT INTO CONCUR (recnum, OpCode) VALUES (6, '99999')");
        auto* w = f.open();
        Wexbury1& station = f.station;
        // Hides the station's job list, label and picture and stops Timer1, so the checks after OK
        // can see that the window brings them back.
        for (QWidget* part :
             {static_cast<QWidget*>(station.lstJob), static_cast<QWidget*>(station.lblJob),
              static_cast<QWidget*>(station.picJob)})
            part->hide();
        station.Timer1->setEnabled(false);
        w->txtBreak.at(0)->setText("05001");
        w->txtBreak.at(4)->setText("05002");
        w->Command1->click();

        QCOMPARE(messages(), QStringList());
        // Row 5 holds the code typed into box 4. Row 6, which no box shows, is left untouched.
        QCOMPARE(stored(f.plant),
                 QStringList({"1 05001", "2 09002", "3 09003", "4 09004", "5 05002", "6 99999"}));
        QVERIFY(station.lstJob->isVisible());
        QVERIFY(station.lblJob->isVisible());
        QVERIFY(station.picJob->isVisible());
        QVERIFY(station.Timer1->isEnabled());
        // QTRY_VERIFY keeps running the event loop until no frmConcur is found, because the window
        // may close only after the click returns.
        QTRY_VERIFY(!ui::findWindow<frmConcur>());
        // The station must take the new codes without a restart. Lunch comes from box 0, Break
        // keeps row 2's 09002, and the shift job is box 4's "05002" padded with zeros to
        // "00005002".
        QCOMPARE(station.service().breakCodes().lunch, QStringLiteral("05001"));
        QCOMPARE(station.service().breakCodes().breakCode, QStringLiteral("09002"));
        QCOMPARE(station.service().shiftJob(), QStringLiteral("00005002"));
    }

    // Each row gives a box index, the text typed into it and the refusal expected. The message
    // names that box's label and quotes the text exactly as typed.
    void aCodeThatIsNoOperationIsRefused_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("digits") << 0 << "123"
                                << "Lunch: \"123\" is not the Op Code of an operation. Enter an "
                                   "existing Op Code.";
        // The leading blank is kept in the quoted text, so the code is checked as typed and is not
        // trimmed first.
        QTest::newRow("blank in front") << 4 << " 9005"
                                        << "Shift Information: \" 9005\" is not the Op Code of an "
                                           "operation. Enter an existing Op Code.";
        QTest::newRow("empty") << 1 << ""
                               << "Break: \"\" is not the Op Code of an operation. Enter an "
                                  "existing Op Code.";
        QTest::newRow("too long") << 3 << "0900444"
                                  << "End Shift: \"0900444\" is not the Op Code of an operation. "
                                     "Enter an existing Op Code.";
    }
    // Box 2 is given a valid 05001 next to the bad code. Even so the table keeps every 0900x code,
    // so one refused box stops the whole write.
    void aCodeThatIsNoOperationIsRefused() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Fixture<frmConcur> f;
        auto* w = f.open();
        QVERIFY(activate(w));
        w->txtBreak.at(2)->setText("05001");
        w->txtBreak.at(box)->setText(typed);
        w->Command1->click();
        QCOMPARE(messages(), QStringList{message});
        QCOMPARE(stored(f.plant),
                 QStringList({"1 09001", "2 09002", "3 09003", "4 09004", "5 09005"}));
        QVERIFY(w->isVisible());
        // activate(w) above makes the window active, so the application's focus widget can be
        // compared with the refused box.
        QCOMPARE(QApplication::focusWidget(), w->txtBreak.at(box));
        QCOMPARE(f.station.service().breakCodes().startShift, QStringLiteral("09003"));
    }

    // Another station writes between the window's read and OK. The Shift Information code is
    // Null: it neither stops the others nor is written.
    void okWritesOnlyTheCodesTheUserChanged_data() {
        QTest::addColumn<QString>("elsewhere");  // run after the window read the codes
        QTest::addColumn<QString>("lunch");      // typed into the Lunch box, empty: untouched
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("rows");
        // Rows 3 to 5 as quote() gives them. Row 5 reads NULL because the test clears its code
        // before the window opens.
        const QString others = "3 '09003'|4 '09004'|5 NULL";
        // With no write elsewhere and nothing typed, OK shows no message, changes nothing and
        // closes the window.
        QTest::newRow("untouched") << ""
                                   << ""
                                   << "" << QStringList{"1 '09001'|2 '09002'|" + others};
        // The other station changes Break (row 2) while the user changes Lunch (row 1). Both codes
        // survive, so OK writes only the row whose box was changed.
        QTest::newRow("another code kept") << "UPDATE CONCUR SET OpCode = '05002' WHERE recnum = 2"
                                           << "05001"
                                           << "" << QStringList{"1 '05001'|2 '05002'|" + others};
        // Both writes hit row 1. The other station's 05002 stays, nothing is saved, and the Lunch
        // box is reloaded to 05002.
        QTest::newRow("same code told")
            << "UPDATE CONCUR SET OpCode = '05002' WHERE recnum = 1"
            << "05001"
            << "The Lunch code was changed at another station since the window showed it: it "
               "is now 05002.\r\n\r\nNothing was saved. The boxes now show the codes as they "
               "are: make your changes again."
            << QStringList{"1 '05002'|2 '09002'|" + others};
        // Row 1 is gone, so it stays gone, nothing else is written and the Lunch box is cleared.
        QTest::newRow("deleted meanwhile")
            << "DELETE FROM CONCUR WHERE recnum = 1"
            << "05001"
            << "The Lunch code is no longer on file: another station deleted it. Nothing was "
               "saved."
            << QStringList{"2 '09002'|" + others};
    }
    void okWritesOnlyTheCodesTheUserChanged() {
        QFETCH(QString, elsewhere);
        QFETCH(QString, lunch);
        QFETCH(QString, message);
        QFETCH(QStringList, rows);
        Fixture<frmConcur> f;
        f.plant.exec("UPDATE CONCUR SET OpCode = NULL WHERE recnum = 5");
        auto* w = f.open();
        QVERIFY(activate(w));
        MessageBox::clearShown();  // the station's word on the missing code at its start
        if (!elsewhere.isEmpty()) f.plant.exec(elsewhere);
        if (!lunch.isEmpty()) retype(w->txtBreak.at(0), lunch);
        press(w->Command1);
        QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
        // The whole table is joined with '|' into one string and compared with the row's single
        // expected entry. quote() makes the Null show as NULL, for example "5 NULL".
        QCOMPARE(QStringList{f.plant
                                 .column("SELECT recnum || ' ' || quote(OpCode) FROM CONCUR "
                                         "ORDER BY recnum")
                                 .join('|')},
                 rows);
        // No message means the save went through and the window closes. After a refusal the window
        // stays open, and box 0 shows the stored code, or nothing if the row was deleted.
        if (message.isEmpty()) {
            QTRY_VERIFY(!ui::findWindow<frmConcur>());
        } else {
            QVERIFY(w->isVisible());
            QCOMPARE(w->txtBreak.at(0)->text(),
                     QString(message.contains("deleted") ? "" : "05002"));
        }
    }

    // Another program holds the database at OK: the window says so and stays with the typing,
    // and OK after the hold stores the code.
    void okWhileTheDatabaseIsHeldIsStoredAfter() {
        Fixture<frmConcur> f;
        auto* w = f.open();
        QVERIFY(activate(w));
        MessageBox::clearShown();
        // Only the Lunch box is retyped, so after the hold the save must change row 1 alone.
        heldsave::saveWhileHeldThenAfter(f.plant.databaseFile(), w->txtBreak.at(0), "05001",
                                         [w] { press(w->Command1); });
        QCOMPARE(stored(f.plant),
                 QStringList({"1 05001", "2 09002", "3 09003", "4 09004", "5 09005"}));
    }

    // Stops Timer1 first, so the check at the end shows that closing the window restarts it even
    // though the typing is dropped.
    void theCloseBoxStoresNothing() {
        Fixture<frmConcur> f;
        auto* w = f.open();
        f.station.Timer1->setEnabled(false);
        w->txtBreak.at(0)->setText("05001");
        MessageBox::clearShown();
        // The question is answered Yes, so the typed 05001 is dropped and row 1 keeps 09001.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->close();
        QCOMPARE(messages(),
                 QStringList{"Your changes to the break codes are not saved.\n\nDrop them?"});
        QCOMPARE(stored(f.plant).first(), QStringLiteral("1 09001"));
        QVERIFY(f.station.Timer1->isEnabled());
    }
};

QTEST_MAIN(TestFrmConcur)
#include "test_frm_concur.moc"
