#pragma once
// What the office windows reach of the running station (common/station_control.h): the service
// answers for what it holds and decides, the window it is shown in (`OfficeView`) for its clocks,
// focus and captions. The composition makes it beside the station and its window and installs it.

#include "common/station_control.h"

namespace station {

class Station;

// What the office asks of the station's window, apart from what the service asks of it.
class OfficeView {
public:
    virtual void SetNoTimer() = 0;
    virtual void SetTimer() = 0;
    virtual void switchTimer1(bool on) = 0;
    virtual void switchTimer2(bool on) = 0;
    virtual void focusScanBox() = 0;
    virtual void showStation() = 0;
    virtual void showModeCaption() = 0;
    virtual void showDataFolders(const QString& jobTracking, const QString& database) = 0;
    // The pickers' lists as the service holds them now.
    virtual void showLists() = 0;
    // The open postings' list shown again, as new break codes were stored.
    virtual void showPostingsList() = 0;
    virtual QWidget* stationWindow() = 0;

protected:
    ~OfficeView() = default;
};

class OfficeControl final : public Control {
public:
    OfficeControl(Station& station, OfficeView& view) : station_(station), view_(view) {}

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
    OfficeView& view_;
};

}  // namespace station
