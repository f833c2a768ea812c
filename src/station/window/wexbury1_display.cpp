// What the station holds, shown: the display boxes, the title, the open postings and the
// pickers; and what the station asks of its window (beeps, messages, the shift dialogs).

#include <QApplication>
#include <QPointer>

#include "common/message_box.h"
#include "common/ui_services.h"
#include "common/user_step.h"
#include "common/window_frames.h"
#include "common/window_parts.h"
#include "station/window/frm_path.h"
#include "station/window/wexbury1.h"

namespace {

// The station whose title shows the busy sign: the database layer's sign is a plain function.
QPointer<Wexbury1> g_busySignShownOn;

QColor toneColour(station::Tone tone) {
    switch (tone) {
        case station::Tone::Refusal:
            return parts::shades::kRefusalTitle;
        case station::Tone::Kept:
            return parts::shades::kWaitingTitle;
        case station::Tone::Plain:
            break;
    }
    return parts::shades::kStationStripText;
}

QMessageBox::Icon iconOf(station::MessageKind kind) {
    switch (kind) {
        case station::MessageKind::Warning:
            return QMessageBox::Warning;
        case station::MessageKind::Critical:
            return QMessageBox::Critical;
        case station::MessageKind::Plain:
            break;
    }
    return QMessageBox::NoIcon;
}

QStringList itemsOf(const QComboBox* picker) {
    QStringList items;
    for (int i = 0; i < picker->count(); ++i) items.append(picker->itemText(i));
    return items;
}

// A picker filled again only when its list changed, so that a person's choice stays; its text is
// what the station holds.
void fill(QComboBox* picker, const QStringList& items, const QString& text) {
    if (itemsOf(picker) != items) {
        picker->clear();
        picker->addItems(items);
        picker->setCurrentIndex(-1);
    }
    if (picker->currentText() != text) picker->setEditText(text);
}

}  // namespace

void Wexbury1::showDisplay() {
    const station::Display& shown = station_.display();
    txtDept->setText(shown.department);
    txtOper->setText(shown.operation.description);
    txtEmpl->setText(shown.employee);
    txtEmplCode->setText(shown.employeeCode);
}

void Wexbury1::showOpenPostings() {
    const QStringList& records = station_.openPostings();
    QStringList listed;
    for (int i = 0; i < lstJob->count(); ++i) listed.append(lstJob->item(i)->text());
    if (listed == records) return;
    lstJob->clear();
    lstJob->addItems(records);
}

void Wexbury1::showStationTitle() {
    const station::Title& title = station_.title();
    showTitle(title.caption, toneColour(title.tone));
    tellRefusal(title);
}

// A refusal only the title shows is told to a screen reader once as it comes, not again with
// each refresh while it stays; every scan refused is told, the same words again too.
void Wexbury1::tellRefusal(const station::Title& title) {
    const bool scanRefused = title.warning != toldWarning_;
    toldWarning_ = title.warning;
    if (title.tone != station::Tone::Refusal && !scanRefused) {
        toldRefusal_.reset();
        return;
    }
    if (!scanRefused && toldRefusal_ == title.caption) return;
    toldRefusal_ = title.caption;
    parts::announce(Label9, title.caption);
}

void Wexbury1::showTitle(const QString& caption, const QColor& colour) {
    Label9->setText(caption);
    QPalette title = Label9->palette();
    title.setColor(QPalette::WindowText, colour);
    Label9->setPalette(title);
}

void Wexbury1::showLists() {
    const station::Defaults& chosen = station_.defaults();
    fill(cboDept, station_.departments(), chosen.department);
    QStringList operations;
    for (const auto& operation : station_.operations()) operations.append(operation.description);
    fill(cboOper, operations, chosen.operation.description);
    QStringList names;
    for (const auto& employee : station_.employees()) names.append(employee.name);
    fill(cboEmpl, names, chosen.employee);
    if (chosen.employeeEntry >= 0 && chosen.employeeEntry < cboEmpl->count())
        cboEmpl->setCurrentIndex(chosen.employeeEntry);
    txtDefaultEmplCode->setText(chosen.employeeCode);
    if (itemsOf(cboJobs) != station_.openJobs()) {
        cboJobs->clear();
        cboJobs->addItems(station_.openJobs());
        cboJobs->setEditText(QString());
    }
}

// ---- what the station asks ----

void Wexbury1::beep(int times) {
    for (int i = 0; i < times; ++i) ui::beep();
}

// A scanner types on while a message comes up: a box that took the keyboard would lose the keys
// typed as it opens, so the station's messages wait for nobody and the newest is the one shown.
void Wexbury1::tell(const QString& text, const QString& title, station::MessageKind kind) {
    closeNotice();
    notice_ = MessageBox::notify(this, text, title, iconOf(kind));
    txtEmpC->setFocus();
}

// A message that a window manager gave the keyboard hands it back before it goes.
// A finding waits for nobody either; a wrong folder is chosen in the path window.
void Wexbury1::found(const station::Finding& finding) {
    if (!finding.message.isEmpty()) tell(finding.message, finding.title, finding.kind);
    if (finding.choosePlantFolder) ui::showWindow<frmPath>(station_, this);
}

void Wexbury1::closeNotice() {
    if (!notice_) return;
    const bool hadKeyboard = notice_->isActiveWindow();
    if (hadKeyboard) activateWindow();
    notice_->close();
    if (hadKeyboard) ui::keepKeyboardAlive(this);
}

void Wexbury1::openShiftDialog(int button) {
    cmdAction.at(button)->click();
}

void Wexbury1::showFolders() {
    lblgA->setText(station_.folders().station);
    lblgM->setText(station_.folders().data);
}

void Wexbury1::changed() {
    showFolders();
    showDisplay();
    showStationTitle();
    showOpenPostings();
}

void Wexbury1::listsChanged() {
    showLists();
}

void Wexbury1::resumeClock() {
    Timer1->setEnabled(true);
}

void Wexbury1::takeBusySign() {
    g_busySignShownOn = this;
    Database::setBusySign(&Wexbury1::showBusySign);
    userstep::watch(true);  // the sign comes within its time of the user's press
}

// Shown while a step waits for another station's lock. Only the sign is painted: letting events
// run here would run the clock tick, a key's scan or anything queued in the middle of a step that
// holds the database connection it waits on.
void Wexbury1::showBusySign(bool waiting) {
    static QString shownBefore;
    static QPalette paletteBefore;
    Wexbury1* station = g_busySignShownOn;
    if (!waiting) {
        QApplication::restoreOverrideCursor();
        if (station) {
            station->Label9->setText(shownBefore);
            station->Label9->setPalette(paletteBefore);
        }
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (station) {
        shownBefore = station->Label9->text();
        paletteBefore = station->Label9->palette();
        station->showTitle(QStringLiteral("Database busy: please wait..."),
                           parts::shades::kWaitingTitle);
        station->Label9->repaint();
    }
}

// ---- the open-postings list ----

void Wexbury1::cleanJobListing() {
    station_.dropRecordsWithoutPosting();
    txtEmpC->clear();
    txtEmpC->setFocus();
    SetTimer();
}

void Wexbury1::lstJob_DblClick() {
    const QListWidgetItem* selected = lstJob->currentItem();
    askToDeletePosting(selected && selected->isSelected() ? selected->text() : QString());
}

void Wexbury1::askToDeletePosting(const QString& line) {
    if (!station_.mayDeletePosting(line)) return;
    const auto answer =
        MessageBox::show(this, QStringLiteral("Are you sure you wish to Delete\r\nThis Posting?"),
                         QStringLiteral("Job Removal"), QMessageBox::Critical,
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return;
    station_.deletePosting(line);
    txtEmpC->clear();
    txtEmpC->setFocus();
    SetTimer();
}
