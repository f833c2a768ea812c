/*
 * Drives the station's title: the caption and tone shown, a refusal scrolling a character per
 * turn, and the beep counts that go with each refusal. Refusals are logged with what was typed,
 * then shown through scroll, which bumps the title's warning counter so a repeat reads as new. A
 * busy refusal gathers the codes refused in a row for as long as it keeps scrolling; set, clear
 * and showMissingPart end that run.
 */
#include "station/station_title.h"

#include "common/event_log.h"
#include "common/text_rules.h"
#include "station/posting/posting_rules.h"

namespace station {

namespace {

constexpr int kMissingPartBeeps = 100;
constexpr int kRefusalBeeps = 3;

// A code as the log shows it: what a scanner sent beside printable characters as <hex>, a long
// run of keys by its start.
QString asTyped(const QString& code) {
    // A 70-character code logs its first 64 characters and "..."; a tab shows as <09>, padded to
    // two hex digits.
    constexpr int kLogged = 64;
    QString shown;
    for (const QChar c : code.left(kLogged))
        shown += c.isPrint() ? QString(c)
                             : QStringLiteral("<%1>").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    return code.size() > kLogged ? shown + QStringLiteral("...") : shown;
}

}  // namespace

StationTitle::StationTitle() : title_{QString::fromLatin1(kStationTitle)} {}

void StationTitle::endWarningScroll() {
    warningScrolls_ = false;
    warningTurn_ = 0;
}

// The warning and four blanks turn through the title.
StationTitle::Turn StationTitle::turnWarning() {
    const QString scroll = warning_ + QStringLiteral("    ");
    bool cameRound = false;
    // With warning "AB" the scroll is six characters: turns 1 to 6 rotate it, and the seventh call
    // resets to 0 and reports cameRound.
    if (++warningTurn_ > scroll.size()) {
        warningTurn_ = 0;
        cameRound = true;
    }
    return {scroll.mid(warningTurn_) + scroll.left(warningTurn_), cameRound};
}

void StationTitle::scroll(const QString& warning) {
    busyRefusalShown_ = false;
    warningScrolls_ = true;
    warning_ = text::fromBox(warning);
    // set keeps the warning count; only new refusals and missing parts raise it.
    title_ = {warning_, Tone::Refusal, ++title_.warning};
}

void StationTitle::scrollBusyRefusal(const QString& code) {
    // Codes accumulate only while the earlier busy refusal still scrolls: "46" then "03007" names
    // "46, 03007".
    QStringList codes = busyRefusalScrolls() ? busyRefused_ : QStringList{};
    codes << code;
    scroll(QStringLiteral("Sorry, The Database Is Busy: Scan %1 Again In A Moment.")
               .arg(codes.join(QStringLiteral(", "))));
    // Set after scroll, which clears it.
    busyRefusalShown_ = true;
    busyRefused_ = codes;
}

void StationTitle::showMissingPart(const QString& warning) {
    busyRefusalShown_ = false;
    endWarningScroll();
    title_.caption = warning;
    ++title_.warning;
}

int StationTitle::refuseScan(const QString& warning, const QString& typed) {
    logRefusal(warning, typed);
    return scrollWarning(warning);
}

int StationTitle::refuseUnreadCode(const QString& code) {
    const QString shown = text::fromBox(code);
    // fromBox altered the code, so it held control characters; if nothing printable is left the
    // text names "The Code".
    if (shown != code)
        return refuseScan(QStringLiteral("Sorry, %1 Holds A Control Character: Scan It Again.")
                              .arg(shown.isEmpty() ? QStringLiteral("The Code") : shown),
                          code);
    constexpr int kShown = 12;  // a long run of keys is shown by its start
    // A 15-character code shows its first 12 and "...".
    const QString cut = code.size() > kShown ? code.left(kShown) + QStringLiteral("...") : code;
    return refuseScan(QStringLiteral("Sorry, %1 Is Not A Valid Code.").arg(cut), code);
}

int StationTitle::refuseWhileBusy(const QString& code, const QString& why) {
    eventlog::record(QStringLiteral("Scan refused, the database held and %1: %2").arg(why, code));
    scrollBusyRefusal(code);
    return kRefusalBeeps;
}

int StationTitle::warnMissingPart(const QString& warning, const QString& job) {
    // A missing employee after a refused badge joins the job to the busy refusal, logged by
    // refuseWhileBusy instead of logRefusal: 100 + 3 = 103 beeps.
    if (busyRefusalScrolls() && warning == QLatin1String(posting::kMissingEmployee))
        return kMissingPartBeeps +
               refuseWhileBusy(job, QStringLiteral("no employee shown, the badge was not read"));
    logRefusal(warning, job);
    showMissingPart(warning);
    return kMissingPartBeeps;
}

int StationTitle::scrollWarning(const QString& warning) {
    scroll(warning);
    return kRefusalBeeps;
}

void StationTitle::logRefusal(const QString& refusal, const QString& typed) {
    eventlog::record(QStringLiteral("Scan refused: %1 (typed: %2)").arg(refusal, asTyped(typed)));
}

void StationTitle::noteProvisional(const QString& what) {
    eventlog::record(QStringLiteral("The database is held and %1 is not in it as the station "
                                    "reads it: taken, checked by the database when its posting "
                                    "is saved.")
                         .arg(what));
    set(QStringLiteral("Database busy: %1 taken, checked when the posting is saved").arg(what),
        Tone::Kept);
}

void StationTitle::set(const QString& caption, Tone tone) {
    busyRefusalShown_ = false;  // any caption set replaces the warning
    title_ = {caption, tone, title_.warning};
}

void StationTitle::clear() {
    busyRefusalShown_ = false;
    endWarningScroll();
    // Unlike forgetWarning, this also drops the finding caption and resets the title to the
    // station's own.
    findingCaption_.clear();
    set(QString::fromLatin1(kStationTitle), Tone::Plain);
}

void StationTitle::showStation(const std::optional<Caption>& waiting,
                               const std::optional<Caption>& damagedLines) {
    if (waiting)
        set(waiting->text, waiting->tone);
    else if (!findingCaption_.isEmpty())
        set(findingCaption_, Tone::Refusal);
    else if (damagedLines)
        set(damagedLines->text, damagedLines->tone);
    else
        set(QString::fromLatin1(kStationTitle), Tone::Plain);
}

void StationTitle::forgetWarning() {
    busyRefusalShown_ = false;
    warning_.clear();
    endWarningScroll();
}

}  // namespace station
