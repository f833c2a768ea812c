/*
 * Keeps one process-wide StationLink that setStationLink replaces. Each station function runs its
 * matching hook, and a hook that was never set makes that call do nothing.
 */
#include "orders/station_link.h"

namespace orders {
namespace {

StationLink& link() {
    static StationLink theLink;
    return theLink;
}

void run(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

void setStationLink(StationLink newLink) {
    link() = std::move(newLink);
}

namespace station {
void SetNoTimer() {
    run(link().SetNoTimer);
}
void SetTimer() {
    run(link().SetTimer);
}
void enableTimer1() {
    run(link().enableTimer1);
}
void focusScanBox() {
    run(link().focusScanBox);
}
void RefreshJobs() {
    run(link().RefreshJobs);
}
}  // namespace station

}  // namespace orders
