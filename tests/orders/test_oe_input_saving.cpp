// Order entry storing jobs: what a save writes and refuses, new jobs' numbers, deleting.

#include <QTest>

#include "accessibility_events.h"
#include "archive/archive_tables.h"
#include "closed_while_asking.h"
#include "common/clock.h"
#include "held_save.h"
#include "key_typing.h"
#include "oe_input_support.h"

using namespace officetest;
using namespace oetest;

namespace {

const char* const kFillOut = "Be Certain you have Job Filled Out Completely before Saving";

}  // namespace

class TestOEInputSaving : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { runSession = {}; }

    void newTakesTheNextNumberAtOnce() {
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.choose("00012345");
        press(w, "New");
        QCOMPARE(w->txtJobNo->text(), QStringLiteral("00012352"));
        QCOMPARE(maxJob(oe.plant()), QStringLiteral("00012352"));
        for (int i = 0; i < 5; ++i) QCOMPARE(w->asDate.at(i)->text(), QStringLiteral("12/14/2026"));
        QCOMPARE(w->txtAcctName->text(), QString());
        QCOMPARE(w->txtStockID->text(), QString());
        QCOMPARE(w->txtTime->text(), QStringLiteral("5:00:00 PM"));
        QVERIFY(!w->cboJobNo->isEnabled());
        QVERIFY(!w->txtJobNo->isEnabled());
        QVERIFY(!w->txtAcctName->isReadOnly());
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
        QCOMPARE(oe.plant().rowCount("JOBLOG"), 20);
    }

    // A reader's queue overflowed when a Save told each code list a dozen times: a record
    // switch tells each list's new text once, and a Save that leaves the texts as they were tells
    // no list, reads no list's rows again, and is told as "Saved".
    void aSaveAndARecordSwitchTellEachListOnce() {
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.choose("00012345");
        const QList<QComboBox*> lists{w->cboJobNo, w->cboAcctNo, w->cboProdCodeID, w->cboCSRID,
                                      w->cboStockID};
        AccessibilityEvents told;
        oe.choose("00012346");  // every list's text changes
        for (QComboBox* list : lists) {
            QCOMPARE(told.count(list, QAccessible::ValueChanged), 1);
            QCOMPARE(told.lastValue(list), list->currentText());
        }
        press(w, "Cut");
        w->txtQty->selectAll();
        QTest::keyClicks(w->txtQty, "2500");
        told.clear();
        int listsRead = 0;
        for (QComboBox* list : lists)
            connect(list->model(), &QAbstractItemModel::modelReset, this, [&] { ++listsRead; });
        QTest::mouseClick(w->Toolbar1->findChild<QToolButton*>("Save"), Qt::LeftButton);
        QCOMPARE(messages(), QStringList());
        QCOMPARE(stored(oe.plant(), "00012346", "QTY"), QStringList{"2500"});
        for (QComboBox* list : lists)
            QVERIFY2(told.count(list, QAccessible::ValueChanged) == 0,
                     qPrintable(list->objectName()));
        QCOMPARE(listsRead, 0);
        QCOMPARE(told.notified(w), QStringList{"Saved"});
    }

    void newWithoutACounterChangesNothing() {
        OrderEntry oe;
        oe.plant().exec("DELETE FROM MAXJOB");
        press(oe.window, "New");
        QCOMPARE(messages().size(), 1);
        QVERIFY(messages().first().contains("holds no row"));
        QCOMPARE(oe.window->txtJobNo->text(), QString());
        QVERIFY(oe.window->cboJobNo->isEnabled());
        QVERIFY(isLocked(oe.window));
    }

    void saveStoresTheNewJobAndTheStationListsIt() {
        OrderEntry oe;
        OEInput* w = oe.window;
        startNewJob(w);
        QString description;
        for (int i = 0; i < 300; ++i) description += QChar('a' + i % 26);
        w->txtJobDesc->setPlainText(description);
        w->txtAcctName->setText("O'Hara \"Quick\" Print and Copy Co.");  // 34 characters
        w->txtQty->setText("12,500");
        w->txtCost->setText("1,250.75");
        AccessibilityEvents told;
        // Saved with the mouse, from the cost just typed: a reader hears "Saved".
        w->txtCost->setFocus();
        QTest::mouseClick(w->Toolbar1->findChild<QToolButton*>("Save"), Qt::LeftButton);
        QCOMPARE(messages(), QStringList());
        QCOMPARE(told.notified(w), QStringList{"Saved"});
        const QString job = "00012352";
        QCOMPARE(stored(oe.plant(), job,
                        "Status || '|' || AcctNo || '|' || AcctName || '|' || QTY || '|' || "
                        "EstCost || '|' || ProdCode || '|' || CSRCode || '|' || StockNo || '|' || "
                        "StartDate || '|' || DueTime"),
                 QStringList{"0|COBALTBR|O'Hara \"Quick\" Print and |12500|1250.75|03|AB|8020|"
                             "2026-12-14|17:00:00"});
        QCOMPARE(stored(oe.plant(), job, "\"Desc\""), QStringList{description.left(47)});
        QCOMPARE(stored(oe.plant(), job, "Desc2"), QStringList{description.mid(47, 29)});
        QCOMPARE(stored(oe.plant(), job, "DESCRIPTION"), QStringList{description.left(255)});
        QCOMPARE(w->txtJobDesc->toPlainText(), description.left(255));
        QCOMPARE(w->txtAcctName->text(), QStringLiteral("O'Hara \"Quick\" Print and "));
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Saved"));
        QVERIFY(w->cboJobNo->isEnabled());
        QVERIFY(items(w->cboJobNo).contains(job));
        QVERIFY(oe.station().cboJobs->findText(job) >= 0);
    }

    // What is typed past what the row keeps never shows: the name box takes 25 characters, the
    // description 255 as stored, a line break counting as its two characters there.
    void boxesTakeOnlyWhatTheJobKeeps() {
        OrderEntry oe;
        OEInput* w = oe.window;
        startNewJob(w);
        w->txtAcctName->clear();
        QTest::keyClicks(w->txtAcctName, "O'Hara Quick Print and Copy Co.");
        QCOMPARE(w->txtAcctName->text(), QStringLiteral("O'Hara Quick Print and Co"));
        w->txtJobDesc->setFocus();
        QTest::keyClicks(w->txtJobDesc, QString(250, 'a'));
        QTest::keyClick(w->txtJobDesc, Qt::Key_Return);
        QTest::keyClicks(w->txtJobDesc, "bcdef");
        QCOMPARE(w->txtJobDesc->toPlainText(), QString(250, 'a') + "\nbcd");
        pasteInto(w->txtJobDesc, "more");
        QCOMPARE(w->txtJobDesc->toPlainText(), QString(250, 'a') + "\nbcd");
        press(w, "Save");
        QCOMPARE(messages(), QStringList());
        QCOMPARE(stored(oe.plant(), "00012352", "AcctName || '|' || DESCRIPTION"),
                 QStringList{"O'Hara Quick Print and Co|" + QString(250, 'a') + "\r\nbcd"});
    }

    // A customer's phone longer than the 14 characters a job's phone once held shows and saves
    // whole; the job saved again untouched stays as it is, its phone not refused.
    void aLongPhoneIsSavedWhole() {
        OrderEntry oe;
        OEInput* w = oe.window;
        const QString phone = "(555) 442-9015 x 221";
        oe.plant().exec("UPDATE CUSTOMERS SET MainPhone = ? WHERE AcctNo = 'COBALTBR'", {phone});
        oe.choose("00012345");
        press(w, "Cut");
        ::choose(w->cboAcctNo, "COBALTBR");
        QCOMPARE(w->txtPhone->text(), phone);
        press(w, "Save");
        QCOMPARE(messages(), QStringList());
        QCOMPARE(stored(oe.plant(), "00012345", "Phone"), QStringList{phone});
        const QString before = wholeRow(oe.plant(), "00012345");
        oe.choose("00012345");
        QCOMPARE(w->txtPhone->text(), phone);
        press(w, "Cut");
        press(w, "Save");
        QCOMPARE(messages(), QStringList());
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Saved"));
        QCOMPARE(wholeRow(oe.plant(), "00012345"), before);
    }

    // An emoji at a column's limit is kept whole and one past it left out whole; a control
    // character pasted into a box is not stored.
    void savedTextsKeepWholeCharacters() {
        OrderEntry oe;
        OEInput* w = oe.window;
        startNewJob(w);
        const QString emoji = QStringLiteral("\U0001F600");
        w->txtAcctName->clear();
        pasteInto(w->txtAcctName, QString(24, 'A') + emoji + QChar(0));
        w->txtJobDesc->setPlainText(QString(46, 'd') + emoji + "tail");
        press(w, "Save");
        QCOMPARE(messages(), QStringList());
        const QString job = "00012352";
        QCOMPARE(stored(oe.plant(), job, "AcctName"), QStringList{QString(24, 'A') + emoji});
        QCOMPARE(stored(oe.plant(), job, "[Desc]"), QStringList{QString(46, 'd') + emoji});
        QCOMPARE(stored(oe.plant(), job, "Desc2"), QStringList{"tail"});
    }

    void saveRefusesBeforeWritingAnything() {
        OrderEntry oe;
        OEInput* w = oe.window;
        press(w, "New");
        w->txtAcctName->setText("Walk-in");
        press(w, "Save");  // no description
        w->txtJobDesc->setPlainText("Flyers");
        w->asDate.at(2)->setText("02/30/27");
        press(w, "Save");
        w->asDate.at(2)->setText("02/28/27");
        w->txtPhone->setText(QString(256, '5'));
        press(w, "Save");
        w->txtPhone->clear();
        QTest::keyClicks(w->txtStockID, "10015");
        press(w, "Save");
        QCOMPARE(messages(),
                 QStringList({kFillOut,
                              "Please correct the Due Date before saving: \"02/30/27\" is not a "
                              "date.",
                              "Please correct the Phone before saving: it holds 256 characters, "
                              "at most 255 fit.",
                              "Please correct the Stock ID before saving: it holds 5 characters, "
                              "at most 4 fit."}));
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
        QCOMPARE(oe.plant().rowCount("JOBLOG"), 20);
        QVERIFY(oe.station().cboJobs->findText("00012352") < 0);
    }

    // A closed job saved untouched stays as it is; a change opens it again only when the user
    // says so, and the columns no box shows keep their values (a Null too).
    void aClosedJobIsOpenedAgainOnlyWhenTheUserSaysSo_data() {
        QTest::addColumn<QString>("printStatus");
        QTest::newRow("printed") << "7";
        QTest::newRow("null") << "NULL";
    }
    void aClosedJobIsOpenedAgainOnlyWhenTheUserSaysSo() {
        QFETCH(QString, printStatus);
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.plant().exec("UPDATE JOBLOG SET Status = 1, DataEntry = -1, PrintStatus = " +
                        printStatus + " WHERE Job = '00012340'");
        const QString before = wholeRow(oe.plant(), "00012340");
        oe.choose("00012340");
        press(w, "Cut");
        press(w, "Save");
        QCOMPARE(messages(), QStringList());
        QCOMPARE(wholeRow(oe.plant(), "00012340"), before);
        w->txtQty->selectAll();
        QTest::keyClicks(w->txtQty, "2500");
        MessageBox::setNextAnswer(QMessageBox::No);
        press(w, "Save");
        QCOMPARE(messages().size(), 1);
        QVERIFY(messages().first().startsWith("Job 00012340 is closed."));
        QCOMPARE(wholeRow(oe.plant(), "00012340"), before);
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
        QVERIFY(oe.station().cboJobs->findText("00012340") < 0);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        press(w, "Save");
        QCOMPARE(stored(oe.plant(), "00012340",
                        "Status || '|' || QTY || '|' || DataEntry || '|' || "
                        "quote(PrintStatus)"),
                 QStringList{"0|2500|-1|" + printStatus});
        QVERIFY(oe.station().cboJobs->findText("00012340") >= 0);
    }

    // Another station changed the job's due date and description while it was shown: a save of
    // the quantity keeps them; a quantity changed there too stops the save and shows the job.
    void aSaveWritesOnlyWhatTheUserChanged() {
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.choose("00012345");
        oe.plant().exec(
            "UPDATE JOBLOG SET DueDate = '2026-12-24', \"Desc\" = 'Rush menus', "
            "Desc2 = '', DESCRIPTION = 'Rush menus' WHERE Job = '00012345'");
        press(w, "Cut");
        w->txtQty->selectAll();
        QTest::keyClicks(w->txtQty, "900");
        press(w, "Save");
        QCOMPARE(messages(), QStringList());
        QCOMPARE(stored(oe.plant(), "00012345", "DueDate || '|' || DESCRIPTION || '|' || QTY"),
                 QStringList{"2026-12-24|Rush menus|900"});
        QCOMPARE(w->asDate.at(2)->text(), QStringLiteral("12/24/2026"));  // shown as stored now
        oe.plant().exec("UPDATE JOBLOG SET QTY = 950 WHERE Job = '00012345'");
        w->txtQty->selectAll();
        QTest::keyClicks(w->txtQty, "1000");
        w->txtCost->selectAll();
        QTest::keyClicks(w->txtCost, "2500");
        press(w, "Save");
        QCOMPARE(messages(), QStringList{"Job 00012345 was changed at another station since you "
                                         "chose it:\nQty is now 950\n\nNothing was saved. The "
                                         "window now shows the job as it is: make your changes "
                                         "again."});
        QCOMPARE(stored(oe.plant(), "00012345", "QTY || '|' || EstCost"),
                 QStringList{"950|2380.0"});
        QCOMPARE(w->txtQty->text(), QStringLiteral("950"));
        QCOMPARE(w->txtCost->text(), QStringLiteral("2380"));
    }

    // Each number box keeps to its range: a negative, a huge or a worded number typed into it
    // is refused naming the box and its range, and the job's row stays as it was.
    void aNumberOutsideItsBoxsRangeIsRefused_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("negative quantity")
            << "txtQty"
            << "-5"
            << "Please correct the Qty before saving: \"-5\" is not a whole number from 0 to "
               "99999999.";
        QTest::newRow("negative cost")
            << "txtCost"
            << "-250"
            << "Please correct the Est Cost before saving: \"-250\" is not a number from 0 to "
               "99999999.";
        QTest::newRow("a cost of 1e20")
            << "txtCost"
            << "100,000,000,000,000,000,000"
            << "Please correct the Est Cost before saving: \"100,000,000,000,000,000,000\" is not "
               "a number from 0 to 99999999.";
        QTest::newRow("hours in words")
            << "txtEstHrs"
            << "lots"
            << "Please correct the Est Hrs before saving: \"lots\" is not a number from 0 to "
               "99999.";
    }
    void aNumberOutsideItsBoxsRangeIsRefused() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.choose("00012345");
        const QString before = wholeRow(oe.plant(), "00012345");
        press(w, "Cut");
        auto* line = w->findChild<QLineEdit*>(box);
        QVERIFY(line && line->isVisible() && !line->isReadOnly());
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, typed);
        press(w, "Save");
        QCOMPARE(messages(), QStringList{refusal});
        QCOMPARE(wholeRow(oe.plant(), "00012345"), before);
        QCOMPARE(line->text(), typed);  // kept to be put right
    }

    // Another program holds the database at Save: the window says so and keeps the typing; the
    // Save after the hold stores the quantity and leaves the rest of the row as it was.
    void aSaveWhileTheDatabaseIsHeldIsStoredAfter() {
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.choose("00012345");
        const QString before = wholeRow(oe.plant(), "00012345");
        const QString quantity = stored(oe.plant(), "00012345", "QTY").value(0);
        press(w, "Cut");
        heldsave::saveWhileHeldThenAfter(oe.plant().databaseFile(), w->txtQty, "900",
                                         [w] { press(w, "Save"); });
        QCOMPARE(stored(oe.plant(), "00012345", "QTY"), QStringList{"900"});
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Saved"));
        oe.plant().exec("UPDATE JOBLOG SET QTY = ? WHERE Job = '00012345'", {quantity});
        QCOMPARE(wholeRow(oe.plant(), "00012345"), before);
    }

    void aNewJobWhileTheDatabaseIsHeldIsStoredAfter() {
        OrderEntry oe;
        OEInput* w = oe.window;
        startNewJob(w);
        w->txtJobDesc->setPlainText("Door hangers, 2/0");
        w->txtCost->setText("310");
        const QString job = w->txtJobNo->text();
        heldsave::saveWhileHeldThenAfter(oe.plant().databaseFile(), w->txtQty, "2500",
                                         [w] { press(w, "Save"); });
        QCOMPARE(stored(oe.plant(), job, "AcctNo || '|' || QTY"), QStringList{"COBALTBR|2500"});
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Saved"));
    }

    // A job archived at another station while it was shown is not brought back by a save.
    void aJobRemovedWhileShownIsNotSavedBack() {
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.choose("00012346");
        press(w, "Cut");
        oe.plant().exec("DELETE FROM JOBLOG WHERE Job = '00012346'");
        press(w, "Save");  // untouched
        w->txtQty->selectAll();
        QTest::keyClicks(w->txtQty, "6000");
        press(w, "Save");
        const QString gone =
            "Job 00012346 is no longer on file: it was deleted or archived at "
            "another station. Nothing was saved.";
        QCOMPARE(messages(), QStringList({gone, gone}));
        QCOMPARE(stored(oe.plant(), "00012346", "Job"), QStringList());
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
    }

    void deleteRemovesTheJobRowOnly() {
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.plant().exec("UPDATE MAXJOB SET JOB = '00012360'");
        oe.plant().exec("INSERT INTO MODA (JOB, EMPLID) VALUES ('00012346', '04')");
        oe.choose("00012346");
        QVERIFY(oe.station().cboJobs->findText("00012346") >= 0);
        MessageBox::setNextAnswer(QMessageBox::No);
        press(w, "Delete");
        QCOMPARE(oe.plant().rowCount("JOBLOG"), 20);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        press(w, "Delete");
        const MessageBox::Shown& asked = MessageBox::shown().last();
        QCOMPARE(asked.text,
                 QStringLiteral("Are you absolutely sure you wish to delete this Job?\r\n"));
        QCOMPARE(asked.title, QStringLiteral("Quorvane Job Deletion Program"));
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(stored(oe.plant(), "00012346", "Job"), QStringList());
        QCOMPARE(oe.plant().column("SELECT count(*) FROM MODA WHERE JOB = '00012346'"),
                 QStringList{"1"});
        QCOMPARE(w->txtJobNo->text(), QStringLiteral("00012361"));
        QCOMPARE(w->asDate.at(0)->text(), QStringLiteral("12/14/2026"));
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
        QVERIFY(!items(w->cboJobNo).contains("00012346"));  // no longer a choice
        QVERIFY(items(w->cboJobNo).contains("00012345"));
        QCOMPARE(w->txtJobNo->text(), QStringLiteral("00012361"));
        QCOMPARE(w->cboJobNo->currentText(), QStringLiteral("00012361"));  // the new number stays
        QVERIFY(oe.station().cboJobs->findText("00012346") < 0);
        MessageBox::clearShown();
        MessageBox::setNextAnswer(QMessageBox::Yes);
        press(w, "Delete");  // the new job was never saved: its number is given back, taken again
        QCOMPARE(messages().last(),
                 QStringLiteral("Job 00012361 was never saved, so there was nothing to delete."));
        QCOMPARE(w->txtJobNo->text(), QStringLiteral("00012361"));
        QCOMPARE(oe.plant().rowCount("JOBLOG"), 19);
    }

    // A Yes given to the window closed while it asked deletes nothing.
    void closingTheWindowWhileItAsksDeletesNothing() {
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.choose("00012346");
        const QString before = wholeRow(oe.plant(), "00012346");
        QVERIFY(closedWhileAsking(w, [w] { press(w, "Delete"); }));
        QCOMPARE(wholeRow(oe.plant(), "00012346"), before);
    }

    // Opening a job and saving it unchanged leaves every column of its row as it was.
    void anUnchangedJobIsSavedBackWhole_data() {
        QTest::addColumn<QString>("values");
        // Job, StartDate, DueDate, AcctNo, AcctName, Phone, QuoteNo, EstCost, EstHrs, StockNo,
        // Desc, Desc2, DESCRIPTION, QTY, ProofDate, DueTime, CSRCode
        QTest::newRow("large cost")
            << "'00000071', '2026-12-01', '2026-12-20', 'NOACCT', 'Big Spender', '555', 'Q1', "
               "123456.78, '12.5', '7010', 'Annual report', '', 'Annual report', 2147483647, "
               "NULL, '09:30:00', 'AB'";
        QTest::newRow("nulls everywhere they may be")
            << "'00000072', '2026-12-01', '2026-12-20', NULL, 'Walk-in', NULL, NULL, NULL, NULL, "
               "NULL, 'Flyers', NULL, 'Flyers', NULL, NULL, NULL, NULL";
        QTest::newRow("quotes and a long text")
            << "'00000073', '1999-12-31', '2000-01-03', 'O''HARA', 'O''Hara \"Quick\" Print', "
               "'(555) 1-2', '8''x10\"', 0.1, '3', '1404', "
               "'Line one \"quoted\" it''s 47 characters long.', "
               "'  then a CR LF and the rest', "
               "'Line one \"quoted\" it''s 47 characters long.  then a CR LF and the rest' || "
               "char(13) || char(10) || 'second line', -5, '2000-01-01', '23:59:59', ''";
        QTest::newRow("tiny and negative cost")
            << "'00000074', '2026-02-28', '2026-03-01', '', 'x', '', '', -0.000123, '', '', 'd', "
               "'', 'd', 0, NULL, '00:00:00', NULL";
    }
    void anUnchangedJobIsSavedBackWhole() {
        QFETCH(QString, values);
        Office office;
        office.plant().exec(
            "INSERT INTO JOBLOG (Job, StartDate, DueDate, AcctNo, AcctName, Phone, QuoteNo, "
            "EstCost, EstHrs, StockNo, \"Desc\", Desc2, DESCRIPTION, QTY, ProofDate, DueTime, "
            "CSRCode, Status, DataEntry, PrintStatus) VALUES (" +
            values + ", 0, 0, 0)");
        const QString job = values.mid(1, 8);
        const QString before = wholeRow(office.plant(), job);
        OEInput* w = office.open<OEInput>(runSession);
        ::choose(w->cboJobNo, job);
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Saved"));
        press(w, "Cut");
        press(w, "Save");
        QCOMPARE(messages(), QStringList());
        QCOMPARE(wholeRow(office.plant(), job), before);
        press(w, "Save");  // and again, from what the save showed
        QCOMPARE(wholeRow(office.plant(), job), before);
        if (job == "00000071") {
            QCOMPARE(w->txtCost->text(), QStringLiteral("123456.78"));
            press(w, "Print");
            QVERIFY(printout::text(printedPage(office.plant()), 1).contains("$123,456.78"));
        }
    }

    // From 2030 on a new job is dated in its own century, and so is a two-digit year typed.
    void newJobsIn2030KeepTheirCentury() {
        OrderEntry oe;
        OEInput* w = oe.window;
        Clock::setFixed(QDateTime(QDate(2030, 1, 2), QTime(9, 0)));
        press(w, "New");
        for (int i = 0; i < 5; ++i) QCOMPARE(w->asDate.at(i)->text(), QStringLiteral("01/02/2030"));
        const QString job = w->txtJobNo->text();
        w->txtAcctName->setText("Walk-in");
        w->txtJobDesc->setPlainText("Calendars");
        w->asDate.at(2)->setText("01/31/30");
        w->asDate.at(4)->setText("12/31/99");
        press(w, "Save");
        QCOMPARE(messages(), QStringList());
        QCOMPARE(stored(oe.plant(), job, "StartDate || ' ' || DueDate || ' ' || BindDate"),
                 QStringList{"2030-01-02 2030-01-31 1999-12-31"});
        QCOMPARE(w->asDate.at(2)->text(), QStringLiteral("01/31/2030"));
    }

    // A new job never takes a number whose rows are still on file.
    void newSkipsNumbersHeldOnlyByActivityOrTheArchive() {
        OrderEntry oe;
        Database db = Database::open(oe.plant().databaseFile());
        QVERIFY(archive::CreateJobArchive(db));
        oe.plant().exec("UPDATE MAXJOB SET JOB = '00000100'");
        oe.plant().exec("INSERT INTO MODA (JOB, EMPLID) VALUES ('00000101', '04')");
        oe.plant().exec("INSERT INTO JOBARCH (JOB, ACCTNAME) VALUES ('00000102', 'Archived')");
        press(oe.window, "New");
        QCOMPARE(oe.window->txtJobNo->text(), QStringLiteral("00000103"));
        QCOMPARE(maxJob(oe.plant()), QStringLiteral("00000103"));
    }

    // Another station saves a job under the number a new job was given (the counter was set back
    // there): the Save takes the next free number, keeps what was typed and says so; the next
    // Save stores the job under it, the other station's job untouched.
    void aNewJobsNumberTakenMeanwhileGivesWayToTheNextFree() {
        OrderEntry oe;
        OEInput* w = oe.window;
        startNewJob(w);
        QCOMPARE(w->txtJobNo->text(), QStringLiteral("00012352"));
        w->txtAcctName->setText("Harbor Deli");
        w->txtJobDesc->setPlainText("Menus, 2 colours");
        oe.plant().exec("INSERT INTO JOBLOG (Job, AcctName) VALUES ('00012352', 'Other Station')");
        press(w, "Save");
        QCOMPARE(messages(),
                 QStringList{"Job 00012352 was saved at another station meanwhile. This job now "
                             "has the next free number, 00012353: Save again to store it."});
        QCOMPARE(w->txtJobNo->text(), QStringLiteral("00012353"));
        QCOMPARE(maxJob(oe.plant()), QStringLiteral("00012353"));
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
        QCOMPARE(w->txtAcctName->text(), QStringLiteral("Harbor Deli"));
        MessageBox::clearShown();
        press(w, "Save");
        QCOMPARE(messages(), QStringList());
        QCOMPARE(stored(oe.plant(), "00012353", "AcctName || '|' || DESCRIPTION"),
                 QStringList{"Harbor Deli|Menus, 2 colours"});
        QCOMPARE(stored(oe.plant(), "00012352", "AcctName"), QStringList{"Other Station"});
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Saved"));
    }

    // "Saved" exactly when the row equals the boxes: a save that stored the boxes stays "Saved"
    // as the focus moves on; a changed date or due time is a change.
    void theIndicatorFollowsTheRow() {
        OrderEntry oe;
        OEInput* w = oe.window;
        press(w, "New");
        w->txtAcctName->setText("Walk-in");
        w->txtJobDesc->setPlainText("Door hangers");
        w->txtQty->setText("500");
        press(w, "Save");
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Saved"));
        for (QWidget* box : std::initializer_list<QWidget*>{
                 w->txtQty, w->txtAcctName, w->txtJobDesc, w->asDate.at(2), w->txtTime})
            leaveBox(box);
        press(w, "Print");
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Saved"));
        w->asDate.at(2)->setText("12/24/2026");
        leaveBox(w->asDate.at(2));
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
        press(w, "Save");
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Saved"));
        w->txtTime->setText("9:00 AM");
        leaveBox(w->txtTime);
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
    }

    // The first job typed by hand is checked as any typed number is.
    void aTypedJobNumberIsChecked() {
        Office office;
        office.plant().exec("DELETE FROM JOBLOG");
        OEInput* w = office.open<OEInput>(runSession);
        MessageBox::clearShown();
        QTest::keyClicks(w->txtJobNo, "AB 12");
        w->asDate.at(0)->setText("12/14/2026");
        w->asDate.at(2)->setText("12/20/2026");
        w->txtAcctName->setText("Walk-in");
        w->txtJobDesc->setPlainText("Tickets");
        press(w, "Save");
        QCOMPARE(messages(), QStringList{"Please correct the Job No before saving: \"AB 12\" is "
                                         "not a job number of up to 8 digits."});
        QCOMPARE(office.plant().rowCount("JOBLOG"), 0);
        // A number whose postings or archived header are still on file is not a new job's.
        Database db = Database::open(office.plant().databaseFile());
        QVERIFY(archive::CreateJobArchive(db));
        office.plant().exec("INSERT INTO MODA (JOB, EMPLID) VALUES ('00000010', '04')");
        office.plant().exec("INSERT INTO JOBARCH (JOB, ACCTNAME) VALUES ('00000011', 'Old')");
        MessageBox::clearShown();
        for (const char* held : {"10", "11"}) {
            w->txtJobNo->clear();
            QTest::keyClicks(w->txtJobNo, held);
            press(w, "Save");
        }
        QCOMPARE(messages().size(), 2);
        QVERIFY(messages()[0].startsWith("Job 00000010 is already on file"));
        QVERIFY(messages()[1].startsWith("Job 00000011 is already on file"));
        QCOMPARE(office.plant().rowCount("JOBLOG"), 0);
        w->txtJobNo->clear();
        QTest::keyClicks(w->txtJobNo, "12");
        press(w, "Save");
        QCOMPARE(office.plant().column("SELECT Job FROM JOBLOG"), QStringList{"00000012"});
    }
};

QTEST_MAIN(TestOEInputSaving)
#include "test_oe_input_saving.moc"
