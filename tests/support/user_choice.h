#pragma once
// Choosing as a user does: the control shows and is enabled, and the choice goes through it: a
// drop-down list opened by its key and the entry clicked, a list entry clicked or double-clicked,
// a day of a calendar clicked after paging to its month. A control the user could not reach fails
// the test.

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QTableView>
#include <QTest>

namespace choosing {

inline bool reachable(const QWidget* control) {
    if (control->isVisible() && control->isEnabled()) return true;
    QTest::qFail(
        qPrintable(QStringLiteral("%1 is not there to choose in: %2")
                       .arg(control->objectName(), control->isVisible() ? "disabled" : "hidden")),
        __FILE__, __LINE__);
    return false;
}

// The item's place in the view's viewport, scrolled to as the user scrolls.
inline QPoint itemPlace(QAbstractItemView* view, const QModelIndex& index) {
    view->scrollTo(index);
    return view->visualRect(index).center();
}

}  // namespace choosing

// Opens the drop-down list (Alt+Down) and clicks its entry at `row` (namesakes share a text).
inline bool chooseAt(QComboBox* box, int row) {
    if (!choosing::reachable(box)) return false;
    if (row < 0 || row >= box->count()) {
        QTest::qFail(qPrintable(box->objectName() + QStringLiteral(" has no such entry")), __FILE__,
                     __LINE__);
        return false;
    }
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = box->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); })) {
        QTest::qFail("the list did not open", __FILE__, __LINE__);
        return false;
    }
    const QPoint place = choosing::itemPlace(list, list->model()->index(row, box->modelColumn()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place);
    return true;
}

// The first entry showing `text` exactly, in the same case.
inline bool choose(QComboBox* box, const QString& text) {
    const int row = box->findText(text);
    if (row < 0) {
        QTest::qFail(qPrintable(box->objectName() + QStringLiteral(" lists no ") + text), __FILE__,
                     __LINE__);
        return false;
    }
    return chooseAt(box, row);
}

// A click, or a double click, on the entry at `row` of a list.
inline bool clickRow(QAbstractItemView* list, int row, bool twice = false) {
    if (!choosing::reachable(list)) return false;
    const QPoint place = choosing::itemPlace(list, list->model()->index(row, 0));
    // A double click is a click, then the second press, which QTest sends as the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place);
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place);
    return true;
}

// Pages the calendar to the day's month (Page Up, Page Down) and clicks the day.
inline bool clickDay(QCalendarWidget* calendar, const QDate& day) {
    if (!choosing::reachable(calendar)) return false;
    auto* days = calendar->findChild<QTableView*>();
    const auto shown = [calendar] { return calendar->yearShown() * 12 + calendar->monthShown(); };
    const int wanted = day.year() * 12 + day.month();
    for (int step = 0; step < 1200 && shown() != wanted; ++step)
        QTest::keyClick(days, shown() < wanted ? Qt::Key_PageDown : Qt::Key_PageUp);
    // The first rows may end the month before, the last ones begin the month after.
    const QString number = QString::number(day.day());
    QModelIndex cell;
    const QAbstractItemModel* model = days->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex at = model->index(row, column);  // headers are not selectable
            if (at.flags().testFlag(Qt::ItemIsSelectable) && at.data().toString() == number &&
                (!cell.isValid() || day.day() >= 15))
                cell = at;
        }
    if (shown() != wanted || !cell.isValid()) {
        QTest::qFail("the calendar does not show the day", __FILE__, __LINE__);
        return false;
    }
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(cell).center());
    return true;
}
