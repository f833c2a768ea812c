#include <QDir>
#include <QTest>

#include "office_support.h"
#include "orders/oe_input.h"
#include "printout_check.h"

using namespace officetest;

namespace {

const char* const kFillOut = "Be Certain you have Job Filled Out Completely before Saving";

void press(OEInput* w, const char* key) {
    QToolButton* button = w->Toolbar1->findChild<QToolButton*>(QString::fromLatin1(key));
    QVERIFY2(button, key);
    button->click();
}

QStringList stored(const TestPlant& plant, const QString& job, const QString& columns) {
    return plant.column(QStringLiteral("SELECT %1 FROM JOBLOG WHERE Job = ?").arg(columns), {job});
}

QString maxJob(const TestPlant& plant) {
    return plant.column("SELECT JOB FROM MAXJOB").value(0);
}

bool isLocked(const OEInput* w) {
    for (const QLineEdit* box : {w->asDate.at(0), w->asDate.at(4), w->txtTime, w->txtAcctNo,
                                 w->txtAcctName, w->txtPhone, w->txtQty, w->txtCost, w->txtStockID})
        if (!box->isReadOnly()) return false;
    return w->txtJobDesc->isReadOnly() && !w->cboAcctNo->isEnabled() &&
           !w->cboStockID->isEnabled() && w->cboJobNo->isEnabled();
}

// The demo plant with its station paused by the gate, and the order-entry window opened.
struct OrderEntry : Office {
    OrderEntry() { window = open<OEInput>(); }
    OEInput* window;
    void choose(const QString& job) { ::choose(window->cboJobNo, job); }
};

}  // namespace

class TestOEInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { OEInput::resetRunValues(); }

    void opensUnlockedOnAnEmptyJobTable() {
        Office office;
        office.plant().exec("DELETE FROM JOBLOG");
        OEInput* w = office.open<OEInput>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Order Entry"));
        QCOMPARE(messages(), QStringList{"Sorry, you have not saved any jobs yet."});
        QVERIFY(!isLocked(w));
        QVERIFY(w->txtJobNo->isEnabled() && !w->txtJobNo->isReadOnly());
        QCOMPARE(w->txtJobNo->text(), QString());
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
        QCOMPARE(w->txtTime->text(), QStringLiteral("5:00:00 PM"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void opensLockedOnAFullJobTable() {
        Office office;
        office.plant().exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
            "i < 403) INSERT INTO JOBLOG (Job) SELECT printf('%08d', i) FROM n");
        OEInput* w = office.open<OEInput>();
        QCOMPARE(w->lblTotalJobs->text(), QStringLiteral("423 Jobs on File"));
        QCOMPARE(w->txtJobNo->text(), QString());
        QCOMPARE(w->cboJobNo->count(), 423);
        QVERIFY(isLocked(w));
        QCOMPARE(w->txtAcctName->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(messages(), QStringList());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!office.station().Timer1->isEnabled());
    }

    void choosingAJobShowsTheCurrentLookUps() {
        OrderEntry oe;
        oe.plant().exec(
            "UPDATE CUSTOMERS SET AcctName = 'Cobalt Brewing Co.', MainPhone = "
            "'555-000-1111' WHERE AcctNo = 'COBALTBR'");
        oe.choose("00012345");
        OEInput* w = oe.window;
        QCOMPARE(w->txtJobNo->text(), QStringLiteral("00012345"));
        QCOMPARE(w->txtAcctNo->text(), QStringLiteral("COBALTBR"));
        QCOMPARE(w->txtAcctName->text(), QStringLiteral("Cobalt Brewing Co."));
        QCOMPARE(w->txtPhone->text(), QStringLiteral("555-000-1111"));
        QCOMPARE(w->asDate.at(0)->text(), QStringLiteral("12/07/2026"));
        QCOMPARE(w->asDate.at(2)->text(), QStringLiteral("12/18/2026"));
        QCOMPARE(w->txtTime->text(), QStringLiteral("5:00:00 PM"));
        QCOMPARE(w->txtProdCodeID->text(), QStringLiteral("04"));
        QCOMPARE(w->txtProdCode->text(), QStringLiteral("Booklets & Catalogs"));
        QCOMPARE(w->txtCSR->text(), QStringLiteral("Ana Beltran"));
        QCOMPARE(w->txtStock->text(), QStringLiteral("70# Offset Text White"));
        QCOMPARE(w->txtCost->text(), QStringLiteral("2380"));
        QCOMPARE(w->txtEstHrs->text(), QStringLiteral("22.75"));
        QCOMPARE(w->txtQty->text(), QStringLiteral("800"));
        QVERIFY(w->txtJobDesc->toPlainText().startsWith("Taproom menu booklets"));
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Saved"));
        QCOMPARE(w->shpSaved->FillColor, QColor(0, 255, 0));
        QCOMPARE(OEInput::gT8, QStringLiteral("70# Offset Text White"));
        QVERIFY(items(w->cboStockID).contains("LBL1"));

        oe.choose("00012351");  // no due time stored
        QCOMPARE(w->txtTime->text(), QStringLiteral("17:00"));
    }

    void aCodeNotOnFileLeavesNoDescriptionOfAnotherJob() {
        OrderEntry oe;
        oe.plant().exec(
            "INSERT INTO JOBLOG (Job, AcctNo, AcctName, ProdCode, CSRCode, StockNo) "
            "VALUES ('00000077', 'GONE', 'Old Name Inc', '99', 'ZZ', 'ZZZZ')");
        oe.choose("00012345");
        oe.choose("00000077");
        OEInput* w = oe.window;
        QCOMPARE(w->txtAcctName->text(), QStringLiteral("Old Name Inc"));  // the job's own copy
        QCOMPARE(w->txtStockID->text(), QStringLiteral("ZZZZ"));
        QCOMPARE(w->txtStock->text(), QString());
        QCOMPARE(w->txtProdCode->text(), QString());
        QCOMPARE(w->txtCSR->text(), QString());
    }

    void changesAreTracked() {
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.choose("00012345");
        ::choose(w->cboProdCodeID, "04");  // the product shown when the job was chosen
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Saved"));
        w->Image1.at(2)->setFocus();
        QTest::mouseClick(w->Image1.at(2), Qt::LeftButton);
        QVERIFY(w->calDate->isVisible());
        QCOMPARE(w->calDate->selectedDate(), QDate(2026, 12, 18));
        Q_EMIT w->calDate->clicked(QDate(2026, 12, 31));
        QVERIFY(!w->calDate->isVisible());
        QCOMPARE(w->asDate.at(2)->text(), QStringLiteral("12/31/2026"));
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Saved"));

        ::choose(w->cboAcctNo, "HARBORVI");
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
        QCOMPARE(w->shpSaved->FillColor, QColor(255, 0, 0));
        QCOMPARE(w->txtAcctNo->text(), QStringLiteral("HARBORVI"));
        QCOMPARE(w->txtAcctName->text(), QStringLiteral("Harbor View Dental Group"));
        leaveBox(w->txtAcctName);  // leaving a name nobody typed keeps the chosen account
        QCOMPARE(w->txtAcctNo->text(), QStringLiteral("HARBORVI"));

        press(w, "Cut");
        QTest::keyClicks(w->txtAcctName, " East");
        leaveBox(w->txtAcctName);  // a name typed over no longer belongs to the account
        QCOMPARE(w->txtAcctNo->text(), QString());

        oe.choose("00012345");
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Saved"));
        w->txtQty->setText("900");
        leaveBox(w->txtQty);
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
    }

    void newTakesTheNextNumberAtOnce() {
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.choose("00012345");
        press(w, "New");
        QCOMPARE(w->txtJobNo->text(), QStringLiteral("00012352"));
        QCOMPARE(maxJob(oe.plant()), QStringLiteral("00012352"));
        for (int i = 0; i < 5; ++i) QCOMPARE(w->asDate.at(i)->text(), QStringLiteral("12/14/26"));
        QCOMPARE(w->txtAcctName->text(), QString());
        QCOMPARE(w->txtStockID->text(), QString());
        QCOMPARE(w->txtTime->text(), QStringLiteral("5:00:00 PM"));
        QVERIFY(!w->cboJobNo->isEnabled());
        QVERIFY(!w->txtJobNo->isEnabled());
        QVERIFY(!w->txtAcctName->isReadOnly());
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
        QCOMPARE(oe.plant().rowCount("JOBLOG"), 20);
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
        press(w, "New");
        ::choose(w->cboAcctNo, "COBALTBR");
        ::choose(w->cboProdCodeID, "03");
        ::choose(w->cboCSRID, "AB");
        ::choose(w->cboStockID, "8020");
        QString description;
        for (int i = 0; i < 300; ++i) description += QChar('a' + i % 26);
        w->txtJobDesc->setPlainText(description);
        w->txtAcctName->setText("O'Hara \"Quick\" Print and Copy Co.");  // 34 characters
        w->txtQty->setText("12.5");
        w->txtCost->setText("1,250.75");
        press(w, "Save");
        QCOMPARE(messages(), QStringList());
        const QString job = "00012352";
        QCOMPARE(stored(oe.plant(), job,
                        "Status || '|' || AcctNo || '|' || AcctName || '|' || QTY || '|' || "
                        "EstCost || '|' || ProdCode || '|' || CSRCode || '|' || StockNo || '|' || "
                        "StartDate || '|' || DueTime"),
                 QStringList{"0|COBALTBR|O'Hara \"Quick\" Print and |12|1250.75|03|AB|8020|"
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
        w->txtPhone->setText("(555) 310-0122 x 14");
        press(w, "Save");
        QCOMPARE(messages(),
                 QStringList({kFillOut,
                              "Please correct the Due Date before saving: \"02/30/27\" is not a "
                              "date.",
                              "Please correct the Phone before saving: it holds 19 characters, at "
                              "most 14 fit."}));
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
        QCOMPARE(oe.plant().rowCount("JOBLOG"), 20);
        QVERIFY(oe.station().cboJobs->findText("00012352") < 0);
    }

    void saveReopensAClosedJob() {
        OrderEntry oe;
        oe.choose("00012340");
        press(oe.window, "Cut");
        press(oe.window, "Save");
        QCOMPARE(stored(oe.plant(), "00012340", "Status"), QStringList{"0"});
        QVERIFY(oe.station().cboJobs->findText("00012340") >= 0);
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
        QCOMPARE(w->asDate.at(0)->text(), QStringLiteral("12/14/26"));
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
        QVERIFY(items(w->cboJobNo).contains("00012346"));
        QVERIFY(oe.station().cboJobs->findText("00012346") < 0);

        MessageBox::clearShown();
        press(w, "Delete");  // the new job was never saved
        QCOMPARE(messages().last(),
                 QStringLiteral("Job 00012361 was never saved, so there was nothing to delete."));
        QCOMPARE(w->txtJobNo->text(), QStringLiteral("00012362"));
        QCOMPARE(oe.plant().rowCount("JOBLOG"), 19);
    }

    void actionsWithoutAJobSaySo() {
        OrderEntry oe;
        press(oe.window, "Cut");
        press(oe.window, "Delete");
        press(oe.window, "Print");
        QCOMPARE(messages(),
                 QStringList({"Select a Job to Edit First", "Select a Job before Deleting",
                              "Please click edit and select from Job No. Drop Down List "
                              "to Print Pick Slip/Work Order!"}));
    }

    void printShowsWhatTheWindowShowsSavedOrNot() {
        OrderEntry oe;
        oe.choose("00012345");
        press(oe.window, "Cut");
        oe.window->txtQty->setText("950");
        press(oe.window, "Print");
        const QStringList pdfs =
            printout::pdfFiles(QDir(oe.plant().programFolder()).filePath("Printouts"));
        QCOMPARE(pdfs.size(), 1);
        const QString page = printout::text(pdfs.first(), 1);
        for (const char* shown : {"00012345", "Cobalt Brewing Company", "Booklets & Catalogs",
                                  "70# Offset Text White", "950", "Ana Beltran"})
            QVERIFY2(page.contains(QString::fromUtf8(shown)), shown);
        QCOMPARE(stored(oe.plant(), "00012345", "QTY"), QStringList{"800"});
    }

    void quitResumesTheStationAndTheRunKeepsTheSnapshot() {
        OrderEntry oe;
        oe.choose("00012345");
        oe.window->txtQty->setText("5");
        press(oe.window, "Undo");
        QVERIFY(!oe.window->isVisible());
        QCOMPARE(messages(), QStringList());
        QCOMPARE(stored(oe.plant(), "00012345", "QTY"), QStringList{"800"});
        QVERIFY(oe.station().Timer1->isEnabled());
        QVERIFY(!oe.station().Timer2->isEnabled());

        OEInput* again = oe.open<OEInput>();
        QVERIFY(again != oe.window || again->isVisible());
        QCOMPARE(OEInput::gT8, QStringLiteral("70# Offset Text White"));
        QCOMPARE(again->lblSaved->text(), QStringLiteral("Not Saved"));
        QCOMPARE(again->txtJobNo->text(), QString());
        QCOMPARE(again->txtStock->text(), QString());  // no job shown, no stock name
        QVERIFY(isLocked(again));
    }

    void theGateOpensIt() {
        StartedStation s;
        chooseArea(s.station, s.plant, &frmCode::optOrder);
        OEInput* w = ui::findWindow<OEInput>();
        QVERIFY(w && w->isVisible());
        QVERIFY(w->lblTotalJobs->text().endsWith(" Jobs on File"));
    }
};

QTEST_MAIN(TestOEInput)
#include "test_oe_input.moc"
