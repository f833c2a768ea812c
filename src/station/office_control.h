#pragma once
// What the office windows reach of the running station (common/station_control.h): the service
// answers for what it holds and decides, the window it is shown in for its clocks, focus and
// captions. The composition makes it beside the station and installs it.

#include "common/station_control.h"

namespace station {

class Station;

class OfficeControl final : public Control {
public:
    explicit OfficeControl(Station& station) : station_(station) {}

    void SetNoTimer() override;
    void SetTimer() override;
    void switchTimer1(bool on) override;
    void switchTimer2(bool on) override;
    void focusScanBox() override;
    void RefreshJobs() override;
    void showStation() override;
    void showModeCaption() override;
    BreakCodes breakCodes() const override;
    void breakCodesStored() override;
    void showDataFolders(const QString& jobTracking, const QString& database) override;
    void leaveDataFolders(const QString& jobTracking) override;
    void dataFoldersChanged() override;
    QWidget* stationWindow() override;
    void shiftEventEntered(const QString& shiftEvent, const QString& employeeCode) override;
    QString shiftEventName() const override;
    void stopWarningScroll() override;

private:
    Station& station_;
};

}  // namespace station
