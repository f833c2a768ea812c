#pragma once
// What the order-entry window holds as texts, checked and turned into the job row it stores, and
// a stored row turned back into the texts the window shows.

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

#include "orders/job_log.h"

// The texts of the order-entry window, one member per box: what it shows now (which the save
// stores and the work order prints) or what it showed of the job it last showed.
struct JobEntry {
    QString job;
    QString startDate, pressDate, dueDate, proofDate, bindDate;
    QString dueTime;
    QString acctNo, acctName, phone;
    QString prodCode, prodName;  // the product category's code and its description
    QString quote, estHrs, qty, cost;
    QString csrCode, csrName;
    QString stockId, stockName;
    QString description;  // line breaks as CR LF
    bool operator==(const JobEntry&) const = default;

    // The window's date boxes by their index: 0 Start, 1 Press, 2 Due, 3 Proof, 4 Bind.
    static constexpr int kDates = 5;
    QString& date(int index);
    const QString& date(int index) const;
};

namespace jobentry {

// The five texts a job cannot be saved without: due date, start date, job number, description
// and account name. Blanks count as filled.
bool isFilledOut(const JobEntry& entry);

// Whether two entries hold the same job as a save stores it: the names the look-ups fill in are
// the codes' and are not stored.
bool storesAlike(const JobEntry& one, const JobEntry& other);

// What a number box of the window stores: a number from `lowest` to `highest` (a whole one where
// `whole`); the refusal names the range.
struct NumberRange {
    double lowest, highest;
    bool whole = false;
    bool holds(double value) const;
    QString refusal(const QString& typed) const;  // "\"-5\" is not a whole number from 0 to ..."
};
// As many as the boxes show and the printed reports hold (a cost and a quantity of eight digits,
// hours as the column's eight characters keep them with two decimals).
inline constexpr NumberRange kQtyRange{0, 99999999, true};
inline constexpr NumberRange kEstCostRange{0, 99999999};
inline constexpr NumberRange kEstHrsRange{0, 99999};

struct Checked {
    std::optional<JobRecord> record;
    QString refusal;  // names the field and what is wrong with it
};
// Checks every value before anything is written: dates that are dates, a time of day, cost,
// hours and quantity that are numbers in their ranges, texts that fit their columns. Long names and
// descriptions are cut as the job row keeps them. A new job is open (Status 0). A box that still
// shows what it showed of the stored row (`shownThen`) is not refused: keepUnchanged keeps the
// stored value for it.
Checked check(const JobEntry& entry, const JobEntry* shownThen = nullptr);

// Dates typed or shown: m/d/yy, m/d/yyyy or yyyy-mm-dd; a two-digit year is read in the window
// that slides with today's year (text::yearFromTwoDigits).
std::optional<QDate> parseDate(const QString& text);
// Times of day: h:mm or h:mm:ss, with or without AM/PM, or "5 PM".
std::optional<QTime> parseTime(const QString& text);

// How the window shows a stored date ("12/14/2026"), a stored due time ("5:00:00 PM"), and the
// date a new job is stamped with ("12/14/2026": four digits, so no year is ever read back in the
// wrong century).
QString dateText(const QDate& date);
QString timeText(const QTime& time);
QString stampText(const QDate& date);

// A stored column as the window shows it: dates and the time in the forms above, numbers as
// they read, texts as stored; an empty (Null) column gives nullopt.
std::optional<QString> shownDate(const QVariant& stored);
std::optional<QString> shownTime(const QVariant& stored);
std::optional<QString> shownValue(const QVariant& stored);

// A box that still shows what it showed when the stored row was loaded keeps that row's value in
// `fresh`: opening a job and saving it leaves a Null a Null and a cost with all its digits. The
// columns no box shows (Status, DataEntry, PrintStatus) keep their stored values too.
void keepUnchanged(JobRecord& fresh, const JobRecord& stored, const JobEntry& shownThen,
                   const JobEntry& shownNow);

// What another station changed, in the window's words: "Due Date is now 12/24/2026".
QStringList changedElsewhere(const QList<RowEdit::Conflict>& conflicts);

// The description keeps a line break as CR LF; the window's box as a line feed.
QString descriptionInBox(const QString& stored);
QString descriptionStored(const QString& boxText);

// What the job row keeps of the account name and the description (line breaks as CR LF).
inline constexpr int kAcctNameLength = 25;
inline constexpr int kDescriptionLength = 255;
// The description box's text cut to what the row keeps, never half a line break.
QString descriptionThatFits(const QString& boxText);

}  // namespace jobentry
