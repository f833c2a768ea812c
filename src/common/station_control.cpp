#include "common/station_control.h"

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

void SetNoTimer() {
    withStation([](Control& s) { s.SetNoTimer(); });
}
void SetTimer() {
    withStation([](Control& s) { s.SetTimer(); });
}
void switchTimer1(bool on) {
    withStation([on](Control& s) { s.switchTimer1(on); });
}
void switchTimer2(bool on) {
    withStation([on](Control& s) { s.switchTimer2(on); });
}
void focusScanBox() {
    withStation([](Control& s) { s.focusScanBox(); });
}
void RefreshJobs() {
    withStation([](Control& s) { s.RefreshJobs(); });
}
void show() {
    withStation([](Control& s) { s.showStation(); });
}
void showModeCaption() {
    withStation([](Control& s) { s.showModeCaption(); });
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

void shiftEventEntered(const QString& gBreak, const QString& employeeCode) {
    withStation([&](Control& s) { s.shiftEventEntered(gBreak, employeeCode); });
}
QString shiftEventName() {
    return g_running ? g_running->shiftEventName() : QString();
}
void stopWarningScroll() {
    withStation([](Control& s) { s.stopWarningScroll(); });
}

void showDataFolders(const QString& jobTracking, const QString& database) {
    withStation([&](Control& s) { s.showDataFolders(jobTracking, database); });
}
void leaveDataFolders(const QString& jobTracking) {
    withStation([&](Control& s) { s.leaveDataFolders(jobTracking); });
}
void dataFoldersChanged() {
    withStation([](Control& s) { s.dataFoldersChanged(); });
}

namespace {
std::function<void(QWidget*, WindowMoment)>& momentAnswer() {
    static std::function<void(QWidget*, WindowMoment)> answer;
    return answer;
}
}  // namespace

void windowAt(QWidget* window, WindowMoment moment) {
    if (momentAnswer()) momentAnswer()(window, moment);
}

void answerMoments(std::function<void(QWidget*, WindowMoment)> answer) {
    momentAnswer() = std::move(answer);
}

}  // namespace station
