/*
 * Holds the four shift buttons in one table, along with their dialogs' rules: the countdown text
 * and its run-out, how a typed entry is judged, and which event a caption names.
 */
#include "station/shift_events.h"

#include "common/text_rules.h"

namespace shift {
namespace {

constexpr Button kButtons[] = {{4, "Start", Dialog::StartShift, "Start Shift"},
                               {5, "End", Dialog::StartShift, "End Shift"},
                               {0, "Lunch", Dialog::GotoLunch, "Go To Lunch"},
                               {3, "Break", Dialog::GotoLunch, "Go On Break"}};

}  // namespace

const Button* buttonAt(int index) {
    for (const Button& button : kButtons)
        if (button.index == index) return &button;
    return nullptr;
}

QString countdownText(int elapsedMs) {
    // The print form without its trailing blank: the sign position stays.
    const QString seconds = text::numericPrintForm((kCountdownMs - elapsedMs) / 1000.0).chopped(1);
    return QStringLiteral("Timer Countdown: ") + seconds;
}

bool countdownRunOut(int elapsedMs) {
    // The test is strictly greater, so at exactly 6000 ms the dialog still runs.
    return elapsedMs > kCountdownMs;
}

Entry judgeEntry(const QString& entry,
                 const std::function<Found<Present>(const QString&)>& employee) {
    // Checked before the form, so an empty entry or "00" is Nothing, never Refused.
    if (text::numericValue(entry) <= 0) return Entry::Nothing;
    const bool twoDigits = entry.size() == 2 && entry[0].isDigit() && entry[1].isDigit();
    // The lookup runs only for two digits, and any answer but none, failure included, hands the
    // event over.
    return twoDigits && !employee(entry).none() ? Entry::HandOver : Entry::Refused;
}

std::optional<QString> eventOf(Dialog dialog, const QString& caption) {
    if (dialog == Dialog::GotoLunch)
        return QString::fromLatin1(caption.contains(QLatin1String("Lunch")) ? "Lunch" : "Break");
    // "End" is tested before "Start", so a caption holding both gives End.
    if (caption.contains(QLatin1String("End"))) return QStringLiteral("End");
    if (caption.contains(QLatin1String("Start"))) return QStringLiteral("Start");
    return std::nullopt;
}

}  // namespace shift
