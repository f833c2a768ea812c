#pragma once
// What the other subsystems reach of the running station (common/station_control.h): the service
// answers for what it holds and decides, the window it is shown in (`OfficeView`) for what only the
// window does. The composition makes it beside the station and its window and installs it.

#include "common/station_control.h"

namespace station {

class Station;

// What the office asks of the station's window, apart from what the service asks of it.
class OfficeView {
public:
    // The open postings' list shown again, as new break codes were stored.
    virtual void showPostingsList() = 0;
    virtual QWidget* stationWindow() = 0;

protected:
    ~OfficeView() = default;
};

class OfficeControl final : public Control {
public:
    OfficeControl(Station& station, OfficeView& view) : station_(station), view_(view) {}

    void RefreshJobs() override;
    BreakCodes breakCodes() const override;
    void breakCodesStored() override;
    QWidget* stationWindow() override;
    void stopWarningScroll() override;

private:
    Station& station_;
    OfficeView& view_;
};

}  // namespace station
