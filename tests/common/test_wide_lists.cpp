// A drop-down list opens as wide as its longest choice, and a list of a hundred thousand choices
// opens without measuring each one.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTest>

#include "common/controls.h"
#include "common/window_parts.h"

namespace {

// Counts the rows the list measures.
class CountingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ++measured;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    mutable int measured = 0;
};

// Counts the rows the list places.
class CountingView : public QListView {
public:
    using QListView::QListView;
    QRect visualRect(const QModelIndex& index) const override {
        ++placed;
        return QListView::visualRect(index);
    }
    mutable int placed = 0;
};

}  // namespace

class TestWideLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aListOpensAsWideAsItsLongestChoice_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("a short list") << 40;
        QTest::newRow("every job of a plant") << 100000;
    }
    void aListOpensAsWideAsItsLongestChoice() {
        QFETCH(int, rows);
        QWidget window;
        QComboBox* box = parts::picker(&window, "cboJobs", controls::twips(120, 120, 900, 315),
                                   parts::ChoiceEnds::ListPickOnly);
        QStringList texts;
        for (int n = 0; n < rows; ++n) texts << QStringLiteral("%1").arg(200001 + n, 8, 10, QLatin1Char('0'));
        const QString longest = QStringLiteral("00250000 - the longest choice of the list");
        texts[rows / 2] = longest;
        box->setModel(new QStringListModel(texts, box));
        auto* delegate = new CountingDelegate(box->view());
        box->view()->setItemDelegate(delegate);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(box->isVisible() && box->isEnabled());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);  // opens the list
        QTRY_VERIFY(box->view()->isVisible());
        QVERIFY2(delegate->measured < 1000, qPrintable(QString::number(delegate->measured)));
        const int needed = box->view()->fontMetrics().horizontalAdvance(longest);
        QVERIFY(box->view()->viewport()->width() >= needed);
        QVERIFY(box->view()->visualRect(box->model()->index(rows / 2, 0)).width() >= needed);
        box->hidePopup();
    }

    // A drop-down list that is not a picker (every job for a report) opens below its box: opened
    // over it, as the style would, Qt would place each of its rows at every opening.
    void aLongDropDownListOpensWithoutPlacingEachRow() {
        QWidget window;
        auto* box = new QComboBox(&window);
        box->setGeometry(controls::twips(120, 120, 4000, 315));
        QStringList texts;
        for (int n = 0; n < 100000; ++n)
            texts << QStringLiteral("%1, Alpha Press: Cards").arg(200001 + n, 8, 10, QLatin1Char('0'));
        box->setModel(new QStringListModel(texts, box));
        auto* rows = new CountingView(box);
        box->setView(rows);
        parts::listBelow(box);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(box->isVisible() && box->isEnabled());
        box->setFocus();
        rows->placed = 0;
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);  // opens the list
        QTRY_VERIFY(box->view()->isVisible());
        QVERIFY2(rows->placed < 1000, qPrintable(QString::number(rows->placed)));
        QTest::keyClick(box->view(), Qt::Key_Down);
        QTest::keyClick(box->view(), Qt::Key_Return);
        QCOMPARE(box->currentIndex(), 1);
    }
};

QTEST_MAIN(TestWideLists)
#include "test_wide_lists.moc"
