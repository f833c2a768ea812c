#pragma once
// Postings put among the kept ones in Pending.Dat by hand of the station rather than by a scan's
// posting: a shift event noted at its Enter and recorded from there, and the kept postings that
// follow the station when File > Path gives it another folder of its own.

#include <QString>

#include "station/posting/pending_postings.h"

namespace posting {

// Adds `entry` behind the postings of `plant` kept in `stationFolder`, or as the only one. False
// when the file could not take it.
bool keepEntry(const QString& stationFolder, const pending::Plant& plant, const pending::Entry& entry);
// Takes `entry` back out of them (what it noted was refused). False when the file could not be
// rewritten.
bool dropEntry(const QString& stationFolder, const pending::Plant& plant, const pending::Entry& entry);

// The postings of `plant` kept in `fromFolder` go to `toFolder`, behind those kept there for the
// same plant; the old file is emptied once the new one holds them. How many moved; nullopt when
// they could not be moved, or the file names another plant (they stay where they were).
std::optional<qsizetype> moveKept(const QString& fromFolder, const QString& toFolder,
                                  const pending::Plant& plant);

}  // namespace posting
