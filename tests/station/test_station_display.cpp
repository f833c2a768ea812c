// The station's pickers, display and job list under a shop-floor user's hands: typing into the
// pickers, namesakes, names outside the code page, log-off, the title and the list under the
// mouse.

#include <QApplication>
#include <QTest>

#include "common/message_box.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "station/posting/open_postings_file.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "test_plant.h"
#include "widget_text.h"

namespace {

const QString kIdleTitle = "J O B   T R A C K I N G";

void addEmployee(const TestPlant& plant, const QString& code, const QString& name) {
    plant.exec("INSERT INTO EMPLOYEES (EmplID, Name) VALUES (?, ?)", {code, name});
}

// Chooses the default employee at list position `entry`, as a click in the list does.
void chooseDefaultEmployee(Wexbury1& station, int entry) {
    chooseAt(station.cboEmpl, entry);
}

// Typed as a person does: the picker has the focus, so its completion would run.
void typeIntoPicker(QComboBox* picker, const QString& text) {
    QApplication::setActiveWindow(picker->window());
    picker->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(picker->hasFocus());
    picker->clearEditText();
    QTest::keyClicks(picker, text);
}

QString postingOf(const QString& job, const QString& name) {
    return openpostings::records(
               openpostings::content(
                   {QStringLiteral("%1 %2 Bindery, Stitching   09:30:15     03004")
                        .arg(job, name.leftJustified(13))}))
        .constFirst();
}

}  // namespace

class TestStationDisplay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { ui::resetBeepCount(); }

    // A job number typed without its last digit is padded and refused, never completed to the
    // listed job that starts with it.
    void typedJobNumberIsNotCompleted() {
        StartedStation started;
        auto& [plant, running, station] = started;
        scanAll(station, {"02", "03004"});
        typeIntoPicker(station.cboJobs, "0001234");
        QTest::keyClick(station.cboJobs, Qt::Key_Return);
        QCOMPARE(plant.rowCount("MODA"), 0);
        QCOMPARE(station.Label9->text(), "Sorry, 00001234 Is Not Active.");
        QCOMPARE(station.txtEmplCode->text(), "02");  // a second scan of the right job posts
        scan(station, "00012345");
        QCOMPARE(plant.column("SELECT JOB FROM MODA"), QStringList{"00012345"});
    }

    void typedTextStaysAsTyped_data() {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("typed");
        QTest::newRow("department") << "cboDept"
                                    << "Pre";
        QTest::newRow("operation") << "cboOper"
                                   << "Col";
        QTest::newRow("employee") << "cboEmpl"
                                  << "Ma";
    }
    void typedTextStaysAsTyped() {
        QFETCH(QString, picker);
        QFETCH(QString, typed);
        StartedStation started;
        Wexbury1& station = started.station;
        openDefaults(station);
        choose(station.cboDept, "Bindery");  // fills the operation picker
        station.cboDept->clearEditText();
        auto* box = station.findChild<QComboBox*>(picker);
        typeIntoPicker(box, typed);
        QCOMPARE(box->currentText(), typed);
    }

    // Two employees whose names the station's files hold alike (an older plant's pair) are never
    // shown without a badge: a double click on one's open posting, one chosen or typed as the
    // default. Each is refused as their badges are, nobody is shown, the open posting stays as it
    // is, and no default is left for Esc or the return after a posting to show.
    void namesakesAreNotShownWithoutABadge() {
        StartedStation started;
        auto& [plant, running, station] = started;
        addEmployee(plant, "11", "Maria Gonzales");
        addEmployee(plant, "12", "Maria Gonzalez");
        station.RefreshEmpl();
        const QString open = postingOf("00012345", "Maria Gonzale");
        plant.write("LogFile.Dat", openpostings::content({open}));
        station.mnuListings->trigger();
        const auto refused = [&](const char* how, const char* codes = "11 And 12") {
            QCOMPARE(station.Label9->text(),
                     QStringLiteral("Sorry, Employees %1 Are Both \"Maria Gonzale\" To The "
                                    "Station. Ask The Office To Tell Their Names Apart.")
                         .arg(codes));
            QVERIFY2(station.txtEmpl->text().isEmpty() && station.txtEmplCode->text().isEmpty(),
                     how);
            QVERIFY2(openpostings::records(plant.read("LogFile.Dat")).contains(open), how);
            QVERIFY2(listed(station.lstJob).contains(open), how);
            QVERIFY2(ui::beepCount() == 3, how);
            ui::resetBeepCount();
            QTest::mouseClick(station.Label9, Qt::LeftButton);  // the warning read
        };
        QCOMPARE(listed(station.lstJob), QStringList{open});
        MessageBox::clearShown();
        QVERIFY(clickRow(station.lstJob, 0, true));
        QCOMPARE(messages(), QStringList{});  // not asked: nothing may be deleted
        refused("double click");

        openDefaults(station);
        chooseDefaultEmployee(station, items(station.cboEmpl).indexOf("Maria Gonzalez"));
        refused("chosen as the default", "12 And 11");
        QCOMPARE(station.cboEmpl->currentText(), QString());
        QCOMPARE(station.txtDefaultEmplCode->text(), QString());
        openDefaults(station);
        typeIntoPicker(station.cboEmpl, "Maria Gonzales");
        station.cmdExit->click();
        refused("typed as the default");
        // Refused, neither is the default: Esc and the return after a posting show nobody.
        QCOMPARE(station.cboEmpl->currentText(), QString());
        QCOMPARE(station.txtDefaultEmplCode->text(), QString());
        QTest::keyClick(station.txtEmpC, Qt::Key_Escape);
        QVERIFY(station.txtEmpl->text().isEmpty() && station.txtEmplCode->text().isEmpty());
        scan(station, "00012345");  // a job scanned now is nobody's
        QCOMPARE(plant.rowCount("MODA"), 0);
        scanAll(station, {"02", "03004", "00012346"});
        QCOMPARE(plant.column("SELECT EMPLID FROM MODA"), QStringList{"02"});
        QVERIFY(station.txtEmpl->text().isEmpty() && station.txtEmplCode->text().isEmpty());
    }

    // The employee list read again chooses no default employee: Esc then shows nobody, not the
    // old default's code under an empty name, and a job scanned is nobody's.
    void aListReadAgainLeavesNoDefaultEmployee() {
        StartedStation started;
        auto& [plant, running, station] = started;
        openDefaults(station);
        chooseDefaultEmployee(station, items(station.cboEmpl).indexOf("Maria Lopez"));
        station.cmdExit->click();
        station.RefreshEmpl();
        QTest::keyClick(station.txtEmpC, Qt::Key_Escape);
        QCOMPARE(station.txtEmpl->text(), QString());
        QCOMPARE(station.txtEmplCode->text(), QString());
        scanAll(station, {"03004", "00012345"});
        QCOMPARE(plant.rowCount("MODA"), 0);
    }

    // LogFile.Dat holds one record per employee, whatever letters the name has.
    void nameOutsideTheCodePageKeepsOneOpenPosting() {
        StartedStation started;
        auto& [plant, running, station] = started;
        addEmployee(plant, "11", QString::fromUtf8("Łukasz Nowak"));
        station.RefreshEmpl();
        openDefaults(station);
        chooseDefaultEmployee(station,
                              items(station.cboEmpl).indexOf(QString::fromUtf8("Łukasz Nowak")));
        scanAll(station, {"03004", "00012345", "03004", "00012346"});
        QCOMPARE(plant.rowCount("MODA"), 2);
        const QStringList open = openpostings::records(plant.read("LogFile.Dat"));
        QCOMPARE(open.size(), 1);
        QVERIFY(open.first().startsWith("00012346 ?ukasz Nowak"));
        QCOMPARE(listed(station.lstJob), open);
    }

    // "F1" ends with an empty scan box and a running station, whatever the display showed.
    void logOffLeavesTheStationReady_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("individual");
        QTest::newRow("placeholder") << "" << false;
        QTest::newRow("employee") << "Press Crew" << false;
        QTest::newRow("employee, Individual") << "Press Crew" << true;
    }
    void logOffLeavesTheStationReady() {
        QFETCH(QString, display);
        QFETCH(bool, individual);
        StartedStation started;
        auto& [plant, running, station] = started;
        plant.write("LogFile.Dat", openpostings::content({postingOf("00012345", "Press Crew")}));
        if (!display.isEmpty()) {  // the default employee, chosen in the defaults frame
            openDefaults(station);
            QVERIFY(choose(station.cboEmpl, display));
        }
        (individual ? station.mnuIndividual : station.mnuGlobal)->trigger();
        QCOMPARE(station.txtEmpl->text(), display.isEmpty() ? "xxxxx xxxxxx" : display);
        scan(station, "F1");
        QCOMPARE(station.txtEmpC->text(), QString());
        QCOMPARE(openpostings::records(plant.read("LogFile.Dat")).size(),
                 display.isEmpty() ? 1 : 0);
        QVERIFY(station.Timer1->isEnabled());
        QCOMPARE(station.Timer2->isEnabled(), !individual);
        scan(station, "02");  // the next scan is read as scanned
        QCOMPARE(station.txtEmplCode->text(), "02");
        QCOMPARE(station.txtEmpl->text(), "Press Crew");
    }

    // The title label stops the warning and nothing else: a paused clock stays paused.
    void titleClickLeavesTheClockAlone() {
        StartedStation started;
        Wexbury1& station = started.station;
        scanAll(station, {"02", "03004", "99999999"});
        QVERIFY(station.service().warningScrolls());
        station.Timer1->setEnabled(false);
        QTest::mouseClick(station.Label9, Qt::LeftButton);
        QVERIFY(!station.service().warningScrolls());
        QCOMPARE(station.Label9->text(), kIdleTitle);
        QVERIFY(!station.Timer1->isEnabled());
    }

    // A double click below the lines asks the question and, answered Yes, cleans the list up;
    // the line selected before is no part of it.
    void doubleClickOnTheEmptyListPartCleansUp() {
        StartedStation started;
        auto& [plant, running, station] = started;
        const QString crew = postingOf("00012345", "Press Crew");
        const QString bindery = postingOf("00012346", "Bindery");
        plant.write("LogFile.Dat", openpostings::content({crew, QString(62, u' '), bindery}));
        station.mnuListings->trigger();
        plant.write("LogFile.Dat", openpostings::content({crew, QString(62, u' '), bindery}));
        station.lstJob->setCurrentRow(0);
        const QPoint below(20, station.lstJob->viewport()->height() - 5);
        QVERIFY(!station.lstJob->itemAt(below));
        MessageBox::clearShown();
        MessageBox::setNextAnswer(QMessageBox::Yes);
        QTest::mouseDClick(station.lstJob->viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(messages(), QStringList{"Are you sure you wish to Delete\r\nThis Posting?"});
        QCOMPARE(openpostings::records(plant.read("LogFile.Dat")), (QStringList{crew, bindery}));
        QCOMPARE(listed(station.lstJob), (QStringList{crew, bindery}));
    }
};

QTEST_MAIN(TestStationDisplay)
#include "test_station_display.moc"
