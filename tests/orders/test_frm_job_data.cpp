/*
 * Tests the window that browses jobs and corrects their activity rows in MODA, mostly over the
 * demo plant with four postings added by the Fixture. Two record scrollers drive it: datJobNo
 * moves between JOBLOG rows and datModa between the chosen job's activity rows, whose values fill
 * the eight boxes. A corrected row is written only when the cursor leaves it, by moving the
 * activity scroller, moving to another job or closing the window. Refused values keep the user on
 * the row, and rows changed at another station meanwhile are reported through MessageBox. Tests
 * read the boxes and header back and compare MODA rows in rowid order.
 */
#include <QAbstractItemView>
#include <QTest>

#include "common/message_box.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "end_requested.h"
#include "first_paint.h"
#include "gate_driver.h"
#include "orders/frm_job_data.h"
#include "plant_zone.h"
#include "reports/activity/hours_text.h"
#include "reports/activity/time_card.h"
#include "setup/gate/frm_code.h"
#include "station/posting/posting_rows.h"
#include "station/window/wexbury1.h"
#include "test_plant.h"
#include "user_choice.h"
#include "widget_text.h"

namespace {

// Activity rows as the station writes them: job, employee, day, operation, time.
void post(const TestPlant& plant, const QString& job, const QString& empl, const QString& day,
          const QString& op, const QString& time) {
    // LOGINTIME and LOGOUTTIME get ":00" appended, so "07:45" is stored as "07:45:00", while
    // SLOGINTIME and SLOGOUTTIME keep "07:45". Every row gets the same TIMESTAMP, 46000.5, whose
    // day and minute the correction test reads back.
    plant.exec(
        "INSERT INTO MODA (DATE, EMPLID, LOGINTIME, LOGOUTTIME, SLOGINTIME, SLOGOUTTIME, ELAPSED, "
        "JOB, OPCODE, TERM, TIMESTAMP, QTY, MATLCODE) VALUES (?, ?, ? || ':00', ? || ':00', ?, ?, "
        "'00:00', ?, ?, 1, 46000.5, 0, 0)",
        {day, empl, time, time, time, time, job, op});
}

struct Fixture {
    explicit Fixture(bool demo = true) : plant(demo) {
        // The window finds its database through the program state, so both paths point into this
        // plant before it opens.
        programState().DataPath = plant.dataFolder();
        programState().DatabasePath = plant.databaseFile();
        // An empty plant gets no postings.
        if (!demo) return;
        // Two rows for job 00012340 (employee 03, then 07), one for 00012341 and one for 00012342;
        // 00012343 is left without activity.
        post(plant, "00012340", "03", "2026-11-05", "30010", "07:45");
        post(plant, "00012340", "07", "2026-11-05", "40020", "09:10");
        post(plant, "00012341", "06", "2026-11-16", "30010", "13:05");
        post(plant, "00012342", "03", "2026-11-12", "50030", "08:00");
    }
    // Each call opens a window and keeps it in window.
    frmJobData* open() { return window = firstpaint::showFilled<frmJobData>(); }
    TestPlant plant;
    frmJobData* window = nullptr;
};

QStringList boxes(const frmJobData* w) {
    // The eight activity boxes in the order the expected lists give them: employee, date, op code,
    // material, start, end, elapsed, quantity.
    QStringList out;
    for (const QLineEdit* b : {w->txtEmplID, w->txtDate, w->txtOpCode, w->txtMatl,
                               w->txtStartTimeoLD, w->txtEndTimeOld, w->txtElapsed, w->txtQty})
        out << b->text();
    return out;
}

QStringList header(const frmJobData* w) {
    // The job's own fields above the activity, from job number to cost.
    return {w->txtJobNo->text(),     w->lblClient->text(),  w->lblDesc->text(),
            w->lblStock->text(),     w->Text1->text(),      w->lblStartDate->text(),
            w->lblProofDate->text(), w->lblDueDate->text(), w->lblQty0->text(),
            w->lblCost->text()};
}

QStringList moda(const TestPlant& plant, const QString& job) {
    // One line per activity row of the job, "employee|date|start|end|op code", in the order
    // stored.
    return plant.column(
        "SELECT EMPLID || '|' || DATE || '|' || SLOGINTIME || '|' || "
        "SLOGOUTTIME || '|' || OPCODE FROM MODA WHERE JOB = ? ORDER BY rowid",
        {job});
}

void retype(QLineEdit* box, const QString& text) {
    // Clears the box and types into it key by key from its start, so the box's own input rules act
    // on the keys.
    box->selectAll();
    box->del();
    box->home(false);
    QTest::keyClicks(box, text);
}

}  // namespace

class TestFrmJobData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnTheFirstJobWithItsFirstActivityRow() {
        Fixture f;
        frmJobData* w = f.open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Edit Job Data"));
        QCOMPARE(w->lblTotalJobs->text(),
                 QString::number(f.plant.rowCount("JOBLOG")) + QStringLiteral(" Jobs on File"));
        QCOMPARE(w->datJobNo->Caption->text(), QStringLiteral("  Scroll Jobs"));
        QCOMPARE(w->datModa->Caption->text(), QStringLiteral("  Scroll Activity for job above"));
        QCOMPARE(header(w), (QStringList{"00012340", "Harbor View Dental Group",
                                         "Business cards for 4 dentists, 4/4 on 14pt C2S ", "1404",
                                         "1404 - 14pt C2S Cover White", "11/02/2026", "11/03/2026",
                                         "11/09/2026", "2000", "185"}));
        QCOMPARE(boxes(w),
                 (QStringList{"03", "11/05/2026", "30010", "0", "07:45", "07:45", "00:00", "0"}));
        QCOMPARE(w->lblTotalActivity->text(), QStringLiteral("2 Activity Entries"));
        QVERIFY(w->txtJobNo->isReadOnly());
        // On the first job Previous is off and Next is on.
        QVERIFY(!w->datJobNo->cmdPrevious->isEnabled() && w->datJobNo->cmdNext->isEnabled());
        QCOMPARE(messages(), QStringList());
    }

    void eachJobShowsOnlyItsOwnRowsStockAndCount() {
        Fixture f;
        // A stock code that no stock item has, to see what the header shows for it.
        f.plant.exec("UPDATE JOBLOG SET StockNo = 'GONE' WHERE Job = '00012342'");
        frmJobData* w = f.open();
        w->datJobNo->cmdNext->click();
        QCOMPARE(w->txtJobNo->text(), QStringLiteral("00012341"));
        QCOMPARE(w->Text1->text(), QStringLiteral("8020 - 80# Gloss Text White"));
        QCOMPARE(boxes(w).first(), QStringLiteral("06"));
        QCOMPARE(w->lblTotalActivity->text(), QStringLiteral("1 Activity Entries"));
        QVERIFY(!w->datModa->cmdNext->isEnabled());

        w->datJobNo->cmdNext->click();  // its stock item is not on file
        // The missing stock item shows its bare code.
        QCOMPARE(w->Text1->text(), QStringLiteral("GONE"));
        w->datJobNo->cmdNext->click();  // no activity at all
        QCOMPARE(w->txtJobNo->text(), QStringLiteral("00012343"));
        QCOMPARE(w->Text1->text(), QStringLiteral("3NCR - 3-Part NCR White/Canary/Pink"));
        // With no activity the boxes are empty, the time boxes showing just their colon, and the
        // employee box is disabled.
        QCOMPARE(boxes(w), (QStringList{"", "", "", "", ":", ":", ":", ""}));
        QVERIFY(!w->txtEmplID->isEnabled());
        QCOMPARE(w->lblTotalActivity->text(), QStringLiteral("0 Activity Entries"));

        w->datJobNo->cmdLast->click();
        const QString lastJob =
            f.plant.column("SELECT Job FROM JOBLOG ORDER BY rowid DESC").first();
        QCOMPARE(w->txtJobNo->text(), lastJob);
        QVERIFY(!w->datJobNo->cmdNext->isEnabled());
        w->datJobNo->moveNext();  // never past the last job
        QCOMPARE(w->txtJobNo->text(), lastJob);
        w->datJobNo->cmdFirst->click();
        QCOMPARE(w->txtJobNo->text(), QStringLiteral("00012340"));
        // Browsing wrote nothing: the unknown stock code is still on file.
        QCOMPARE(f.plant.column("SELECT count(*) FROM JOBLOG WHERE StockNo = 'GONE'"),
                 QStringList{"1"});
    }

    void aCorrectedRowIsWrittenWhenTheCursorLeavesIt() {
        Fixture f;
        frmJobData* w = f.open();
        retype(w->txtEmplID, "06");
        // Letters typed into the time box are dropped: "0a7b:5c0" reads "07:50".
        retype(w->txtStartTimeoLD, "0a7b:5c0");
        QCOMPARE(w->txtStartTimeoLD->text(), QStringLiteral("07:50"));
        QCOMPARE(moda(f.plant, "00012340").first(),
                 QStringLiteral("03|2026-11-05|07:45|07:45|30010"));  // not yet
        // Moving to the next row writes the first one; the second row stays as posted.
        w->datModa->cmdNext->click();
        QCOMPARE(boxes(w).first(), QStringLiteral("07"));
        QCOMPARE(moda(f.plant, "00012340"), (QStringList{"06|2026-11-05|07:50|07:45|30010",
                                                         "07|2026-11-05|09:10|09:10|40020"}));
        w->datModa->cmdPrevious->click();
        QCOMPARE(boxes(w).first(), QStringLiteral("06"));
        QCOMPARE(w->txtStartTimeoLD->text(), QStringLiteral("07:50"));
        QCOMPARE(messages(), QStringList());

        // A change pending when the job changes, and one pending when the window closes.
        retype(w->txtOpCode, "40021");
        // A pending op code is written when the job scroller moves, and a pending end time on the
        // first row of 00012341 when the window closes.
        w->datJobNo->cmdNext->click();
        QCOMPARE(moda(f.plant, "00012340").first(),
                 QStringLiteral("06|2026-11-05|07:50|07:45|40021"));
        retype(w->txtEndTimeOld, "14:20");
        w->close();
        QCOMPARE(moda(f.plant, "00012341"), QStringList{"06|2026-11-16|13:05|14:20|30010"});
    }

    // A corrected date moves the posting's full time to that day, its time of day kept; a
    // corrected start time moves its clock time and full time to that time, its day kept: the
    // order of postings is read from them. The row left alone keeps its own. Each row reads:
    // day, clock time, the full time's day from the posting's day, its minute of the day.
    void aCorrectionMovesThePostingsTimes_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("corrected");
        // Each row gives the typed date, the typed start time and the row expected in MODA for the
        // corrected posting; an empty column leaves that box untouched.
        QTest::newRow("date") << "11/06/26"
                              << ""
                              << "2026-11-06|07:45:00|0|720";
        QTest::newRow("start time") << ""
                                    << "06:30"
                                    << "2026-11-05|06:30:00|-331|390";
        QTest::newRow("both") << "11/06/26"
                              << "18:05"
                              << "2026-11-06|18:05:00|0|1085";
    }
    void aCorrectionMovesThePostingsTimes() {
        QFETCH(QString, date);
        QFETCH(QString, start);
        QFETCH(QString, corrected);
        Fixture f;
        frmJobData* w = f.open();
        if (!date.isEmpty()) retype(w->txtDate, date);
        if (!start.isEmpty()) retype(w->txtStartTimeoLD, start);
        w->datModa->cmdNext->click();
        QCOMPARE(messages(), QStringList());
        // The third part subtracts the days from 1899-12-30 to DATE from the TIMESTAMP's whole
        // days; the fourth turns its fraction into minutes. For the untouched row, 46000.5 against
        // 2026-11-05, which lies 46331 days on, gives -331 and 0.5 × 1440 = 720.
        QCOMPARE(f.plant.column(
                     "SELECT DATE || '|' || LOGINTIME || '|' || CAST(CAST(TIMESTAMP AS INTEGER) - "
                     "(julianday(DATE) - julianday('1899-12-30')) AS INTEGER) || '|' || "
                     "CAST(round((TIMESTAMP - CAST(TIMESTAMP AS INTEGER)) * 1440) AS INTEGER) "
                     "FROM MODA WHERE JOB = '00012340' ORDER BY rowid"),
                 (QStringList{corrected, "2026-11-05|09:10:00|-331|720"}));
    }

    // Two postings in the second of the repeated 01:xx (Chicago, 2026-11-01, CST from 07:00 UTC),
    // six minutes apart once the first's start is corrected: the time card pays six minutes.
    void aStartCorrectedInTheRepeatedHourKeepsItsOccurrence() {
        // The plant's zone is Chicago for this test.
        const PlantZone zone("America/Chicago");
        Fixture f;
        f.plant.exec("DELETE FROM MODA WHERE JOB = '00012340'");
        for (const char* utc : {"07:10:00", "07:20:00"}) {
            // Both readings fall in the second 01:xx, so the stored minutes are 01:10 and 01:20,
            // while TIMESTAMP holds the instant itself.
            const QDateTime at = PlantZone::readingAt(QDate(2026, 11, 1), utc);
            const QString minute = at.toString("hh:mm");
            f.plant.exec(
                "INSERT INTO MODA (DATE, EMPLID, LOGINTIME, LOGOUTTIME, SLOGINTIME, SLOGOUTTIME, "
                "ELAPSED, JOB, OPCODE, TERM, TIMESTAMP, QTY, MATLCODE) VALUES ('2026-11-01', "
                "'03', ? || ':00', ? || ':00', ?, ?, '00:00', '00012340', '03001', 1, ?, 0, 0)",
                {minute, minute, minute, minute, postingrows::oleAutomationDate(at)});
        }
        frmJobData* w = f.open();
        QCOMPARE(w->txtStartTimeoLD->text(), QStringLiteral("01:10"));
        // From 01:14 to the other posting's 01:20 is six minutes only if the corrected start stays
        // in the same, second occurrence of the hour.
        retype(w->txtStartTimeoLD, "01:14");
        w->datModa->cmdNext->click();
        QCOMPARE(messages(), QStringList());
        Database db = Database::open(f.plant.databaseFile());
        // Employee 03's time card for that one day; a single row must come back, starting at
        // 01:14.
        const auto card =
            timecard::rows(db, {"03", QDate(2026, 11, 1), QDate(2026, 11, 1), "09001", "09002"});
        QVERIFY(card && card->size() == 1);
        QCOMPARE(activity::hoursText(card->front().timeIn, 2), QStringLiteral("01:14"));
        QCOMPARE(activity::hoursText(card->front().payTotal), QStringLiteral("000:06"));
    }

    // A correction to a row another station deleted or changed meanwhile is not dropped in
    // silence: the user is told, and sees the rows as they are now.
    void aRowChangedElsewhereIsNotOverwritten() {
        Fixture f;
        frmJobData* w = f.open();
        retype(w->txtDate, "12/04/26");  // a two-digit year, as order entry reads it
        // Another column of the same row changes meanwhile: the stored row takes both, the new
        // date and the other station's 07:40, with no message.
        f.plant.exec(
            "UPDATE MODA SET SLOGINTIME = '07:40' WHERE JOB = '00012340' AND "
            "EMPLID = '03'");
        w->datModa->cmdNext->click();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(moda(f.plant, "00012340").first(),
                 QStringLiteral("03|2026-12-04|07:40|07:45|30010"));

        retype(w->txtOpCode, "40022");  // on the second row
        // Now the column the user changed is changed elsewhere: the correction is refused, the box
        // shows 40025 and the cursor stays on that row, position 1.
        f.plant.exec("UPDATE MODA SET OPCODE = '40025' WHERE JOB = '00012340' AND EMPLID = '07'");
        w->datModa->cmdPrevious->click();
        QCOMPARE(messages(), QStringList{"This activity row of job 00012340 was changed at "
                                         "another station since it was shown:\r\nOp Code is "
                                         "now 40025\r\nThe correction was not stored."});
        QCOMPARE(w->txtOpCode->text(), QStringLiteral("40025"));
        QCOMPARE(w->datModa->position(), 1);

        MessageBox::clearShown();
        retype(w->txtOpCode, "40022");
        // Deleted elsewhere: refused again, and with one row left the cursor is at position 0.
        f.plant.exec("DELETE FROM MODA WHERE JOB = '00012340' AND EMPLID = '07'");
        w->datModa->cmdPrevious->click();
        QCOMPARE(messages(), QStringList{"This activity row of job 00012340 is no longer on "
                                         "file: another station deleted it. The correction was "
                                         "not stored."});
        QCOMPARE(moda(f.plant, "00012340"), QStringList{"03|2026-12-04|07:40|07:45|30010"});
        QCOMPARE(w->datModa->position(), 0);
    }

    void refusedValuesKeepTheRowAndTheCursor() {
        Fixture f;
        frmJobData* w = f.open();
        retype(w->txtEndTimeOld, "2599");
        // An end time of 25:99 is refused at the move: one message, the cursor stays, and the text
        // is kept for correcting.
        w->datModa->cmdNext->click();
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown()[0].text.contains("\"25:99\" is not a time of day"));
        QCOMPARE(w->datModa->position(), 0);
        QCOMPARE(w->txtEndTimeOld->text(), QStringLiteral("25:99"));
        retype(w->txtEndTimeOld, "0800");
        retype(w->txtEmplID, "77");
        // An unknown employee stops the job scroller too, and the stored row is still the
        // original.
        w->datJobNo->cmdNext->click();
        QCOMPARE(MessageBox::shown().size(), 2);
        QVERIFY(MessageBox::shown()[1].text.contains("no employee with the code \"77\""));
        QCOMPARE(w->txtJobNo->text(), QStringLiteral("00012340"));
        QCOMPARE(moda(f.plant, "00012340").first(),
                 QStringLiteral("03|2026-11-05|07:45|07:45|30010"));
    }

    void theCalendarPutsItsDateIntoTheBox() {
        Fixture f;
        frmJobData* w = f.open();
        QVERIFY(!w->calDate->isVisible());
        // A click in the date box opens the calendar on the row's date, inside the window and over
        // no visible line edit.
        QTest::mouseClick(w->txtDate, Qt::LeftButton);
        QVERIFY(w->calDate->isVisible());
        QCOMPARE(w->calDate->selectedDate(), QDate(2026, 11, 5));
        QVERIFY(w->rect().contains(w->calDate->geometry()));
        for (const QLineEdit* box : w->findChildren<QLineEdit*>())
            QVERIFY2(!box->isVisible() || !box->geometry().intersects(w->calDate->geometry()),
                     qPrintable(box->objectName()));
        // Choosing a day closes the calendar and puts the date in the box as mm/dd/yyyy; leaving
        // the row stores 2026-11-06.
        clickDay(w->calDate, QDate(2026, 11, 6));
        QVERIFY(!w->calDate->isVisible());
        QCOMPARE(w->txtDate->text(), QStringLiteral("11/06/2026"));
        w->datModa->cmdLast->click();
        QCOMPARE(moda(f.plant, "00012340").first(),
                 QStringLiteral("03|2026-11-06|07:45|07:45|30010"));
    }

    // The date box shows and reads dates by one rule in any locale (this test also runs with the
    // computer set to German): a typed date is read as it is shown, any other form is refused.
    void datesAreReadAsTheyAreShown() {
        Fixture f;
        frmJobData* w = f.open();
        QCOMPARE(w->txtDate->text(), QStringLiteral("11/05/2026"));
        QCOMPARE(w->lblStartDate->text(), QStringLiteral("11/02/2026"));
        // 03/11/2026 is read month first, stored as 2026-03-11 and shown again the same way.
        retype(w->txtDate, "03/11/2026");
        w->datModa->cmdNext->click();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(moda(f.plant, "00012340").first(),
                 QStringLiteral("03|2026-03-11|07:45|07:45|30010"));
        w->datModa->cmdPrevious->click();
        QCOMPARE(w->txtDate->text(), QStringLiteral("03/11/2026"));

        retype(w->txtDate, "05.11.2026");  // the German short form
        // The German form is refused with a message, the cursor stays on the row and the stored
        // date is kept.
        w->datModa->cmdNext->click();
        QCOMPARE(messages(), QStringList{"\"05.11.2026\" is not a date: type it as mm/dd/yyyy."
                                         "\r\nThe activity row was left unchanged."});
        QCOMPARE(w->datModa->position(), 0);
        QCOMPARE(moda(f.plant, "00012340").first(),
                 QStringLiteral("03|2026-03-11|07:45|07:45|30010"));
    }

    // Clicks meant for the date box never land on a date, and the calendar goes when not wanted.
    void theCalendarChangesNoDateUnasked() {
        Fixture f;
        frmJobData* w = f.open();
        w->activateWindow();
        const int height = w->height();
        // A double click, then a click, show the calendar but change no date.
        QTest::mouseDClick(w->txtDate, Qt::LeftButton);
        QTest::mouseClick(w->txtDate, Qt::LeftButton);
        QVERIFY(w->calDate->isVisible());
        QCOMPARE(w->txtDate->text(), QStringLiteral("11/05/2026"));
        // Escape in the calendar's day view hides it, and the window keeps its height.
        QTest::keyClick(w->calDate->findChild<QAbstractItemView*>(), Qt::Key_Escape);
        QVERIFY(!w->calDate->isVisible());
        QCOMPARE(w->height(), height);

        QTest::mouseClick(w->txtDate, Qt::LeftButton);
        w->txtDate->setFocus();
        // Escape in the date box hides it too.
        QTest::keyClick(w->txtDate, Qt::Key_Escape);
        QVERIFY(!w->calDate->isVisible());

        QTest::mouseClick(w->txtDate, Qt::LeftButton);
        QVERIFY(w->calDate->isVisible());
        w->txtOpCode->setFocus();  // the focus moves on
        // Focus leaving for another box hides it; QTRY_VERIFY waits, as the hiding can come only
        // after events are processed.
        QTRY_VERIFY(!w->calDate->isVisible());
        w->datModa->cmdNext->click();
        // Leaving the row then stores nothing new and shows no message.
        QCOMPARE(moda(f.plant, "00012340").first(),
                 QStringLiteral("03|2026-11-05|07:45|07:45|30010"));
        QCOMPARE(messages(), QStringList());
    }

    // A change the window refuses is not lost by closing it: kept for correction, or dropped
    // when the user says so.
    void closingWithARefusedChangeAsks() {
        Fixture f;
        frmJobData* w = f.open();
        retype(w->txtEndTimeOld, "2599");
        // With an invalid end time, closing asks; No keeps the window open with the text.
        MessageBox::setNextAnswer(QMessageBox::No);
        w->close();
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtEndTimeOld->text(), QStringLiteral("25:99"));
        const MessageBox::Shown asked = MessageBox::shown().last();
        QVERIFY(asked.text.contains("\"25:99\" is not a time of day"));
        QVERIFY(asked.text.endsWith("Close the window and drop the change?"));
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);

        retype(w->txtEndTimeOld, "0755");
        // Once the time is valid, close writes the row with 07:55 and the window goes.
        w->close();
        QVERIFY(!w->isVisible());
        QCOMPARE(moda(f.plant, "00012340").first(),
                 QStringLiteral("03|2026-11-05|07:45|07:55|30010"));

        w = f.open();
        retype(w->txtEmplID, "77");
        // An unknown employee and Yes: the window closes and the row keeps its stored values.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->close();
        QVERIFY(!w->isVisible());
        QCOMPARE(moda(f.plant, "00012340").first(),
                 QStringLiteral("03|2026-11-05|07:45|07:55|30010"));
    }

    void anEmptyJobTableOrAMissingDatabaseIsReported() {
        {
            // An empty plant reports no jobs, shows 0 jobs and leaves Next and the boxes disabled.
            Fixture f(false);
            frmJobData* w = f.open();
            QCOMPARE(messages(), QStringList{"There are no jobs on file."});
            QCOMPARE(w->lblTotalJobs->text(), QStringLiteral("0 Jobs on File"));
            QVERIFY(!w->datJobNo->cmdNext->isEnabled() && !w->txtEmplID->isEnabled());
            w->close();
        }
        {
            Fixture f;
            // A database path to a file that is not there: one message, and the activity count is
            // left without a number.
            programState().DatabasePath = f.plant.file("missing.dud");
            frmJobData* w = f.open();
            QCOMPARE(MessageBox::shown().size(), 1);
            QVERIFY(MessageBox::shown()[0].text.startsWith("The jobs could not be read:"));
            QCOMPARE(w->lblTotalActivity->text(), QStringLiteral(" Activity Entries"));
        }
    }

    void theGateOpensTheBrowserAndClosingResumesTheStation() {
        GatePlant p;
        // Opened through the gate's job-edit area; while it is open Timer1 is off, and closing it
        // restores Timer1 and leaves Timer2 off.
        p.open(&frmCode::optJobEdit);
        frmJobData* w = firstpaint::filled(ui::findWindow<frmJobData>());
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->Text1->text(), QStringLiteral("1404 - 14pt C2S Cover White"));
        QVERIFY(!p.station.Timer1->isEnabled());
        w->close();
        QVERIFY(p.station.Timer1->isEnabled());  // the station runs again
        QVERIFY(!p.station.Timer2->isEnabled());
    }

    // Closed as the program was asked to end (last: the request holds for the rest of the run),
    // a correction is neither stored, which nobody asked for, nor asked about: it is dropped,
    // and the log names it.
    void aCorrectionIsDroppedAsTheProgramEnds() {
        Fixture f;
        frmJobData* w = f.open();
        const QStringList before = moda(f.plant, "00012340");
        retype(w->txtEmplID, "06");
        // With the end requested, close returns true, the rows stay as before, no question is
        // shown and the drop is written to JobTracking.log.
        requestEnd();
        QVERIFY(w->close());
        QCOMPARE(moda(f.plant, "00012340"), before);
        QCOMPARE(messages(), QStringList());
        QVERIFY(f.plant.read("JobTracking.log")
                    .contains("The program was asked to end: the changes to an activity row of "
                              "job 00012340 were dropped, not saved."));
    }
};

QTEST_MAIN(TestFrmJobData)
#include "test_frm_job_data.moc"
