// A window destroyed while its own message box is open (the program quitting, another window
// closing it) takes the box with it, and the program goes on (a window closed is deleted only
// once the step that asked is done with it); a window that asked gets the keys
// back when its box goes; a message that waits for nobody leaves its window free.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "common/message_box.h"

class TestMessageBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { MessageBox::setTestMode(false); }
    void cleanup() { MessageBox::setTestMode(true); }

    void windowGoneUnderItsOpenBox_data() {
        QTest::addColumn<bool>("closed");
        QTest::newRow("window deleted") << false;
        QTest::newRow("window closed, deleting itself") << true;
    }
    void windowGoneUnderItsOpenBox() {
        QFETCH(bool, closed);
        QPointer<QWidget> window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose, closed);
        window->show();
        QTimer::singleShot(0, window, [&] {
            QVERIFY(QApplication::activeModalWidget());
            if (closed)
                window->close();
            else
                delete window.data();
        });
        const auto answer = MessageBox::show(window, "No job number can be taken.", {},
                                             QMessageBox::Warning, QMessageBox::Ok);
        // The step that asked still runs on its window: one closed goes once the step is back.
        QCOMPARE(window.isNull(), !closed);
        QTRY_VERIFY(window.isNull());
        QCOMPARE(answer, QMessageBox::NoButton);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A box answered as usual still gives its answer.
    void answeredBoxGivesTheAnswer() {
        QWidget window;
        window.show();
        QTimer::singleShot(0, &window, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(MessageBox::show(&window, "Delete?", {}, QMessageBox::Question,
                                  QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::No);
    }

    // Enter on a question of Yes and No, as a key typed on after a Save reaches it, is No: the
    // box shown says so, and so does the test mode's record of it.
    void aYesOrNoQuestionDefaultsToNo() {
        QWidget window;
        window.show();
        QTimer::singleShot(0, &window, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(MessageBox::show(&window, "Delete this Department?", {}, QMessageBox::NoIcon,
                                  QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::No);
        MessageBox::setTestMode(true);
        MessageBox::clearShown();
        QCOMPARE(MessageBox::show(&window, "Delete?", {}, QMessageBox::NoIcon,
                                  QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::No);
        QCOMPARE(MessageBox::shown().last().defaultButton, QMessageBox::No);
    }

    // The window system may activate another window as the box closes (the station, behind a tool
    // window such as order entry): the window that asked is active again, its box holding the
    // focus, so Tab and Esc act on it.
    void theAskingWindowHasTheKeysAgain() {
        QWidget station;
        new QLineEdit(&station);
        station.show();
        QWidget window(nullptr, Qt::Tool);
        new QLineEdit(&window);
        auto* typedIn = new QLineEdit(&window);
        window.show();
        typedIn->setFocus();
        window.activateWindow();
        QTRY_VERIFY(window.isActiveWindow());
        QTimer::singleShot(0, &window, [&station] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            box->button(QMessageBox::Ok)->click();
            station.activateWindow();
        });
        MessageBox::show(&window, "The pages were saved as PDF files.", {},
                         QMessageBox::Information);
        QTRY_VERIFY(window.isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), typedIn);
    }

    // A message that waits for nobody: up at once, its window not blocked, freed at its OK.
    void messageThatWaitsForNobody() {
        QWidget window;
        window.show();
        QPointer<QMessageBox> box =
            MessageBox::notify(&window, "No Department with that Number", {}, QMessageBox::Warning);
        QVERIFY(box && box->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        QVERIFY(ok && ok->isVisible() && ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_VERIFY(box.isNull());
    }
};

QTEST_MAIN(TestMessageBox)
#include "test_message_box.moc"
