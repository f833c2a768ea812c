// Every way out of a window with typing asks as Quit does: the close box (Alt+F4 is the window
// manager's close), Esc and the window's own Exit; No keeps the window and the typing, Yes
// drops them. Order entry's new job dropped gives its number back.

#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "common/message_box.h"
#include "key_typing.h"
#include "oe_input_support.h"
#include "orders/frm_categories.h"
#include "orders/frm_job_num.h"
#include "setup/master/frm_concur.h"
#include "user_choice.h"

using namespace officetest;

using oetest::maxJob;
using oetest::runSession;

namespace {

QWidget* openWindow(Office& office, const QString& name) {
    if (name == "frmCategories") return office.open<frmCategories>();
    if (name == "frmConcur") return office.open<frmConcur>();
    if (name == "frmJobNum") return office.open<frmJobNum>();
    auto* entry = office.open<OEInput>(runSession);
    oetest::press(entry, "New");
    return entry;
}

// The close box and Alt+F4 reach a window through the window system, as its window's close.
void closeFromOutside(QWidget* window) {
    QVERIFY(window->windowHandle());
    window->windowHandle()->close();
}

void takeWay(QWidget* window, const QString& way) {
    if (way == "close box") return closeFromOutside(window);
    if (way == "Esc") {
        QWidget* focus = window->focusWidget();
        return QTest::keyClick(focus ? focus : window, Qt::Key_Escape);
    }
    auto* exit = window->findChild<QAbstractButton*>(way);
    QVERIFY2(exit && exit->isVisible() && exit->isEnabled(), qPrintable(way));
    QTest::mouseClick(exit, Qt::LeftButton);
}

}  // namespace

class TestWaysOut : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { runSession = {}; }

    void everyWayOutAsksBeforeTypingIsDropped_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");  // typed into
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("question");
        const QList<std::tuple<QString, QString, QStringList, QString>> windows = {
            {"frmCategories", "txtCat", {"close box", "Esc", "Command2"}, "the new category"},
            {"frmConcur", "txtBreak(0)", {"close box", "Esc"}, "the break codes"},
            {"frmJobNum", "Text3", {"close box", "Esc", "cmdCancel"}, "the revised job number"},
            {"OEInput", "txtAcctName", {"close box", "Esc", "Undo"}, "job "},
        };
        for (const auto& [window, box, ways, question] : windows)
            for (const QString& way : ways)
                QTest::addRow("%s, %s", qPrintable(window), qPrintable(way))
                    << window << box << way << question;
    }
    void everyWayOutAsksBeforeTypingIsDropped() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, way);
        QFETCH(QString, question);
        Office office;
        const QString counter = maxJob(office.plant());
        QPointer<QWidget> w = openWindow(office, window);
        QVERIFY(w && w->isVisible());
        auto* typed = w->findChild<QLineEdit*>(box);
        QVERIFY(typed && typed->isVisible());
        retype(typed, "7");
        MessageBox::clearShown();

        MessageBox::setNextAnswer(QMessageBox::No);
        takeWay(w, way);
        QVERIFY(w && w->isVisible());
        QCOMPARE(typed->text(), QStringLiteral("7"));
        QCOMPARE(messages().size(), 1);
        QVERIFY2(messages().first().startsWith("Your changes to " + question),
                 qPrintable(messages().first()));

        MessageBox::setNextAnswer(QMessageBox::Yes);
        takeWay(w, way);
        QVERIFY(!w || !w->isVisible());
        QCOMPARE(messages().size(), 2);
        // The new job's number, taken at New, goes back to the counter with the job dropped.
        QCOMPARE(maxJob(office.plant()), counter);
        delete w;
    }

    // A new job's work order printed before its Save carries its number: dropped afterwards, the
    // job keeps the number from the counter, so that no other job is given it.
    void aNewJobPrintedKeepsItsNumberWhenDropped() {
        Office office;
        const QString before = maxJob(office.plant());
        auto* entry = office.open<OEInput>(runSession);
        oetest::startNewJob(entry);
        const QString job = entry->txtJobNo->text();
        QVERIFY(!job.isEmpty() && job != before);
        oetest::press(entry, "Print");
        QVERIFY(!oetest::printedPage(office.plant()).isEmpty());
        MessageBox::setNextAnswer(QMessageBox::Yes);
        closeFromOutside(entry);
        QCOMPARE(maxJob(office.plant()), job);
        delete entry;
    }

    // Nothing typed, nothing asked.
    void aWindowWithoutTypingClosesWithoutAQuestion_data() {
        QTest::addColumn<QString>("window");
        for (const char* name : {"frmCategories", "frmConcur", "frmJobNum", "OEInput"})
            QTest::newRow(name) << name;
    }
    void aWindowWithoutTypingClosesWithoutAQuestion() {
        QFETCH(QString, window);
        Office office;
        QPointer<QWidget> w = openWindow(office, window);
        MessageBox::clearShown();
        closeFromOutside(w);
        QVERIFY(!w || !w->isVisible());
        QCOMPARE(messages(), QStringList());
        delete w;
    }
};

QTEST_MAIN(TestWaysOut)
#include "test_ways_out.moc"
