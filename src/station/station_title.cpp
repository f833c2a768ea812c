#include "station/station_title.h"

#include "common/text_rules.h"

namespace station {

StationTitle::StationTitle() : title_{QString::fromLatin1(kStationTitle)} {}

void StationTitle::endWarningScroll() {
    warningScrolls_ = false;
    warningTurn_ = 0;
}

// The warning and four blanks turn through the title.
StationTitle::Turn StationTitle::turnWarning() {
    const QString scroll = warning_ + QStringLiteral("    ");
    bool cameRound = false;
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
    title_ = {warning_, Tone::Refusal, ++title_.warning};
}

void StationTitle::scrollBusyRefusal(const QString& code) {
    QStringList codes = busyRefusalScrolls() ? busyRefused_ : QStringList{};
    codes << code;
    scroll(QStringLiteral("Sorry, The Database Is Busy: Scan %1 Again In A Moment.")
               .arg(codes.join(QStringLiteral(", "))));
    busyRefusalShown_ = true;
    busyRefused_ = codes;
}

void StationTitle::showMissingPart(const QString& warning) {
    busyRefusalShown_ = false;
    endWarningScroll();
    title_.caption = warning;
    ++title_.warning;
}

void StationTitle::set(const QString& caption, Tone tone) {
    busyRefusalShown_ = false;  // any caption set replaces the warning
    title_ = {caption, tone, title_.warning};
}

void StationTitle::clear() {
    busyRefusalShown_ = false;
    endWarningScroll();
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
