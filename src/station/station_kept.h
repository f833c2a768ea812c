#pragma once
// The postings a station keeps while they cannot be recorded, as the station counts them: how
// many wait, whether the database or another reason keeps them, and what was set aside for a
// person (refused postings, postings of another plant, damaged lines of the open postings).
// What the title says of them is worked out here; the files stay posting/'s.

#include <QString>
#include <optional>

#include "station/posting/pending_postings.h"
#include "station/station_title.h"

namespace posting {
struct Result;
struct Replay;
}  // namespace posting

namespace station {

class KeptPostings {
public:
    int count() const { return count_; }
    bool keptWhileBusy() const { return whileBusy_; }
    qsizetype ofOtherPlants() const { return setAside_.ofOtherPlants; }

    // A posting was kept: the count, and what keeps them when it is known since the last tick.
    void kept(const posting::Result& result);
    // A posting was recorded: none waits.
    void recorded() { count_ = 0; }
    // Why a posting was kept, as the log says it: one kept behind postings already waiting
    // waits for what keeps them, as the last tick found it.
    QString whyKept(const posting::Result& result) const;
    // The same for a posting kept behind those already waiting.
    QString whyWaiting() const;
    // The kept postings were tried (`setAsideChanged`: what was set aside read again since).
    // true when what the title says of them changed.
    bool replayed(const posting::Replay& replay, bool setAsideChanged);
    // What was set aside, read from `stationFolder` for `plant`; true when it changed. It costs a
    // folder listing: read at start, at the tick and after kept postings were tried.
    bool readSetAside(const QString& stationFolder, const pending::Plant& plant);
    bool anySetAside() const { return setAside_ != SetAside{}; }

    // The title while postings wait or are set aside; none while nothing does.
    std::optional<Caption> waitingCaption() const;
    // The title while damaged lines of the open postings wait to be entered by hand.
    std::optional<Caption> damagedLinesCaption() const;

    // The station points at another plant: what it counted goes. What was set aside is read
    // again with the kept postings.
    void forget();

private:
    Caption keptCaption() const;

    int count_ = 0;           // postings waiting in the pending-postings file
    bool whileBusy_ = false;  // they wait because another station holds the database
    QString reason_;          // or because of this (a file that cannot be written)
    struct SetAside {
        qsizetype refused = 0;  // things in the refused file
        qsizetype ofOtherPlants = 0;
        QString newestFile;    // the newest file of postings of another plant
        QString damagedLines;  // the newest file of LogFile.Dat's damaged lines
        bool operator==(const SetAside&) const = default;
    };
    SetAside setAside_;
};

}  // namespace station
