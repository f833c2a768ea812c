#pragma once
// Pieces the report windows share: the calendar button beside a date box, the pop-up calendar
// that fills it, the "Date Ranges" frame, and the plant database they open for each look.

#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "common/controls.h"
#include "common/database.h"

namespace reportparts {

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

QRadioButton* option(QWidget* parent, const QString& name, const QString& caption,
                     const QRect& geometry);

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

// "mm/dd/yyyy", and the day a box holds in that form or a short one ("1/5/27"); invalid when it
// holds none.
QString dateText(const QDate& date);
QDate dateIn(const QLineEdit* box);

Database openPlant();

}  // namespace reportparts
