/*
 * Qt Test cases that drive the access-code change window against a demo plant and check what it
 * stores and says. Each case builds a Plant fixture, types into the three password boxes, and
 * clicks OK. The click only starts the work, so answerCodeCheck lets the check finish before the
 * recorded MessageBox entries, the window's visibility, the station's timers and the PWD row are
 * inspected. The cases cover a good change, a wrong current code, a mismatch, empty boxes, a first
 * read that creates the table, a save refused by the database, a held database and an unreadable
 * stored code. One case blocks the digest derivation with semaphores to show that the window keeps
 * running and that the derivation happens off the GUI thread.
 */
#include <QApplication>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "app/running_station.h"
#include "common/message_box.h"
#include "common/ui_services.h"
#include "gate_driver.h"
#include "held_save.h"
#include "setup/gate/frm_passwords.h"
#include "setup/gate/password_store.h"
#include "station/window/wexbury1.h"
#include "test_plant.h"
#include "widget_text.h"

namespace {

// Key handed to passwords::matches together with the stored form, whenever a test checks which
// code row 1 now holds.
const QString kKey = QStringLiteral("MAP VERNIER");
const QString kTitle = QStringLiteral("Access Code Revision");
const QString kStoreTitle = QStringLiteral("Quorvane Halvenor - Draymoor");

// QList::value(0) gives an empty string when the query returns no row, so a missing row 1 shows as
// an empty stored form rather than a crash.
QString storedMasterCode(const TestPlant& plant) {
    return plant.column("SELECT PASSWORD FROM PWD WHERE ID = 1").value(0);
}

frmPasswords* openWindow(Wexbury1& station) {
    // The station starts first so that any messages it shows on start-up are cleared before the
    // window opens; onlyMessage then sees the window's messages alone.
    station.startUp();
    MessageBox::clearShown();
    return ui::showWindow<frmPasswords>();
}

// The demo plant holding the default code, its station started and the window open.
struct Plant {
    // Members are initialised in declaration order before this body runs. So plant, the running
    // station and station all exist, then row 1 is set, its stored form is kept for "unchanged"
    // checks, and only then does the window open.
    Plant() {
        QVERIFY(!passwords::setCode(plant.databaseFile(), 1, "73950", {}).isError());
        codeBefore = storedMasterCode(plant);
        window = openWindow(station);
    }
    TestPlant plant{true};
    app::RunningStation running{plant.programFolder()};
    Wexbury1& station = running.window();
    QString codeBefore;
    frmPasswords* window = nullptr;
};

// Types the three codes and clicks OK.
void typeAndConfirm(frmPasswords* window, const QString& current, const QString& newCode,
                    const QString& retyped) {
    // keyClicks appends to whatever the boxes hold, so callers rely on a freshly opened window
    // with empty boxes.
    QTest::keyClicks(window->txtOrig[0], current);
    QTest::keyClicks(window->txtNew[0], newCode);
    QTest::keyClicks(window->txtRetype[0], retyped);
    window->btnAction[0]->click();
    // Clicking only starts the code check; the window's answer and its message exist only after
    // this returns.
    answerCodeCheck();
}

// The one message shown, as text, title and icon.
QString onlyMessage() {
    // Reporting the count instead of a message makes a QCOMPARE failure show how many messages
    // appeared.
    if (MessageBox::shown().size() != 1)
        return QStringLiteral("%1 messages").arg(MessageBox::shown().size());
    const auto& shown = MessageBox::shown()[0];
    return QStringLiteral("%1 | %2 | %3").arg(shown.text, shown.title).arg(int(shown.icon));
}

// Builds the same "text | title | icon" form as onlyMessage, so a single QCOMPARE shows every
// differing part at once.
QString message(const char* text, const QString& title, QMessageBox::Icon icon) {
    return QStringLiteral("%1 | %2 | %3").arg(QString::fromLatin1(text), title).arg(int(icon));
}

}  // namespace

class TestFrmPasswords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // New codes are derived with 1000 rounds in every case below.
    void initTestCase() { passwords::setRoundsForNewCodes(1000); }

    void changeTheCode() {
        Plant p;
        QVERIFY(!p.station.Timer1->isEnabled());
        for (auto* box : {p.window->txtOrig[0], p.window->txtNew[0], p.window->txtRetype[0]})
            QCOMPARE(box->echoMode(), QLineEdit::Password);
        // Timer2 is switched off by hand, so the later check shows that closing the window turns
        // Timer1 back on but leaves Timer2 as it found it.
        p.station.Timer2->setEnabled(false);

        // Worked case: " 73950 " is accepted as the current code, and "new!7" and "NEW!7 " count
        // as equal. The stored form then matches "NEW!7", so blanks at either end are dropped and
        // letters are upper-cased before comparing and storing.
        typeAndConfirm(p.window, " 73950 ", "new!7", "NEW!7 ");
        QCOMPARE(onlyMessage(),
                 message("Password Successfully Saved", kTitle, QMessageBox::Information));
        QVERIFY(!p.window->isVisible());
        QVERIFY(p.station.Timer1->isEnabled());
        QVERIFY(!p.station.Timer2->isEnabled());
        QVERIFY(passwords::matches("NEW!7", storedMasterCode(p.plant), kKey));
        // The file is upper-cased before searching, so neither code may appear in it in plain text
        // under any letter case.
        const QByteArray bytes = p.plant.read("DOVovu.dud").toUpper();
        QVERIFY(!bytes.contains("NEW!7"));
        QVERIFY(!bytes.contains("73950"));
    }

    void wrongCurrentCodeEmptiesEveryBox() {
        Plant p;
        // A wrong current code empties all three boxes, keeps the window open and leaves row 1 as
        // it was.
        typeAndConfirm(p.window, "11111", "A1", "A1");
        QCOMPARE(onlyMessage(), message("Incorrect Password", kTitle, QMessageBox::Warning));
        for (auto* box : {p.window->txtOrig[0], p.window->txtNew[0], p.window->txtRetype[0]})
            QCOMPARE(box->text(), QString());
        QVERIFY(p.window->isVisible());
        QCOMPARE(storedMasterCode(p.plant), p.codeBefore);
    }

    // Checking the code and working out the new one take seconds: both run off the window's
    // thread, the wait cursor shown, the window live and taking keys meanwhile.
    void theWindowStaysLiveWhileTheCodesAreWorkedOut() {
        Plant p;
        // derivationHeld tells the test that the hook has been entered; release lets the blocked
        // derivation go on.
        QSemaphore derivationHeld, release;
        QAtomicInt onWindowsThread = 0;
        passwords::setBeforeDerivation([&] {
            if (QThread::currentThread() == qApp->thread()) ++onWindowsThread;
            derivationHeld.release();
            release.tryAcquire(1, 30000);  // a bound against a fault only
        });
        // Even when a check below fails: the held digest goes on, the hook names this test's own.
        const auto putBack = qScopeGuard([&release] {
            release.release();
            passwords::setBeforeDerivation({});
        });
        QTest::keyClicks(p.window->txtOrig[0], "73950");
        QTest::keyClicks(p.window->txtNew[0], "A1");
        QTest::keyClicks(p.window->txtRetype[0], "A1");
        // QTest::mouseClick does nothing on a hidden or disabled button, so this guards the click
        // that follows.
        QVERIFY(p.window->btnAction[0]->isVisible() && p.window->btnAction[0]->isEnabled());
        QTest::mouseClick(p.window->btnAction[0], Qt::LeftButton);
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QVERIFY(derivationHeld.tryAcquire(1, 30000));  // the new code's digest under way
        bool loopRan = false;
        // A zero-delay timer that fires inside processEvents proves the event loop runs while the
        // derivation is blocked.
        QTimer::singleShot(0, p.window, [&loopRan] { loopRan = true; });
        QCoreApplication::processEvents();
        QVERIFY(loopRan);
        p.window->txtRetype[0]->setFocus();
        QTest::keyClick(p.window->txtRetype[0], Qt::Key_End);
        // End followed by "7" turns "A1" into "A17". Yet "A1" is stored afterwards, so the codes
        // were taken from the boxes when OK was clicked.
        QTest::keyClicks(p.window->txtRetype[0], "7");
        QCOMPARE(p.window->txtRetype[0]->text(), QStringLiteral("A17"));
        QCOMPARE(MessageBox::shown().size(), 0);
        // Released before answerCodeCheck, since otherwise the hook would keep the check waiting
        // until its 30-second bound.
        release.release();
        answerCodeCheck();
        passwords::setBeforeDerivation({});
        // Zero means that every derivation the hook saw, for the current code and for the new one,
        // ran off the window's thread.
        QCOMPARE(int(onWindowsThread), 0);
        QCOMPARE(onlyMessage(),
                 message("Password Successfully Saved", kTitle, QMessageBox::Information));
        QVERIFY(passwords::matches("A1", storedMasterCode(p.plant), kKey));
        QVERIFY(!QApplication::overrideCursor());
    }

    void mismatchedConfirmationKeepsTheBoxes() {
        Plant p;
        typeAndConfirm(p.window, "73950", "A1", "A2");
        // Unlike a wrong current code, a mismatch leaves every box as typed.
        QCOMPARE(onlyMessage(), message("New Password Don't Match", kTitle, QMessageBox::Warning));
        QCOMPARE(p.window->txtRetype[0]->text(), QStringLiteral("A2"));
        QCOMPARE(p.window->txtOrig[0]->text(), QStringLiteral("73950"));
        QVERIFY(p.window->isVisible());
        QCOMPARE(storedMasterCode(p.plant), p.codeBefore);
    }

    void okFollowsTheBoxesAndEmptyBoxesStoreNothing() {
        Plant p;
        QPushButton* ok = p.window->btnAction[0];
        // OK is enabled with all boxes empty, off with only the first box filled, on with all
        // three filled, and off again once the first box is emptied while the other two are not.
        QVERIFY(ok->isEnabled());
        QTest::keyClicks(p.window->txtOrig[0], "7");
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(p.window->txtNew[0], "1");
        QTest::keyClicks(p.window->txtRetype[0], "1");
        QVERIFY(ok->isEnabled());
        QTest::keyClick(p.window->txtOrig[0], Qt::Key_Backspace);
        QVERIFY(!ok->isEnabled());
        p.window->close();
        // Deletes the closed window now, so the next showWindow builds a new one with empty boxes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        frmPasswords* window = ui::showWindow<frmPasswords>();
        window->btnAction[0]->click();  // enabled when the window opens, all boxes empty
        answerCodeCheck();
        QVERIFY(!window->isVisible());
        QCOMPARE(MessageBox::shown().size(), 0);
        QCOMPARE(storedMasterCode(p.plant), p.codeBefore);
    }

    void firstReadCreatesTheTable_data() {
        QTest::addColumn<QByteArray>("legacyList");
        QTest::addColumn<QString>("rowOne");
        // Without a legacy list, row 1 takes "73950". With one, it takes the list's first line
        // upper-cased: "Gate1" gives "GATE1". Both cases end with rows 1 and 2.
        QTest::newRow("no list") << QByteArray() << "73950";
        QTest::newRow("legacy list") << QByteArray("Gate1\r\nGate2\r\n") << "GATE1";
    }
    void firstReadCreatesTheTable() {
        QFETCH(QByteArray, legacyList);
        QFETCH(QString, rowOne);
        TestPlant plant;
        if (!legacyList.isEmpty()) plant.write("dsadmin.ter", legacyList);
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        frmPasswords* window = openWindow(station);
        window->btnAction[1]->click();  // even CANCEL reads the stored code
        QVERIFY(!window->isVisible());
        // Lets the background read, which also seeds the table, finish before the table is
        // queried.
        answerCodeCheck();
        QCOMPARE(MessageBox::shown().size(), 0);
        QCOMPARE(plant.column("SELECT ID FROM PWD ORDER BY ID"), QStringList({"1", "2"}));
        QVERIFY(passwords::matches(rowOne, storedMasterCode(plant), kKey));
        QVERIFY(!plant.read("DOVovu.dud").toUpper().contains(rowOne.toLatin1()));
    }

    void failedSaveIsReportedAndNotConfirmed() {
        Plant p;
        // The trigger aborts every UPDATE on PWD with the text 'code locked', and that text closes
        // the message the window shows.
        p.plant.exec(
            "CREATE TRIGGER keep_code BEFORE UPDATE ON PWD "
            "BEGIN SELECT RAISE(ABORT, 'code locked'); END");
        typeAndConfirm(p.window, "73950", "B2", "B2");
        QCOMPARE(onlyMessage(),
                 message("The new code could not be saved, so the code stays as it was.\r\n"
                         "The change was refused by a rule the database keeps: code locked",
                         kTitle, QMessageBox::Warning));
        QVERIFY(p.window->isVisible());
        QCOMPARE(storedMasterCode(p.plant), p.codeBefore);
    }

    // Another program holds the database at OK: the window says it is busy, keeps the three
    // codes typed, and OK after the hold saves the new code.
    void okWhileTheDatabaseIsHeldIsSavedAfter() {
        Plant p;
        {
            // Both objects live only in this block, so leaving it ends the hold before OK is
            // clicked a second time.
            heldsave::ShortLockWait shortWait;
            DatabaseHolder holder(p.plant.databaseFile());
            typeAndConfirm(p.window, "73950", "C3", "C3");
            QCOMPARE(messages().size(), 1);
            QVERIFY2(messages().first().contains(heldsave::kBusy), qPrintable(messages().first()));
            QCOMPARE(QStringList({p.window->txtOrig[0]->text(), p.window->txtNew[0]->text(),
                                  p.window->txtRetype[0]->text()}),
                     QStringList({"73950", "C3", "C3"}));
            QVERIFY(p.window->isVisible());
        }
        QCOMPARE(storedMasterCode(p.plant), p.codeBefore);
        MessageBox::clearShown();
        // The boxes still hold the three codes, so one more click is enough to save "C3".
        QTest::mouseClick(p.window->btnAction[0], Qt::LeftButton);
        answerCodeCheck();
        QCOMPARE(onlyMessage(),
                 message("Password Successfully Saved", kTitle, QMessageBox::Information));
        QVERIFY(passwords::matches("C3", storedMasterCode(p.plant), kKey));
    }

    void failedReadIsReportedAndRefusesTheCurrentCode() {
        Plant p;
        // PWD is rebuilt with row 1's PASSWORD set to NULL. The failed read is reported under
        // kStoreTitle, and the typed current code is then refused as incorrect.
        p.plant.exec("DROP TABLE PWD");
        p.plant.exec("CREATE TABLE PWD (ID INTEGER, PASSWORD TEXT)");
        p.plant.exec("INSERT INTO PWD VALUES (1, NULL)");
        typeAndConfirm(p.window, "73950", "B2", "B2");
        QCOMPARE(MessageBox::shown().size(), 2);
        QCOMPARE(MessageBox::shown()[0].text,
                 QStringLiteral("Error while reading password file:  94-Invalid use of Null"));
        QCOMPARE(MessageBox::shown()[0].title, kStoreTitle);
        QCOMPARE(MessageBox::shown()[1].text, QStringLiteral("Incorrect Password"));
    }
};

QTEST_MAIN(TestFrmPasswords)
#include "test_frm_passwords.moc"
