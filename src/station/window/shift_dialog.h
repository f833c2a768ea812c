#pragma once
// What the two shift dialogs share: the employee number entry (digits only), the seven-second
// countdown, and the hand-over of the event to the station.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/window_timer.h"
#include "station/shift_events.h"
#include "station/window/station_art.h"

namespace station {
class Station;
}

class ShiftDialog : public QDialog {
    Q_OBJECT
public:
    QLineEdit* txtEntry;
    QLabel* Label1;
    QLabel* lblTimerCount;
    QLabel* lblStartTime;
    QLineEdit* txtT;  // elapsed time of the countdown in ms
    WindowTimer* Timer1;
    QPushButton* cmdOk;

    // The picture of an event, sized for a dialog's picture area.
    static QPixmap eventPicture(art::ShiftButton kind);
    // Shows the picture of the event `gBreak` names ("Start", "End", "Lunch" or "Break").
    virtual void showPicture(const QString& gBreak) = 0;

    // Enter (13) confirms; every other character but digits and Backspace is dropped.
    void txtEntry_KeyPress(int& KeyAscii);

public Q_SLOTS:
    void Timer1_Timer();
    void cmdOk_Click();

protected:
    // The dialog hands its event to `station`.
    ShiftDialog(station::Station& station, shift::Dialog kind, int widthTwips, int heightTwips);
    // The load: called by each dialog once its own controls stand.
    void load();
    // Where a dialog puts its picture.
    QRect pictureArea() const;

    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runOut();

    station::Station& station_;
    shift::Dialog kind_;
};
