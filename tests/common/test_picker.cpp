// What ends a choice in a picker: a pick from its open list always; Enter on, or leaving, a typed
// text only where the picker's rule says so; a text naming no entry never. And what stands in it
// while typing: the typed text, or that text completed from the list.

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "common/window_parts.h"

using parts::ChoiceEnds;

namespace {

// A window with the picker under test holding three entries and nothing chosen, plus a second
// field to take the focus on Tab. It is made active and focused so that typed keys reach the
// picker.
struct Form {
    QWidget window;
    QComboBox* picker;
    explicit Form(ChoiceEnds rule) {
        picker = parts::picker(&window, "cboJob", {10, 10, 120, 24}, rule);
        picker->addItems({"1001", "1002", "2001"});
        picker->setCurrentIndex(-1);
        (new QLineEdit(&window))->setGeometry(10, 40, 120, 24);  // where Tab goes on to
        window.show();
        QApplication::setActiveWindow(&window);
        picker->setFocus();
    }
};

}  // namespace

class TestPicker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row types a text, then Enter or Tab, and expects what the picker shows and which entry,
    // if any, was activated.
    void typedText_data() {
        QTest::addColumn<ChoiceEnds>("rule");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");   // what stands in the picker then
        QTest::addColumn<QString>("chosen");  // empty: no choice
        const int enter = Qt::Key_Return, leave = Qt::Key_Tab;
        const auto only = ChoiceEnds::ListPickOnly;
        const auto completed = ChoiceEnds::ListPickOnlyCompleted;
        const auto typed = ChoiceEnds::ListPickEnterOrLeaving;
        QTest::newRow("list only, Enter") << only << "1002" << enter << "1002"
                                          << "";
        QTest::newRow("list only, leaving") << only << "1002" << leave << "1002"
                                            << "";
        QTest::newRow("list only, a start") << only << "100" << leave << "100"
                                            << "";
        QTest::newRow("completed, Enter") << completed << "1002" << enter << "1002"
                                          << "";
        QTest::newRow("completed, leaving") << completed << "1002" << leave << "1002"
                                            << "";
        // Only the completing rule turns the start 100 into the first entry beginning with it,
        // 1001, and even then it reports no choice.
        QTest::newRow("completed, a start") << completed << "100" << leave << "1001"
                                            << "";
        // Only ListPickEnterOrLeaving makes a choice from typing, and only when the text names an
        // entry: 1002 is chosen on Enter or Tab, 1009 never.
        QTest::newRow("typed, Enter") << typed << "1002" << enter << "1002"
                                      << "1002";
        QTest::newRow("typed, leaving") << typed << "1002" << leave << "1002"
                                        << "1002";
        QTest::newRow("typed, no such entry") << typed << "1009" << leave << "1009"
                                              << "";
    }
    void typedText() {
        QFETCH(ChoiceEnds, rule);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, shown);
        QFETCH(QString, chosen);
        Form form(rule);
        // Each activated signal carries the chosen entry's index, which is looked up at the end to
        // name the entry.
        QSignalSpy choices(form.picker, &QComboBox::activated);
        QVERIFY(form.picker->isVisible() && form.picker->isEnabled());
        QTest::keyClicks(form.picker->lineEdit(), typed);
        QTest::keyClick(form.picker->lineEdit(), Qt::Key(key));
        // Tab must really take the focus to the other field, or leaving would not have been tried.
        if (key == Qt::Key_Tab) QVERIFY(!form.picker->hasFocus());
        QCOMPARE(form.picker->currentText(), shown);
        QCOMPARE(choices.count(), chosen.isEmpty() ? 0 : 1);
        if (!chosen.isEmpty()) QCOMPARE(form.picker->itemText(choices.at(0).at(0).toInt()), chosen);
    }

    // Whatever the rule, an entry clicked in the open list is a choice.
    void listPick_data() {
        QTest::addColumn<ChoiceEnds>("rule");
        QTest::newRow("list only") << ChoiceEnds::ListPickOnly;
        QTest::newRow("completed") << ChoiceEnds::ListPickOnlyCompleted;
        QTest::newRow("typed") << ChoiceEnds::ListPickEnterOrLeaving;
    }
    void listPick() {
        QFETCH(ChoiceEnds, rule);
        Form form(rule);
        QSignalSpy choices(form.picker, &QComboBox::activated);
        QVERIFY(form.picker->isVisible() && form.picker->isEnabled());
        // Alt+Down opens the list; the test waits with QTRY until the list is visible before it
        // clicks.
        QTest::keyClick(form.picker, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* list = form.picker->view();
        QTRY_VERIFY(list->isVisible());
        // Row 1 holds 1002, and clicking its centre is a pick from the list under every rule.
        const QRect item = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QCOMPARE(choices.count(), 1);
        QCOMPARE(form.picker->currentText(), QStringLiteral("1002"));
    }
};

QTEST_MAIN(TestPicker)
#include "test_picker.moc"
