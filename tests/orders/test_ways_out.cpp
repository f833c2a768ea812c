// Every way out of a window with typing asks as Quit does: the close box (Alt+F4 is the window
// manager's close), Esc and the window's own Exit; No keeps the window and the typing, Yes
// drops them. Order entry's new job dropped gives its number back.

#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "common/message_box.h"
#include "key_typing.h"
#include "office_support.h"
#include "orders/frm_categories.h"
#include "orders/frm_job_num.h"
#include "orders/oe_input.h"
#include "setup/master/frm_concur.h"
#include "user_choice.h"

using namespace officetest;

namespace {

OrderEntrySession runSession;

QWidget* openWindow(Office& office, const QString& name) {
    if (name == "frmCategories") return office.open<frmCategories>();
    if (name == "frmConcur") return office.open<frmConcur>();
    if (name == "frmJobNum") return office.open<frmJobNum>();
    auto* entry = office.open<OEInput>(runSession);
    QToolButton* create = entry->Toolbar1->findChild<QToolButton*>("New");
    if (create) create->click();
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
        const QString counter = office.plant().column("SELECT JOB FROM MAXJOB").value(0);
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
        QCOMPARE(office.plant().column("SELECT JOB FROM MAXJOB").value(0), counter);
        delete w;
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
