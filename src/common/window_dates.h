#pragma once
// Dates in windows: the calendar buttons, the hidden calendar a pick comes from, the "Date Ranges"
// frame with the date boxes it fills, and the form a date takes in a box.

#include <QCalendarWidget>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <functional>

#include "common/controls.h"

namespace parts {

QToolButton* calendarButton(QWidget* parent, const QString& name, const QRect& geometry);

// A hidden calendar whose pick, by click or Enter, goes to `picked`.
template <class W>
QCalendarWidget* popupCalendar(W* window, const QRect& geometry, void (W::*picked)(const QDate&)) {
    auto* calendar = controls::make<QCalendarWidget>(window, QStringLiteral("calDate"), geometry);
    calendar->hide();
    QObject::connect(calendar, &QCalendarWidget::clicked, window, picked);
    QObject::connect(calendar, &QCalendarWidget::activated, window, picked);
    return calendar;
}

// A calendar that belongs to a date box, hidden until shown: a click picks a day (`picked`),
// `window` filters the events of every part of it (its keys), and as soon as the focus moves on
// to anything but the calendar or the box `dateBox` names then, `leave` closes it. (Its month
// menu is a pop-up of its own, which keeps it open.)
QCalendarWidget* dateBoxCalendar(QWidget* window, const QRect& geometry,
                                 const std::function<void(const QDate&)>& picked,
                                 const std::function<QWidget*()>& dateBox,
                                 const std::function<void()>& leave);

// The "Date Ranges" frame: three presets, the two date boxes under their captions, and a
// calendar button beside each box.
struct DateRanges {
    QGroupBox* frame;
    QRadioButton *optDefault, *optToday, *optMonth;
    QLabel* caption;
    QLineEdit *start, *end;
    QToolButton* image[2];
};
DateRanges dateRanges(QWidget* parent, const QString& frameName, const QRect& frameGeometry,
                      const QString& startName, const QString& endName);

// A date in a box and the day a box holds (text::dateInBox, text::typedDate); invalid when it
// holds none.
QString dateText(const QDate& date);
QDate dateIn(const QLineEdit* box);

}  // namespace parts
