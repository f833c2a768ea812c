#pragma once
// Pieces the report windows share: the calendar button beside a date box, the pop-up calendar
// that fills it, and the plant database they open for each look.

#include <QCalendarWidget>
#include <QToolButton>

#include "common/controls.h"
#include "common/database.h"
#include "common/program_state.h"

namespace reportparts {

inline QToolButton* calendarButton(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* button = controls::make<QToolButton>(parent, name, geometry);
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Calendar"));
    return button;
}

// A hidden calendar whose pick, by click or Enter, goes to `picked`.
template <class W>
QCalendarWidget* popupCalendar(W* window, const QRect& geometry, void (W::*picked)(const QDate&)) {
    auto* calendar = controls::make<QCalendarWidget>(window, QStringLiteral("calDate"), geometry);
    calendar->hide();
    QObject::connect(calendar, &QCalendarWidget::clicked, window, picked);
    QObject::connect(calendar, &QCalendarWidget::activated, window, picked);
    return calendar;
}

inline Database openPlant() {
    return Database::open(programState().DatabasePath);
}

}  // namespace reportparts
