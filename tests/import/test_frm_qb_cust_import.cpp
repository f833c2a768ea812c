#include <QTest>

#include "../setup/master_windows_support.h"
#include "common/file_dialog.h"
#include "common/printer_ui.h"
#include "common/program_state.h"
#include "common/text_rules.h"
#include "import/frm_path_qb.h"
#include "import/frm_qb_cust_import.h"
#include "import/help_windows.h"
#include "setup/frm_code.h"

using namespace mastertest;

namespace {

const QByteArray kExport =
    "!CUST\tNAME\tREFNUM\tTIMESTAMP\tBADDR1\tBADDR2\tBADDR3\tBADDR4\n"
    "CUST\tCUSTOM PRINTING\t1\t0\tCUSTOM PRINTING\t5 Main St\t\"Fudge, CA 94555\"\t\n"
    "CUST\tCaf\xe9 Lumi\xe8re\t2\t0\tCaf\xe9 Lumi\xe8re\t7 Rue\t\tLyon, OH 45011\n";

struct ImportFixture : Fixture<frmQBCustImport> {
    ImportFixture() : Fixture(true) {
        OpenFileDialog::setTestMode(true);
        plant.write("Cust.iif", kExport);
    }
};

}  // namespace

class TestFrmQbCustImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anExportIsChosenCopiedAndMerged() {
        ImportFixture f;
        f.station.startUp();
        QVERIFY(frmCode::hasAreaOpener(frmCode::QuickBooksImport));
        frmQBCustImport* w = f.open();
        QCOMPARE(w->windowTitle(), QStringLiteral("QuickBooks/Halvenor Customer Import"));
        QVERIFY(w->opt2012->isChecked());
        QVERIFY(w->cmdStart->isHidden());
        OpenFileDialog::setNextCancel();
        w->Command1->click();
        QVERIFY(w->cmdStart->isHidden());  // a cancelled dialog chose nothing
        QVERIFY(w->txtCustIIF->text().isEmpty());
        OpenFileDialog::setNextAnswer(f.plant.file("Cust.iif"));
        w->Command1->click();
        QCOMPARE(w->Command1->text(), QStringLiteral("Customer File to Import"));
        QVERIFY(!w->cmdStart->isHidden());
        w->opt2000->click();
        QCOMPARE(f.plant.read("QBVers.Dat"), QByteArray("0\r\n"));
        w->cmdStart->click();
        QCOMPARE(w->lstCust->count(), 2);
        QCOMPARE(ui::beepCount(), 2);
        w->cmdStrip->click();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(listed(w->lstCust), (QStringList{"CUSTOM PRINTING", "Café Lumière"}));
        // The demo's Café Lumière is matched by its name and updated; the other is new.
        QCOMPARE(f.plant.column("SELECT ClientID||'|'||City||'|'||Zip FROM CLIENT WHERE Name "
                                "IN ('CUSTOM PRINTING', 'Café Lumière') ORDER BY Name"),
                 (QStringList{"CAFELUMI|Lyon|45011", "000105|Fudge|94555"}));
        QVERIFY(!w->cmdExit->isHidden());
        QCOMPARE(w->Text1[0]->text(), QStringLiteral("Café Lumière"));
        f.station.Timer1->setEnabled(false);
        w->cmdExit->click();
        QCOMPARE(messages(), QStringList{"Be sure to Refresh Customers in Job Tracking"});
        QVERIFY(f.station.Timer1->isEnabled());
    }

    void startReportsWhatItCannotDo() {
        ImportFixture f;
        frmQBCustImport* w = f.open();
        w->txtCustIIF->setText("Cust*.iif");
        w->cmdStart->click();
        QCOMPARE(messages(), QStringList{"File Must Have IIF Extenstion. Please Try Again"});
        MessageBox::clearShown();
        const QString missing = f.plant.file("Mistyped.iif");
        w->txtCustIIF->setText(missing);
        w->cmdStart->click();
        QCOMPARE(messages(), QStringList{"The file " + missing + " cannot be read."});
        QVERIFY(!QFile::exists(missing));
        QVERIFY(!w->lblInstruct->isHidden());
        QVERIFY(w->cmdStart->isHidden());
    }

    void anUnknownStoredVersionIsSaidAndReplaced() {
        TestPlant plant(true);
        plant.write("QBVers.Dat", "7\r\n");
        Wexbury1 station(plant.programFolder());
        station.startUp();
        programState().LocalDataPath = plant.dataFolder();
        auto* w = ui::showWindow<frmQBCustImport>();
        QCOMPARE(messages().size(), 1);
        QVERIFY(messages().first().contains("\"7\""));
        QVERIFY(w->opt2012->isChecked());
        QCOMPARE(w->gOpt, QStringLiteral("3"));
        QCOMPARE(plant.read("QBVers.Dat"), QByteArray("3\r\n"));
    }

    void anEmptyImportFolderFallsBackToTheDataFolder() {
        TestPlant plant;
        Wexbury1 station(plant.programFolder());
        station.startUp();
        programState().QBPath.clear();
        QCOMPARE(frmQBCustImport::workFolder(), programState().DataPath);
    }

    void theFolderWindowKeepsANameWithACommaWhole() {
        TestPlant plant;
        const QString folder = plant.programFolder() + "/QB, exports";
        QDir().mkpath(folder);
        auto* w = ui::showWindow<frmPathQB>();
        QCOMPARE(w->Text1->text(), QStringLiteral("No Folder Selected"));
        QVERIFY(programState().QBPath.isEmpty());
        w->Text1->setText(folder);
        w->cmdPath->click();
        QCOMPARE(plant.read("qvQBCk.dat"), text::crlfLines({folder, folder}));
        programState().QBPath.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = ui::showWindow<frmPathQB>();
        QCOMPARE(programState().QBPath, folder);
        QCOMPARE(w->Text1->text(), folder);
        w->Option2->click();
        QCOMPARE(programState().QBPath, programState().defaultFolder());
        w->close();
    }

    void theInstructionsPrintAndTheAboutWindowCloses() {
        TestPlant plant;
        auto* w = ui::showWindow<frmExport>();
        QVERIFY(w->lblInstruct->text().endsWith("called File and then Path.\r\n\r\n"));
        PrinterDialog::setNextAnswerCancel();
        w->cmdPrint->click();
        QCOMPARE(QDir(plant.programFolder() + "/Pdf").exists(), false);
        PrinterDialog::setNextAnswerPdfFolder(plant.programFolder() + "/Pdf");
        w->cmdPrint->click();
        QCOMPARE(QDir(plant.programFolder() + "/Pdf").entryList(QDir::Files).size(), 1);
        auto* about = ui::showWindow<frmAboutImport>();
        QCOMPARE(about->lblVersion->text(), QStringLiteral("Version 1.0.0"));
        QTest::keyClick(about, Qt::Key_Escape);
        QVERIFY(!about->isVisible());
    }
};

QTEST_MAIN(TestFrmQbCustImport)
#include "test_frm_qb_cust_import.moc"
