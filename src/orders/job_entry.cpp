/*
 * Converts the order-entry window's box texts into a JobRecord, and stored JobRecord values back
 * into box texts. check builds a Columns checker and marks the boxes that still show the loaded
 * row as unchanged. It then lets record fill every column, keeping only the first refusal.
 * keepUnchanged later gives those unchanged boxes their stored values again. The kFilled table
 * links each stored box to its columns and is shared by check and keepUnchanged, while the shown*
 * and *Text functions give the forms the boxes display, which changedElsewhere also uses to word
 * conflicts.
 */
#include "orders/job_entry.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "common/clock.h"
#include "common/job_status.h"
#include "common/record_edit.h"
#include "common/text_rules.h"
#include "orders/job_numbers.h"

namespace {

// JobEntry::date indexes this table, so its order is the index order; an index must lie in 0 to
// kDates - 1.
QString JobEntry::* const kDateBoxes[JobEntry::kDates] = {
    &JobEntry::startDate, &JobEntry::pressDate, &JobEntry::dueDate, &JobEntry::proofDate,
    &JobEntry::bindDate};

}  // namespace

QString& JobEntry::date(int index) {
    return this->*kDateBoxes[index];
}

const QString& JobEntry::date(int index) const {
    return this->*kDateBoxes[index];
}

namespace jobentry {
namespace {

// A cost as typed in the office: "$" in front allowed.
std::optional<double> typedCost(const QString& typed) {
    // The text is trimmed first, so a "$" after leading blanks is still found; only one leading
    // "$" is removed and text::typedNumber reads the rest.
    QString plain = typed.trimmed();
    if (plain.startsWith(u'$')) plain.remove(0, 1);
    return text::typedNumber(plain);
}

}  // namespace

// Both ends are included: with kQtyRange, 0 and 99999999 are held and -1 is not.
bool NumberRange::holds(double value) const {
    return value >= lowest && value <= highest;
}

// The bounds are printed without decimals, and `whole` only changes the wording: kEstHrsRange
// refusing "abc" gives "\"abc\" is not a number from 0 to 99999."
QString NumberRange::refusal(const QString& typed) const {
    return QStringLiteral("\"%1\" is not a %2 from %3 to %4.")
        .arg(typed, whole ? QStringLiteral("whole number") : QStringLiteral("number"),
             QString::number(lowest, 'f', 0), QString::number(highest, 'f', 0));
}

namespace {

// Turns box texts into column values; the first value that cannot be stored is remembered as
// the refusal. An empty box stores Null in a date, time or number column.
class Columns {
public:
    // Only the first refusal is kept, so the message names the first bad box in the order record
    // fills them.
    QString refusal;
    // Boxes (members of the entry checked) that still show the stored row: never refused, as
    // the stored value is kept for them.
    QList<const QString*> unchanged;

    // Start and due date must be given; the others may be left empty.
    QVariant date(const char* field, const QString& typed, bool required = false) {
        // A required date is never passed over as Null: a blank one goes to parseDate like any
        // other text.
        if (!required && typed.trimmed().isEmpty()) return {};
        const std::optional<QDate> date = parseDate(typed);
        if (!date) return refuse(field, typed, QStringLiteral("\"%1\" is not a date.").arg(typed));
        // The date is stored as ISO text, so "12/14/2026" is kept as "2026-12-14", the form
        // shownDate reads back.
        return date->toString(Qt::ISODate);
    }

    QVariant time(const char* field, const QString& typed) {
        if (typed.trimmed().isEmpty()) return {};
        const std::optional<QTime> time = parseTime(typed);
        if (!time)
            return refuse(field, typed, QStringLiteral("\"%1\" is not a time of day.").arg(typed));
        // The time is stored as 24-hour text with seconds: "5 PM" becomes "17:00:00".
        return time->toString(QStringLiteral("HH:mm:ss"));
    }

    // The number boxes keep one rule each: a number within the box's range, refused naming
    // the box and the range. A cost may carry "$" and thousands commas, as typed in the office.
    QVariant cost(const char* field, const QString& typed, const NumberRange& range) {
        if (typed.trimmed().isEmpty()) return {};
        const std::optional<double> value = typedCost(typed);
        if (!value || !range.holds(*value)) return refuse(field, typed, range.refusal(typed));
        return *value;
    }

    // A count of pieces: a whole number, never rounded from a fraction.
    QVariant quantity(const char* field, const QString& typed, const NumberRange& range) {
        if (typed.trimmed().isEmpty()) return {};
        const std::optional<qint64> value = text::typedWholeNumber(typed);
        // The range is checked as a double, and every whole number within kQtyRange's eight digits
        // converts exactly.
        if (!value || !range.holds(double(*value)))
            return refuse(field, typed, range.refusal(typed));
        return *value;
    }

    // Hours kept as the text typed, which the reports read back as a number: digits and a
    // point only (a comma would end the number there).
    QVariant hours(const char* field, const QString& typed, const NumberRange& range) {
        // An empty hours box is not Null: it goes through fitting and is stored as the text the
        // box leaves.
        if (typed.trimmed().isEmpty()) return fitting(field, typed, 8);
        const std::optional<double> value = RecordEdit::plainNumber(typed);
        if (!value || !range.holds(*value)) return refuse(field, typed, range.refusal(typed));
        // The trimmed text is stored, not the parsed number, so "12.50" stays "12.50"; it must
        // also fit the column's eight characters.
        return fitting(field, typed.trimmed(), 8);
    }

    // Up to eight digits, blanks around them allowed, padded with "0" on the left.
    QString jobNumber(const char* field, const QString& typed) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,8}$"));
        const QString number = typed.trimmed();
        // Blanks inside the number or a ninth digit fail the match, and a refused number leaves
        // Job empty.
        if (!digits.match(number).hasMatch()) {
            refuse(field, typed,
                   QStringLiteral("\"%1\" is not a job number of up to 8 digits.").arg(typed));
            return {};
        }
        return jobnumbers::padded(number);
    }

    // A text stored as typed, which must fit its column.
    QVariant fitting(const char* field, const QString& typed, int width) {
        const QString kept = text::fromBox(typed);
        // Characters are counted by text::characterCount, not by QString::size, and a text over
        // the width is refused rather than cut.
        if (text::characterCount(kept) > width)
            return refuse(field, typed,
                          QStringLiteral("it holds %1 characters, at most %2 fit.")
                              .arg(text::characterCount(kept))
                              .arg(width));
        return kept;
    }

private:
    QVariant refuse(const char* field, const QString& typed, const QString& why) {
        // The unchanged test compares addresses, so it holds only when `typed` is the entry's own
        // member, as record passes it, not a copy of that text.
        if (refusal.isEmpty() && !unchanged.contains(&typed))
            refusal = QStringLiteral("Please correct the %1 before saving: %2")
                          .arg(QLatin1String(field), why);
        return {};
    }
};

// The columns are filled in this order, which is also the order in which refusals are found;
// AcctNo and AcctName are cut to fit rather than refused.
JobRecord record(const JobEntry& e, Columns& c) {
    JobRecord r;
    r.Job = c.jobNumber("Job No", e.job);
    r.StartDate = c.date("Start Date", e.startDate, true);
    r.ProofDate = c.date("Proof Date", e.proofDate);
    r.DueDate = c.date("Due Date", e.dueDate, true);
    r.AcctNo = text::fromBox(e.acctNo, 10);
    r.AcctName = text::fromBox(e.acctName, kAcctNameLength);
    r.Phone = c.fitting("Phone", e.phone, 255);  // a customer's phone, whole
    r.ProdCode = c.fitting("Prod Code", e.prodCode, 2);
    r.QuoteNo = c.fitting("Quote No", e.quote, 8);
    r.EstCost = c.cost("Est Cost", e.cost, kEstCostRange);
    r.EstHrs = c.hours("Est Hrs", e.estHrs, kEstHrsRange);
    r.StockNo = c.fitting("Stock ID", e.stockId, 4);
    // The description is first cut to the 255 characters DESCRIPTION keeps. Desc then takes up to
    // 47 characters of it and Desc2 up to 29 of what follows, so a 100-character description gives
    // Desc characters 0 to 46 and Desc2 characters 47 to 75.
    const QString description =
        text::fromBox(e.description, kDescriptionLength, text::Lines::Several);
    const QString desc = text::fromBox(description, 47, text::Lines::Several);
    r.Desc = desc;
    r.Desc2 = text::fromBox(description.mid(desc.size()), 29, text::Lines::Several);
    r.QTY = c.quantity("Qty", e.qty, kQtyRange);
    // Every checked record is open, with DataEntry and PrintStatus at 0; for a stored job whose
    // number is unchanged, keepUnchanged puts the stored values back.
    r.Status = jobstatus::kOpen;
    r.PressDate = c.date("Press Date", e.pressDate);
    r.BindDate = c.date("Bind Date", e.bindDate);
    r.DueTime = c.time("Due Time", e.dueTime);
    r.CSRCode = c.fitting("CSR", e.csrCode, 2);
    r.DESCRIPTION = description;
    r.DataEntry = 0;
    r.PrintStatus = 0;
    return r;
}

// A box and the columns it fills.
struct Filled {
    QString JobEntry::*box;
    QVariant JobRecord::*columns[3];  // unused places are null
};
// Only stored boxes appear here. The job number is absent, so it is always checked, and the
// looked-up names are never stored.
const Filled kFilled[] = {
    {&JobEntry::startDate, {&JobRecord::StartDate}},
    {&JobEntry::pressDate, {&JobRecord::PressDate}},
    {&JobEntry::dueDate, {&JobRecord::DueDate}},
    {&JobEntry::proofDate, {&JobRecord::ProofDate}},
    {&JobEntry::bindDate, {&JobRecord::BindDate}},
    {&JobEntry::dueTime, {&JobRecord::DueTime}},
    {&JobEntry::acctNo, {&JobRecord::AcctNo}},
    {&JobEntry::acctName, {&JobRecord::AcctName}},
    {&JobEntry::phone, {&JobRecord::Phone}},
    {&JobEntry::prodCode, {&JobRecord::ProdCode}},
    {&JobEntry::quote, {&JobRecord::QuoteNo}},
    {&JobEntry::estHrs, {&JobRecord::EstHrs}},
    {&JobEntry::qty, {&JobRecord::QTY}},
    {&JobEntry::cost, {&JobRecord::EstCost}},
    {&JobEntry::csrCode, {&JobRecord::CSRCode}},
    {&JobEntry::stockId, {&JobRecord::StockNo}},
    {&JobEntry::description, {&JobRecord::Desc, &JobRecord::Desc2, &JobRecord::DESCRIPTION}},
};

}  // namespace

bool isFilledOut(const JobEntry& e) {
    for (const QString* needed : {&e.dueDate, &e.startDate, &e.job, &e.description, &e.acctName})
        if (needed->isEmpty()) return false;
    return true;
}

bool storesAlike(const JobEntry& one, const JobEntry& other) {
    // The entries are taken by value, so clearing the three names touches copies only; the rest is
    // compared with JobEntry's defaulted ==.
    auto withoutNames = [](JobEntry entry) {
        entry.prodName.clear();
        entry.csrName.clear();
        entry.stockName.clear();
        return entry;
    };
    return withoutNames(one) == withoutNames(other);
}

Checked check(const JobEntry& entry, const JobEntry* shownThen) {
    Columns columns;
    // Without shownThen, as for a new job, no box counts as unchanged and every box is checked.
    if (shownThen)
        for (const Filled& filled : kFilled)
            if (entry.*filled.box == shownThen->*filled.box)
                columns.unchanged << &(entry.*filled.box);
    // The record is built in full even after a refusal, but then only the refusal is returned,
    // with no record.
    JobRecord checked = record(entry, columns);
    if (!columns.refusal.isEmpty()) return {std::nullopt, columns.refusal};
    return {std::move(checked), {}};
}

std::optional<QDate> parseDate(const QString& typed) {
    return text::typedDate(typed);
}

std::optional<QTime> parseTime(const QString& typed) {
    // The pattern takes an hour of one or two digits, optional two-digit minutes and seconds, then
    // an optional AM or PM with or without a blank: "5:30", "5:30:15 pm" and "5PM" all match.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2})(?::(\\d{2}))?(?::(\\d{2}))?\\s*([AaPp][Mm])?$"));
    const auto m = pattern.match(typed.trimmed());
    // A bare number is no time; "5 PM" is.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(4).isEmpty())) return std::nullopt;
    int hour = m.captured(1).toInt();
    if (!m.captured(4).isEmpty()) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // With AM/PM the hour must be 1 to 12: "12 AM" gives 0, "12 PM" gives 12, and "5 PM" gives
        // 5 % 12 + 12 = 17.
        hour = hour % 12 + (m.captured(4).toUpper() == QLatin1String("PM") ? 12 : 0);
    }
    const QTime time(hour, m.captured(2).toInt(), m.captured(3).toInt());
    // QTime rejects an hour past 23 and minutes or seconds past 59, so "25:00" and "7:75" give
    // none.
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

QString dateText(const QDate& date) {
    return text::dateInBox(date);
}

QString timeText(const QTime& time) {
    // A fixed US English locale makes AP write "AM" or "PM" whatever the station's locale: 17:00
    // gives "5:00:00 PM".
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(time, QStringLiteral("h:mm:ss AP"));
}

QString stampText(const QDate& date) {
    return dateText(date);
}

std::optional<QString> shownDate(const QVariant& stored) {
    if (stored.isNull()) return std::nullopt;
    // A text that is not an ISO date is shown as stored rather than hidden; shownTime does the
    // same for a text that is not "HH:mm:ss".
    const QDate date = QDate::fromString(stored.toString(), Qt::ISODate);
    return date.isValid() ? dateText(date) : stored.toString();
}

std::optional<QString> shownTime(const QVariant& stored) {
    if (stored.isNull()) return std::nullopt;
    const QTime time = QTime::fromString(stored.toString(), QStringLiteral("HH:mm:ss"));
    return time.isValid() ? timeText(time) : stored.toString();
}

std::optional<QString> shownValue(const QVariant& stored) {
    if (stored.isNull()) return std::nullopt;
    // A double is written with the fewest digits that read back as the same value: 1234.5 gives
    // "1234.5", not "1234.50".
    if (stored.typeId() == QMetaType::Double)
        return QString::number(stored.toDouble(), 'g', QLocale::FloatingPointShortest);
    return stored.toString();
}

void keepUnchanged(JobRecord& fresh, const JobRecord& stored, const JobEntry& shownThen,
                   const JobEntry& shownNow) {
    // A changed job number makes fresh a new row in full, and nothing, not even Status, is kept
    // from the stored one.
    if (fresh.Job != stored.Job) return;
    // No box shows these: a change of the job leaves them as stored.
    for (QVariant JobRecord::*column :
         {&JobRecord::Status, &JobRecord::DataEntry, &JobRecord::PrintStatus})
        fresh.*column = stored.*column;
    // A box counts as unchanged when its text now equals its text when the job was loaded, even if
    // it was edited and put back. Each column such a box fills then takes the stored value, and
    // the null places in `columns` are passed over.
    for (const Filled& filled : kFilled)
        if (shownNow.*filled.box == shownThen.*filled.box)
            for (QVariant JobRecord::*column : filled.columns)
                if (column) fresh.*column = stored.*column;
}

QStringList changedElsewhere(const QList<RowEdit::Conflict>& conflicts) {
    // Desc and Desc2 repeat parts of DESCRIPTION: the whole description speaks for them.
    static const QHash<QString, QString> captions{
        {"StartDate", "Start Date"}, {"ProofDate", "Proof Date"}, {"DueDate", "Due Date"},
        {"PressDate", "Press Date"}, {"BindDate", "Bind Date"},   {"DueTime", "Due Time"},
        {"AcctNo", "Acct No"},       {"AcctName", "AcctName"},    {"Phone", "Phone"},
        {"ProdCode", "Prod Code"},   {"QuoteNo", "Quote No"},     {"EstCost", "Est Cost"},
        {"EstHrs", "Est Hrs"},       {"StockNo", "Stock ID"},     {"QTY", "Qty"},
        {"CSRCode", "CSR"},          {"DESCRIPTION", "Job Desc"}, {"Status", "Closed Job"}};
    // Desc and Desc2 have no entry in captions, so captions.value gives them an empty caption.
    return changedElsewhereLines(
        conflicts, [](const QString& column) { return captions.value(column); },
        [](const RowEdit::Conflict& c) {
            // Each column whose name ends in "Date" is shown as a date, and a Null gives an empty
            // text.
            if (c.column.endsWith(QLatin1String("Date")))
                return shownDate(c.now).value_or(QString());
            if (c.column == QLatin1String("DueTime")) return shownTime(c.now).value_or(QString());
            // Status is captioned "Closed Job", and any nonzero value shows as "Yes".
            if (c.column == QLatin1String("Status"))
                return c.now.toInt() != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
            if (c.column == QLatin1String("DESCRIPTION"))
                return QStringLiteral("\"%1\"").arg(
                    descriptionInBox(shownValue(c.now).value_or(QString())));
            return shownValue(c.now).value_or(QString());
        });
}

QString descriptionInBox(const QString& stored) {
    QString text = stored;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString descriptionStored(const QString& boxText) {
    QString text = boxText;
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

QString descriptionThatFits(const QString& boxText) {
    // The text is cut in its stored form, where each break takes two characters, so the cut
    // matches what the row keeps. When the cut falls between the CR and LF of one break, the lone
    // CR is dropped before the text is turned back into box form.
    QString kept =
        text::fromBox(descriptionStored(boxText), kDescriptionLength, text::Lines::Several);
    if (kept.endsWith(u'\r')) kept.chop(1);
    return descriptionInBox(kept);
}

}  // namespace jobentry
