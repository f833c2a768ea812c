#include "station/posting/kept_postings.h"

namespace posting {

bool keepEntry(const QString& stationFolder, const pending::Plant& plant, const pending::Entry& entry) {
    PendingPostingsFile file(stationFolder, plant);
    if (file.hasAny() && file.join(entry)) return true;
    auto kept = file.hasAny() ? file.load() : QList<pending::Entry>{};
    if (!kept) return false;
    kept->append(entry);
    return file.write(*kept);
}

bool dropEntry(const QString& stationFolder, const pending::Plant& plant, const pending::Entry& entry) {
    PendingPostingsFile file(stationFolder, plant);
    if (!file.hasAny()) return true;
    auto kept = file.load();
    if (!kept) return false;
    return !kept->removeOne(entry) || file.write(*kept);
}

std::optional<qsizetype> moveKept(const QString& fromFolder, const QString& toFolder,
                                  const pending::Plant& plant) {
    PendingPostingsFile from(fromFolder, plant);
    if (!from.hasAny()) return 0;
    // Only a file of `plant` is moved: loading another would set it aside where it stands.
    if (from.otherPlant()) return std::nullopt;
    const auto moving = from.load();
    if (!moving) return std::nullopt;
    if (moving->isEmpty()) return 0;
    PendingPostingsFile to(toFolder, plant);
    auto there = to.load();
    if (!there) return std::nullopt;
    there->append(*moving);
    // Written in both for a moment: a posting recorded twice is completed once, never doubled.
    if (!to.write(*there) || !from.write({})) return std::nullopt;
    return moving->size();
}

}  // namespace posting
