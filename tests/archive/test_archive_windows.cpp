// The archive's windows on the demo plant: the choice window, the temporary archive's listings,
// search and status round trip, the permanent archive's pickers, check list and runs.

#include <QPointer>
#include <QTest>

#include "app/composition.h"
#include "archive/archive_windows.h"
#include "common/message_box.h"
#include "common/ui_services.h"
#include "setup/frm_code.h"
#include "station_driver.h"

namespace {

QStringList itemTexts(const QListWidget* list, bool checkedOnly = false) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (!checkedOnly || list->item(i)->checkState() == Qt::Checked)
            texts << list->item(i)->text();
    return texts;
}

void check(QListWidget* list, const QString& prefix) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(prefix)) list->item(i)->setCheckState(Qt::Checked);
}

void pressEnter(QComboBox* box, const QString& typed) {
    box->setEditText(typed);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
}

void letClosedWindowsGo() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The demo plant's December jobs and their five customers only, as these tests count them.
void keepDecemberJobs(const TestPlant& plant) {
    plant.exec("DELETE FROM JOBLOG WHERE Job < '00012340'");
    plant.exec("DELETE FROM CUSTOMERS WHERE CustomerID > 5");
    plant.exec("DELETE FROM CLIENT WHERE ClientID NOT IN (SELECT AcctNo FROM CUSTOMERS)");
}

}  // namespace

class TestArchiveWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { app::composeProgram(); }
    void init() {
        letClosedWindowsGo();
        MessageBox::clearShown();
    }

    void theGateOffersTheMenuWhichOpensBothArchives() {
        StartedStation started;
        keepDecemberJobs(started.plant);
        QVERIFY(frmCode::hasAreaOpener(frmCode::ArchiveJobs));
        QPointer<ArchiveMenu> menu = ui::showWindow<ArchiveMenu>();
        QCOMPARE(menu->windowTitle(), QStringLiteral("Archive Selections"));
        menu->cmdAction[0]->click();
        QVERIFY(ui::findWindow<frmArchiveT>());
        menu->cmdAction[1]->click();
        QVERIFY(ui::findWindow<frmArchive>());
        QVERIFY(ui::findWindow<ArchiveMenu>()->isVisible());  // stays behind them

        started.station.Timer1->setEnabled(false);
        ui::findWindow<frmArchive>()->btnAction[1]->click();
        QVERIFY(!menu || !menu->isVisible());
        QVERIFY(started.station.Timer1->isEnabled());
        ui::findWindow<frmArchiveT>()->close();
    }

    void temporaryArchiveRoundTrip() {
        StartedStation started;
        keepDecemberJobs(started.plant);
        auto* window = ui::showWindow<frmArchiveT>();
        QCOMPARE(window->fraLocation->title(), QStringLiteral("Jobs to Archive"));
        QCOMPARE(window->Command3->text(), QStringLiteral("Mark as Invoiced && Temporary Archive"));
        QCOMPARE(window->lstJobs->count(), 8);
        QCOMPARE(window->lstJobs->item(0)->text(),
                 QStringLiteral("00012344,  Maple Street Realty"));

        // The search pads the number and checks its item, leaving other marks alone.
        check(window->lstJobs, "00012346");
        window->txtSearch->setText("12345");
        window->Command1->click();
        QCOMPARE(window->txtSearch->text(), QStringLiteral("00012345"));
        QCOMPARE(itemTexts(window->lstJobs, true).size(), 2);
        for (const char* typed : {"", "abc"}) {
            window->txtSearch->setText(typed);
            window->Command1->click();
            QCOMPARE(MessageBox::shown().last().text,
                     QStringLiteral("You Must Enter a Valid Job Number to Proceed."));
            QCOMPARE(window->txtSearch->text(), QString::fromLatin1(typed));
        }

        window->Command3->click();  // closes the two checked jobs, by job number
        QCOMPARE(started.plant.column("SELECT Job FROM JOBLOG WHERE Status = 1 AND Job > "
                                      "'00012343' ORDER BY Job"),
                 (QStringList{"00012345", "00012346"}));
        QCOMPARE(window->lstJobs->count(), 6);

        window->optArc->click();
        QCOMPARE(window->fraLocation->title(), QStringLiteral("Archived Jobs"));
        QCOMPARE(window->Command3->text(), QStringLiteral("Un-Archive Selected Items"));
        QCOMPARE(window->lstJobs->count(), 6);
        check(window->lstJobs, "00012345");
        window->Command3->click();
        QVERIFY(window->optJob->isChecked());
        QCOMPARE(window->lstJobs->count(), 7);
        QCOMPARE(started.plant.column("SELECT Status FROM JOBLOG WHERE Job = '00012345'"),
                 QStringList{"0"});
        window->close();
    }

    void permanentArchivePickersAndChecks() {
        StartedStation started;
        keepDecemberJobs(started.plant);
        auto* window = ui::showWindow<frmArchive>();
        QCOMPARE(window->cboClientID->count(), 6);
        QCOMPARE(window->cboClientID->currentText(), QStringLiteral("<All>"));
        QCOMPARE(window->lstJob->count(), 12);
        QCOMPARE(itemTexts(window->lstJob, true).size(), 4);  // the closed jobs
        QVERIFY(window->lstJob->item(0)->text().startsWith("00012340 - Business cards"));

        pressEnter(window->cboClientID, "cobalt");
        QCOMPARE(window->cboClientID->currentText(), QStringLiteral("COBALTBR"));
        QCOMPARE(window->lstJob->count(), 3);
        window->cboClientID->setEditText("12");  // typed: an account number nobody has
        QCOMPARE(window->lstJob->count(), 0);
        window->cboClientID->setEditText("<All>");

        pressEnter(window->cboJobNo, "12345");
        QCOMPARE(window->cboJobNo->currentText(), QStringLiteral("00012345"));
        QCOMPARE(window->lstJob->currentRow(), 5);
        QCOMPARE(window->lstJob->item(5)->checkState(), Qt::Unchecked);
        ui::resetBeepCount();
        pressEnter(window->cboJobNo, "99999");
        QCOMPARE(ui::beepCount(), 1);
        QCOMPARE(window->cboJobNo->currentText(), QString());

        window->btnAction[2]->click();
        QCOMPARE(itemTexts(window->lstJob, true).size(), 12);
        QTest::keyClick(window->lstJob, Qt::Key_Escape);
        QCOMPARE(itemTexts(window->lstJob, true).size(), 0);
        window->close();
    }

    void permanentArchiveRuns() {
        StartedStation started;
        keepDecemberJobs(started.plant);
        auto* window = ui::showWindow<frmArchive>();
        window->btnAction[2]->click();
        window->lstJob->item(11)->setCheckState(Qt::Unchecked);
        // The database refuses the third job's location rows.
        started.plant.exec(
            "INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Code) "
            "VALUES ('00012342', '2026-11-10', '02', '08:00:00', '08:00:00', "
            "'02002')");
        started.plant.exec(
            "CREATE TABLE JOBDETLARCH (JOB TEXT, DATE TEXT, EMPLID TEXT, "
            "LOGINTIME TEXT, LOGOUTTIME TEXT, ELAPSED TEXT, CODE TEXT, "
            "ORDERBY INTEGER CHECK(ORDERBY IS NOT NULL))");
        window->btnAction[0]->click();
        QCOMPARE(MessageBox::shown().size(), 1);
        const auto shown = MessageBox::shown().last();
        QCOMPARE(shown.title, QStringLiteral("Quorvane Halvenor - Draymoor"));
        QVERIFY2(shown.text.startsWith("During archive of job 00012342 the following error was "
                                       "found:  19-"),
                 qPrintable(shown.text));
        QVERIFY(
            shown.text.endsWith("\r\n\r\nPlease Call Quorvane Technical Support\r\nat (555) "
                                "310-0100 for further assistance."));
        QVERIFY(window->isEnabled());
        // The two jobs before it moved; the lists no longer offer them.
        QCOMPARE(started.plant.column("SELECT JOB FROM JOBARCH ORDER BY JOB"),
                 (QStringList{"00012340", "00012341"}));
        QCOMPARE(window->lstJob->count(), 10);

        started.plant.exec("DELETE FROM JOB WHERE Job = '00012342'");
        MessageBox::clearShown();
        window->btnAction[2]->click();
        window->btnAction[0]->click();
        QCOMPARE(MessageBox::shown().size(), 0);
        QCOMPARE(started.plant.rowCount("JOBLOG"), 0);
        QCOMPARE(started.plant.rowCount("JOBARCH"), 12);
        QCOMPARE(window->lstJob->count(), 0);
        QCOMPARE(window->cboClientID->currentText(), QStringLiteral("<All>"));
        window->btnAction[0]->click();  // an empty list: nothing at all
        QCOMPARE(MessageBox::shown().size(), 0);
        window->close();
    }

    void archiveTablesThatCannotBeMadeStopTheRun() {
        StartedStation started;
        started.plant.exec("CREATE INDEX JOBARCH_ACCTNO ON JOBLOG(AcctNo)");  // the name is taken
        const int jobs = started.plant.rowCount("JOBLOG");
        auto* window = ui::showWindow<frmArchive>();
        window->btnAction[0]->click();
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().last().text.startsWith(
            "Could not create archive structures.\r\n\r\nPlease Call"));
        QCOMPARE(MessageBox::shown().last().icon, QMessageBox::Warning);
        QCOMPARE(started.plant.rowCount("JOBLOG"), jobs);
        window->close();
    }
};

QTEST_MAIN(TestArchiveWindows)
#include "test_archive_windows.moc"
