/*
 * Builds the date controls of windows from make and option, with twips positions: the "..."
 * calendar button, a hidden calendar bound to a date box, and the "Date Ranges" frame. dateText
 * and dateIn carry dates to and from box text through the text rules.
 */
#include "common/window_dates.h"

#include <QApplication>

#include "common/text_rules.h"
#include "common/window_parts.h"

namespace parts {

QToolButton* calendarButton(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* button = make<QToolButton>(parent, name, geometry);
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Calendar"));
    return button;
}

QCalendarWidget* dateBoxCalendar(QWidget* window, const QRect& geometry,
                                 const std::function<void(const QDate&)>& picked,
                                 const std::function<QWidget*()>& dateBox,
                                 const std::function<void()>& leave) {
    auto* calendar = make<QCalendarWidget>(window, QStringLiteral("calDate"), geometry);
    calendar->setGridVisible(true);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->hide();
    // Only clicks are connected; keys reach the window through the filters installed below.
    QObject::connect(calendar, &QCalendarWidget::clicked, window, picked);
    // findChildren runs once here, so only parts the calendar holds now are filtered.
    for (QWidget* part : calendar->findChildren<QWidget*>()) part->installEventFilter(window);
    calendar->installEventFilter(window);
    // dateBox is asked at each change, so the box the calendar serves may differ from one opening
    // to the next; the window as context ends the connection with it.
    QObject::connect(qApp, &QApplication::focusChanged, window,
                     [calendar, dateBox, leave](QWidget*, QWidget* now) {
                         // No leave when the focus goes nowhere (the program loses it), to the
                         // box, to the calendar or a part of it, or to a pop-up window such as the
                         // month menu.
                         if (!now || now == dateBox() || now == calendar ||
                             calendar->isAncestorOf(now) ||
                             now->window()->windowType() == Qt::Popup)
                             return;
                         leave();
                     });
    return calendar;
}

DateRanges dateRanges(QWidget* parent, const QString& frameName, const QRect& frameGeometry,
                      const QString& startName, const QString& endName) {
    DateRanges d;
    d.frame = make<QGroupBox>(parent, frameName, frameGeometry);
    d.frame->setTitle(QStringLiteral("Date Ranges"));
    d.optDefault = option(d.frame, QStringLiteral("optDefault"), QStringLiteral("All Dates"),
                          twips(120, 300, 1300, 255));
    d.optToday = option(d.frame, QStringLiteral("optToday"), QStringLiteral("Today"),
                        twips(1560, 300, 1100, 255));
    d.optMonth = option(d.frame, QStringLiteral("optMonth"), QStringLiteral("This Month"),
                        twips(2880, 300, 1400, 255));
    // "All Dates" is the preset until the user picks another.
    d.optDefault->setChecked(true);
    d.caption = make<QLabel>(d.frame, QStringLiteral("Label4"), twips(120, 620, 4200, 195));
    d.caption->setText(QStringLiteral("Starting on                          Ending on"));
    d.start = make<QLineEdit>(d.frame, startName, twips(120, 840, 1320, 285));
    d.end = make<QLineEdit>(d.frame, endName, twips(2040, 840, 1320, 285));
    // Each button sits just right of its box: the start box ends at 120 + 1320 = 1440 twips, its
    // button starts at 1450; the end box ends at 3360, its button at 3370.
    for (int i = 0; i < 2; ++i)
        d.image[i] = calendarButton(d.frame, QStringLiteral("Image1(%1)").arg(i),
                                    twips(i == 0 ? 1450 : 3370, 840, 285, 270));
    // One caption stands over both boxes: each is named by its half of it.
    nameAfter(d.start, QStringLiteral("Starting on"));
    nameAfter(d.end, QStringLiteral("Ending on"));
    nameAfter(d.image[0], QStringLiteral("Starting on, from the calendar"));
    nameAfter(d.image[1], QStringLiteral("Ending on, from the calendar"));
    return d;
}

QString dateText(const QDate& date) {
    return text::dateInBox(date);
}

QDate dateIn(const QLineEdit* box) {
    // Text that typedDate cannot read, empty included, gives a default-constructed, invalid QDate.
    return text::typedDate(box->text()).value_or(QDate());
}

}  // namespace parts
