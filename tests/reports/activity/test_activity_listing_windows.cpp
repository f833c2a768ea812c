// The job activity and job listing windows as the station's Reports menu opens them.
#include <QHeaderView>
#include <QPointer>
#include <QTest>

#include "common/message_box.h"
#include "common/ui_services.h"
#include "print_steps.h"
#include "printout_check.h"
#include "reports/activity/frm_activity.h"
#include "reports/activity/frm_listings.h"
#include "station_driver.h"

namespace {

template <class W>
W* shown() {
    W* window = ui::findWindow<W>();
    return window && window->isVisible() ? window : nullptr;
}

QString lastMessage() {
    return MessageBox::shown().isEmpty() ? QString() : MessageBox::shown().last().text;
}

QStringList column(const QAbstractItemModel* model, int column) {
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// The job listing opened from the station's menu, its list read to its end as its timer would
// read it once the window is painted.
frmListings* openListing(StartedStation& s) {
    s.station.mnuListJobs->trigger();
    auto* window = shown<frmListings>();
    for (int steps = 0; window && steps < 1000 && window->pbarest->isVisible(); ++steps)
        window->tmrList_Timer();
    return window;
}

// Text typed into a box that already holds some, as the user replaces it.
void retype(QWidget* box, const QString& text) {
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

QStringList printed(const TestPlant& plant) {
    return printout::pdfFiles(QDir(plant.programFolder()).filePath(QStringLiteral("Printouts")));
}

// A small plant of its own: three jobs, one without dates, activity on one of them.
void addJobs(const TestPlant& plant) {
    plant.exec("DELETE FROM JOBLOG");
    plant.exec("DELETE FROM MODA");
    plant.exec("INSERT INTO CUSTOMERS (AcctNo, AcctName) VALUES ('BETA', 'Beta Foods')");
    plant.exec(
        "INSERT INTO JOBLOG (Job, Status, StartDate, DueDate, AcctName, DESCRIPTION, "
        "\"Desc\", EstCost, EstHrs) VALUES "
        "('00020001', 0, '2026-12-01', '2026-12-20', 'Alpha Press', 'Cards', 'Cards', 100, "
        "'2.5'), "
        "('00020002', 1, '2026-11-01', '2026-11-20', 'Beta Foods', 'Menus', 'Menus', 20, "
        "NULL), "
        "('00020003', 0, NULL, NULL, 'Alpha Press', 'Labels', 'Labels', 350, NULL)");
    plant.exec(
        "INSERT INTO MODA (DATE, EMPLID, SLOGINTIME, SLOGOUTTIME, ELAPSED, JOB, OPCODE, "
        "MATLCODE, QTY) VALUES ('2026-12-14', '04', '07:00', '07:00', '00:00', '00020001', "
        "'02001', 0, 0), ('2026-12-13', '04', '08:00', '08:00', '00:00', '00020001', "
        "NULL, 12, 5)");
}

}  // namespace

class TestActivityListingWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void activityPicksJobsAndPrints();
    void activityPresetsNarrowThePicker();
    void activityJobListReadInParts();
    void listingFiltersSortsAndPrints();
    void listingCalendarLeftWithoutPick();
    void listingReportsAFailedQuery();
    void listingWithoutCustomersCountsJobs();
    void listingTypedClientListsAndPrintsAlike();
    void listingReadsShortDatesAndRefusesUnreadable();
    void listingBuiltInStepsUnderASign();
    void listingSortsByAClickedColumnHead();
};

void TestActivityListingWindows::activityPicksJobsAndPrints() {
    StartedStation s;
    addJobs(s.plant);
    s.station.Timer1->setEnabled(true);
    s.station.mnuJobA->trigger();
    auto* window = shown<frmActivity>();
    QVERIFY(window);
    QVERIFY(s.station.Timer1->isEnabled());  // the activity window pauses nothing
    QCOMPARE(window->apStart->text(), QStringLiteral("01/01/2000"));
    QCOMPARE(window->cboSearch->count(), 3);
    QCOMPARE(window->cboSearch->itemText(0), QStringLiteral("00020001, Alpha Press: Cards"));
    QCOMPARE(window->txtSearch->text(), QStringLiteral("00020001"));
    QCOMPARE(window->lblLinesOfData->text(), QStringLiteral("Lines Of Data: 2"));
    QCOMPARE(window->lvwAct->topLevelItem(0)->text(2), QStringLiteral("12/13/26"));
    QCOMPARE(window->lvwAct->topLevelItem(0)->text(8), QStringLiteral("---"));
    // "Today" writes the year whole, and the page names the range as the boxes hold it.
    window->optToday->click();
    const QString today = TestPlant::kNow.date().toString(QStringLiteral("MM/dd/yyyy"));
    QCOMPARE(window->apStart->text(), today);
    QTest::mouseClick(window->cmdReport, Qt::LeftButton);
    printsteps::printToTheEnd(window);
    const QStringList files = printed(s.plant);
    QCOMPARE(files.size(), 1);
    const QString text = printout::text(files[0]).simplified();
    QVERIFY(text.contains(QStringLiteral("Date Range of: %1 to %1").arg(today)));
    QVERIFY(text.contains(QStringLiteral("Job No: 00020001")));
    QVERIFY(text.contains(QStringLiteral("Est Time: 002:30")));
    QVERIFY(text.contains(QStringLiteral("Page 1 of 1")));
    QVERIFY(window->pbarest->isHidden());
    choose(window->cboSearch, QStringLiteral("00020003, Alpha Press: Labels"));
    QCOMPARE(window->lblLinesOfData->text(), QStringLiteral("Lines Of Data: 0"));
    QCOMPARE(window->gDetCount, 0);
    QTest::mouseClick(window->cmdReport, Qt::LeftButton);
    QCOMPARE(lastMessage(), QStringLiteral("Cannot Print a Report if No Data Available"));
    QCOMPARE(printed(s.plant).size(), 1);
}

void TestActivityListingWindows::activityPresetsNarrowThePicker() {
    StartedStation s;
    addJobs(s.plant);
    s.station.mnuJobA->trigger();
    auto* window = shown<frmActivity>();
    QVERIFY(window);
    QTest::mouseClick(window->Option1[1], Qt::LeftButton);  // closed
    QCOMPARE(window->cboSearch->count(), 1);
    QTest::mouseClick(window->Option1[0], Qt::LeftButton);  // open
    window->optMonth->click();
    QCOMPARE(window->apStart->text(), QStringLiteral("12/01/2026"));
    QCOMPARE(window->apEnd->text(), QStringLiteral("12/31/2026"));
    QCOMPARE(window->cboSearch->count(), 2);  // the December job and the job without dates
    window->optToday->click();
    QCOMPARE(window->cboSearch->count(), 1);
    window->Image1_Click(1);
    QVERIFY(window->calDate->isVisible());
    window->calDate_Click(QDate(2026, 12, 31));
    QCOMPARE(window->apEnd->text(), QStringLiteral("12/31/2026"));
    QVERIFY(window->calDate->isHidden());
    QTest::mouseClick(window->Option1[2], Qt::LeftButton);
    QCOMPARE(window->cboSearch->count(), 1);  // 12/14 to 12/31: none ends in range but the undated
}

// A long job list is read in parts once the window shows its first jobs: the job chosen and its
// rows stay while the rest comes; closing the window stops the reading.
void TestActivityListingWindows::activityJobListReadInParts() {
    StartedStation s;
    addJobs(s.plant);
    s.station.mnuJobA->trigger();
    QPointer<frmActivity> window = shown<frmActivity>();
    QVERIFY(window);
    window->jobsPartMs = 0;                                 // a job a part
    QTest::mouseClick(window->Option1[0], Qt::LeftButton);  // open: two jobs
    QCOMPARE(window->cboSearch->count(), 1);
    for (int part = 0; part < 5 && window->cboSearch->count() < 2; ++part) window->tmrJobs_Timer();
    QCOMPARE(window->cboSearch->count(), 2);
    QCOMPARE(window->cboSearch->itemText(1), QStringLiteral("00020003, Alpha Press: Labels"));
    QCOMPARE(window->cboSearch->currentIndex(), 0);
    QCOMPARE(window->txtSearch->text(), QStringLiteral("00020001"));
    QCOMPARE(window->lblLinesOfData->text(), QStringLiteral("Lines Of Data: 2"));

    QTest::mouseClick(window->Option1[2], Qt::LeftButton);  // both: three jobs, one read
    QCOMPARE(window->cboSearch->count(), 1);
    QVERIFY(window->close());
    if (window) {  // not yet deleted: its timer would read the next part
        window->tmrJobs_Timer();
        QCOMPARE(window->cboSearch->count(), 1);
    }
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestActivityListingWindows::listingFiltersSortsAndPrints() {
    StartedStation s;
    addJobs(s.plant);
    auto* window = openListing(s);
    QVERIFY(window);
    QVERIFY(!s.station.Timer1->isEnabled() && !s.station.Timer2->isEnabled());
    const QAbstractItemModel* model = window->lvwList->model();
    QCOMPARE(column(model, listing::JobNo), (QStringList{"00020001", "00020003"}));
    QCOMPARE(window->lblLinesOfData->text(), QStringLiteral("Lines Of Data: 2"));
    QTest::mouseClick(window->Option1[2], Qt::LeftButton);
    QCOMPARE(model->rowCount(), 3);
    choose(window->cboSort, QStringLiteral("Price"));
    QCOMPARE(column(model, listing::Price), (QStringList{"$20.00", "$100.00", "$350.00"}));
    window->Check1->click();
    QCOMPARE(column(model, listing::Price).first(), QStringLiteral("$350.00"));
    choose(window->cboClient, QStringLiteral("Beta Foods"));
    QCOMPARE(column(model, listing::JobNo), QStringList{"00020002"});
    choose(window->cboClient, QStringLiteral("<All>"));
    QCOMPARE(model->rowCount(), 3);
    QTest::mouseClick(window->cmdReport, Qt::LeftButton);
    printsteps::printToTheEnd(window);
    QTRY_VERIFY(!shown<frmListings>());
    QVERIFY(s.station.Timer1->isEnabled());  // closing resumes the station
    const QStringList files = printed(s.plant);
    QCOMPARE(files.size(), 1);
    const QString text = printout::text(files[0]);
    QVERIFY(
        text.contains(QStringLiteral("Jobs Sorted by Both, for All Clients, with a Date Range "
                                     "of: 01/01/2000 To 12/31/2080")));
    QVERIFY(text.indexOf(QStringLiteral("00020003")) < text.indexOf(QStringLiteral("00020002")));
}

void TestActivityListingWindows::listingCalendarLeftWithoutPick() {
    StartedStation s;
    addJobs(s.plant);
    auto* window = openListing(s);
    QVERIFY(window);
    window->Image1_Click(0);
    QVERIFY(window->calDate->isVisible());
    QTest::mouseClick(window->Option1[1], Qt::LeftButton);  // while the calendar is open
    QCOMPARE(window->lvwList->model()->rowCount(), 2);
    window->asEnd->setFocus();
    QApplication::setActiveWindow(window);
    window->cboSort->setFocus();
    QTRY_VERIFY(window->calDate->isHidden());
    window->asStart->setText(QStringLiteral("11/01/2026"));
    window->asEnd->setText(QStringLiteral("11/30/2026"));
    window->Check1->click();  // the range applies from now on
    QCOMPARE(column(window->lvwList->model(), listing::JobNo), QStringList{"00020002"});
}

void TestActivityListingWindows::listingReportsAFailedQuery() {
    StartedStation s;
    addJobs(s.plant);
    auto* window = openListing(s);
    QVERIFY(window);
    s.plant.exec("ALTER TABLE JOBLOG RENAME TO JOBLOG_GONE");
    QTest::mouseClick(window->Option1[2], Qt::LeftButton);
    QVERIFY(lastMessage().startsWith(QStringLiteral("The jobs could not be read:")));
    QCOMPARE(window->lblLinesOfData->text(), QStringLiteral("Lines Of Data:"));
    QTest::mouseClick(window->cmdReport, Qt::LeftButton);
    QCOMPARE(lastMessage(), QStringLiteral("Cannot Print a Report if No Data Available"));
    QVERIFY(shown<frmListings>());
    // A client typed and printed at once is listed first: the failed read says so once, and
    // the Print ends there rather than asking for the list again and again.
    QVERIFY(window->cboClient->count() > 1);
    retype(window->cboClient, window->cboClient->itemText(1));
    MessageBox::clearShown();
    QTest::mouseClick(window->cmdReport, Qt::LeftButton);
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(MessageBox::shown().first().text.startsWith(
        QStringLiteral("The jobs could not be read:")));
    QCOMPARE(printed(s.plant).size(), 0);
}

void TestActivityListingWindows::listingWithoutCustomersCountsJobs() {
    StartedStation s;
    addJobs(s.plant);
    s.plant.exec("DELETE FROM CUSTOMERS");
    auto* window = openListing(s);
    QVERIFY(window);
    QCOMPARE(window->cboClient->count(), 1);  // "<All>" alone
    QCOMPARE(window->gDetCount, 2);
    QCOMPARE(window->lblLinesOfData->text(), QStringLiteral("Lines Of Data: 2"));
    QTest::mouseClick(window->cmdReport, Qt::LeftButton);
    printsteps::printToTheEnd(window);
    QCOMPARE(printed(s.plant).size(), 1);
}

void TestActivityListingWindows::listingTypedClientListsAndPrintsAlike() {
    StartedStation s;
    const QString client = s.plant
                               .column(
                                   "SELECT c.AcctName FROM CUSTOMERS c WHERE EXISTS (SELECT 1"
                                   " FROM JOBLOG j WHERE j.AcctName = c.AcctName)"
                                   " ORDER BY c.rowid")
                               .first();
    const QStringList clientJobs =
        s.plant.column("SELECT Job FROM JOBLOG WHERE AcctName = ? ORDER BY Job", {client});
    const QString otherJob =
        s.plant.column("SELECT Job FROM JOBLOG WHERE AcctName <> ? AND Status = 0", {client})
            .first();

    // Typed and printed at once: the name is taken as a pick, the list built for the client and
    // printed, and the page names the client.
    frmListings* window = openListing(s);
    QVERIFY(window);
    retype(window->cboClient, client.toLower());
    QTest::mouseClick(window->cmdReport, Qt::LeftButton);
    printsteps::printToTheEnd(window);
    QString text = printout::text(printed(s.plant).value(0));
    QVERIFY2(text.contains(QStringLiteral("for %1, with").arg(client)), qPrintable(text.left(400)));
    QVERIFY(!text.contains(otherJob));

    // A name no client has is refused: nothing prints.
    window = openListing(s);
    QVERIFY(window);
    retype(window->cboClient, QStringLiteral("No Such Client"));
    MessageBox::clearShown();
    QTest::mouseClick(window->cmdReport, Qt::LeftButton);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text,
             QStringLiteral("No client is named \"No Such Client\". Pick a client from the "
                            "Selected Client list, or <All>."));
    QCOMPARE(printed(s.plant).size(), 1);
    delete window;

    // Typed, then the list rebuilt: it holds the client's jobs, and the page names the client.
    window = openListing(s);
    QVERIFY(window);
    retype(window->cboClient, client.toLower());
    QTest::mouseClick(window->Option1[2], Qt::LeftButton);  // both
    QCOMPARE(window->cboClient->currentText(), client);
    QCOMPARE(column(window->lvwList->model(), listing::JobNo), clientJobs);
    QTest::mouseClick(window->cmdReport, Qt::LeftButton);
    printsteps::printToTheEnd(window);
    QCOMPARE(printed(s.plant).size(), 2);
    text = printout::text(printed(s.plant).value(1));
    QVERIFY2(text.contains(QStringLiteral("Jobs Sorted by Both, for %1, with").arg(client)),
             qPrintable(text.left(400)));
    for (const QString& job : clientJobs) QVERIFY(text.contains(job));
    QVERIFY(!text.contains(otherJob));
}

void TestActivityListingWindows::listingReadsShortDatesAndRefusesUnreadable() {
    StartedStation s;
    frmListings* window = openListing(s);
    QVERIFY(window);
    retype(window->asStart, QStringLiteral("12/1/2026"));
    retype(window->asEnd, QStringLiteral("1/31/27"));
    window->Check1->click();  // the range applies from now on
    QCOMPARE(window->asStart->text(), QStringLiteral("12/01/2026"));
    QCOMPARE(window->asEnd->text(), QStringLiteral("01/31/2027"));
    const QStringList inRange = s.plant.column(
        "SELECT Job FROM JOBLOG WHERE Status = 0 AND (StartDate IS NULL OR StartDate >= "
        "'2026-12-01') AND (DueDate IS NULL OR DueDate <= '2027-01-31') ORDER BY Job DESC");
    QVERIFY(!inRange.isEmpty());
    QCOMPARE(column(window->lvwList->model(), listing::JobNo), inRange);

    retype(window->asEnd, QStringLiteral("13/45/2027"));
    QTest::mouseClick(window->Option1[2], Qt::LeftButton);
    QVERIFY(lastMessage().contains(QStringLiteral("\"13/45/2027\" under \"Ending on\"")));
    QCOMPARE(column(window->lvwList->model(), listing::JobNo), inRange);  // kept as it was

    QTest::mouseClick(window->cmdReport, Qt::LeftButton);
    printsteps::printToTheEnd(window);
    const QString text = printout::text(printed(s.plant).value(0));
    QVERIFY(text.contains(QStringLiteral(
        "Jobs Sorted by Open, for All Clients, with a Date Range of: 12/01/2026 To 01/31/2027")));
    for (const QString& job : inRange) QVERIFY(text.contains(job));
}

// A long list is read a part a step under the wait cursor and the moving progress bar, the list
// shown before left until the new one is whole; a choice made meanwhile starts it again, and a
// close stops it with the cursor given back.
void TestActivityListingWindows::listingBuiltInStepsUnderASign() {
    StartedStation s;
    s.plant.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
        "INSERT INTO JOBLOG (Job, Status, StartDate, DueDate, AcctName) "
        "SELECT printf('%08d', 500000 + i), i % 2 = 0, '2027-01-01', '2027-01-11', "
        "'Client ' || (i % 40) FROM n");
    const QStringList open = s.plant.column("SELECT Job FROM JOBLOG WHERE Status = 0 ORDER BY Job");
    const QStringList closed =
        s.plant.column("SELECT Job FROM JOBLOG WHERE Status <> 0 ORDER BY Job");
    QPointer<frmListings> window = openListing(s);
    QVERIFY(window);
    const QAbstractItemModel* model = window->lvwList->model();
    QCOMPARE(column(model, listing::JobNo), open);
    QVERIFY(!window->pbarest->isVisible());
    const auto waiting = [] {
        return QApplication::overrideCursor() &&
               QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    QVERIFY(!waiting());

    window->listPartMs = 0;                                 // about a thousand jobs a part
    QTest::mouseClick(window->Option1[2], Qt::LeftButton);  // both
    QVERIFY(window->pbarest->isVisible());
    QVERIFY(waiting());
    QCOMPARE(column(model, listing::JobNo), open);          // until the new list is whole
    QTest::mouseClick(window->Option1[1], Qt::LeftButton);  // closed, meanwhile
    int steps = 0;
    for (; steps < 20 && window->pbarest->isVisible(); ++steps) window->tmrList_Timer();
    QVERIFY(steps > 1);
    QVERIFY(!waiting());
    QCOMPARE(column(model, listing::JobNo), closed);
    QCOMPARE(window->lblLinesOfData->text(),
             QStringLiteral("Lines Of Data: %1").arg(closed.size()));

    QTest::mouseClick(window->Option1[2], Qt::LeftButton);
    QVERIFY(waiting());
    QVERIFY(window->close());
    QVERIFY(!waiting());
    if (window) window->tmrList_Timer();  // not yet deleted: nothing is read any more
    QVERIFY(MessageBox::shown().isEmpty());
}

// A click on a column's head sorts the list by it, a second click the other way.
void TestActivityListingWindows::listingSortsByAClickedColumnHead() {
    StartedStation s;
    addJobs(s.plant);
    frmListings* window = openListing(s);
    QVERIFY(window);
    QTest::mouseClick(window->Option1[2], Qt::LeftButton);  // both
    QHeaderView* header = window->lvwList->header();
    const QPoint startHead(header->sectionViewportPosition(listing::Start) + 10,
                           header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, startHead);
    const QAbstractItemModel* model = window->lvwList->model();
    QCOMPARE(column(model, listing::JobNo), (QStringList{"00020003", "00020002", "00020001"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, startHead);
    QCOMPARE(column(model, listing::JobNo), (QStringList{"00020001", "00020002", "00020003"}));
    QCOMPARE(header->sortIndicatorSection(), int(listing::Start));
}

QTEST_MAIN(TestActivityListingWindows)
#include "test_activity_listing_windows.moc"
