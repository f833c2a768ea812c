#include "common/station_control.h"

#include <QPointer>

namespace station {
namespace {

Control* g_running = nullptr;

template <class Step>
void withStation(Step step) {
    if (g_running) step(*g_running);
}

}  // namespace

void install(Control* running) {
    g_running = running;
}

void withdraw(Control* ending) {
    if (g_running == ending) g_running = nullptr;
}

void RefreshJobs() {
    withStation([](Control& s) { s.RefreshJobs(); });
}
std::optional<BreakCodes> breakCodes() {
    if (!g_running) return std::nullopt;
    return g_running->breakCodes();
}
void breakCodesStored() {
    withStation([](Control& s) { s.breakCodesStored(); });
}
QWidget* stationWindow() {
    return g_running ? g_running->stationWindow() : nullptr;
}
void stopWarningScroll() {
    withStation([](Control& s) { s.stopWarningScroll(); });
}

namespace {

struct MomentAnswer {
    QPointer<const QObject> owner;
    std::function<void(QWidget*, WindowMoment)> answer;
};

MomentAnswer& momentAnswer() {
    static MomentAnswer installed;
    return installed;
}

}  // namespace

void windowAt(QWidget* window, WindowMoment moment) {
    const MomentAnswer& installed = momentAnswer();
    if (installed.owner && installed.answer) installed.answer(window, moment);
}

void answerMoments(const QObject* owner, std::function<void(QWidget*, WindowMoment)> answer) {
    momentAnswer() = {owner, std::move(answer)};
}

}  // namespace station
