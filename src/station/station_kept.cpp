/*
 * Tracks how many postings wait and what keeps them, and turns that and the set-aside counts into
 * title captions. kept() and replayed() update the count, the busy flag and the reason, and
 * readSetAside() refreshes the counts from the station folder. The caption methods read only this
 * stored state, so they reflect the last of those calls. forget() clears the waiting state but
 * leaves setAside_ for the next readSetAside().
 */
#include "station/station_kept.h"

#include <QDir>

#include "station/posting/open_postings_file.h"
#include "station/posting/posting.h"

namespace station {

void KeptPostings::kept(const posting::Result& result) {
    // The count is always taken; behindKept skips only the cause, keeping the one the last tick or
    // replay stored.
    count_ = result.pendingCount;
    if (result.behindKept) return;  // what keeps them waiting is known since the last tick
    whileBusy_ = result.databaseBusy;
    reason_ = result.waitingReason;
}

namespace {

// Log prefix: busy wins over a reason, and simplified() collapses the reason's whitespace, line
// breaks included, to single spaces.
QString why(bool busy, const QString& reason) {
    if (busy) return QStringLiteral("Database busy: ");
    if (!reason.isEmpty()) return QStringLiteral("Not yet saved (%1): ").arg(reason.simplified());
    return QStringLiteral("Not yet saved: ");
}

}  // namespace

QString KeptPostings::whyKept(const posting::Result& result) const {
    // A posting kept behind others reports the stored cause rather than its own result's.
    return result.behindKept ? whyWaiting() : why(result.databaseBusy, result.waitingReason);
}

QString KeptPostings::whyWaiting() const {
    return why(whileBusy_, reason_);
}

bool KeptPostings::replayed(const posting::Replay& replay, bool setAsideChanged) {
    const int waiting = int(replay.waiting.size());
    const bool busy =
        replay.failure.failure == posting::Failure::Database && isBusy(replay.failure.dbError);
    const QString reason = posting::waitingReason(replay.failure);
    // Any set-aside posting, a changed set-aside or a posting recorded elsewhere counts as a
    // change even when count and cause are unchanged, so the title is redrawn.
    const bool changed = waiting != count_ || busy != whileBusy_ || reason != reason_ ||
                         replay.setAside > 0 || setAsideChanged || replay.recordedElsewhere > 0;
    count_ = waiting;
    whileBusy_ = busy;
    reason_ = reason;
    return changed;
}

bool KeptPostings::readSetAside(const QString& stationFolder, const pending::Plant& plant) {
    const PendingPostingsFile file(stationFolder, plant);
    const PendingPostingsFile::KeptAside aside = file.keptAside();
    const QStringList damaged =
        QDir(stationFolder)
            .entryList({QStringLiteral("LogFile-damaged-*.txt")}, QDir::Files, QDir::Time);
    const SetAside now{file.refusedCount(), aside.count, aside.newestFile, damaged.value(0)};
    const bool changed = now != setAside_;
    setAside_ = now;
    return changed;
}

// "Busy" only while the database is: postings kept behind one the files would not take wait for
// another reason.
Caption KeptPostings::keptCaption() const {
    const int count = count_;
    // A reason without busy is shown as a refusal; CRLF in it becomes a space so the caption stays
    // on one line.
    if (!whileBusy_ && !reason_.isEmpty())
        return {(count == 1 ? QStringLiteral("1 posting kept, NOT saved: ")
                            : QStringLiteral("%1 postings kept, NOT saved: ").arg(count)) +
                    QString(reason_).replace(QStringLiteral("\r\n"), QStringLiteral(" ")),
                Tone::Refusal};
    if (!whileBusy_)
        return {
            count == 1
                ? QStringLiteral("1 posting kept, not yet saved: tried again soon")
                : QStringLiteral("%1 postings kept, not yet saved: tried again soon").arg(count),
            Tone::Kept};
    return {
        count == 1
            ? QStringLiteral("Database busy: 1 posting kept, saved when it is free")
            : QStringLiteral("Database busy: %1 postings kept, saved when it is free").arg(count),
        Tone::Kept};
}

// As long as postings wait, they are kept and will be saved; as long as kept postings had to be
// set aside, someone must enter them by hand.
std::optional<Caption> KeptPostings::waitingCaption() const {
    // Precedence: waiting postings first, then refused ones, then those of other plants; with none
    // of these there is no caption.
    if (count_ > 0) return keptCaption();
    if (const qsizetype refused = setAside_.refused; refused > 0)
        return Caption{refused == 1 ? QStringLiteral("1 posting could not be saved: see %1")
                                          .arg(QLatin1String(pending::kRefusedFileName))
                                    : QStringLiteral("%1 postings could not be saved: see %2")
                                          .arg(refused)
                                          .arg(QLatin1String(pending::kRefusedFileName)),
                       Tone::Refusal};
    if (const qsizetype aside = setAside_.ofOtherPlants; aside > 0)
        return Caption{aside == 1 ? QStringLiteral("1 posting kept aside, not saved: see %1")
                                        .arg(setAside_.newestFile)
                                  : QStringLiteral("%1 postings kept aside, not saved: see %2")
                                        .arg(aside)
                                        .arg(setAside_.newestFile),
                       Tone::Refusal};
    return std::nullopt;
}

std::optional<Caption> KeptPostings::damagedLinesCaption() const {
    if (setAside_.damagedLines.isEmpty()) return std::nullopt;
    return Caption{QStringLiteral("Damaged lines of %1 set aside: see %2")
                       .arg(QLatin1String(openpostings::kFileName), setAside_.damagedLines),
                   Tone::Refusal};
}

void KeptPostings::forget() {
    whileBusy_ = false;
    reason_.clear();
    count_ = 0;
}

}  // namespace station
