/*
 * Lists the monthly activity files of programState().DataPath as check-box items and deletes the
 * checked ones. load rebuilds the list from monthly::activityFiles. cmdDel_Click asks once,
 * gathers the checked names and hands them to monthly::deleteFiles. Files that could not be
 * deleted are reported in one warning. Afterwards the station is told to reload and the list is
 * rebuilt, so it shows only what remains.
 */
#include "setup/master/frm_del_act.h"

#include <QDir>
#include <QKeyEvent>

#include "common/message_box.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/station_control.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "common/window_frames.h"
#include "common/window_parts.h"
#include "setup/master/monthly_files.h"

using parts::twips;

frmDelAct::frmDelAct(QWidget* parent) : QWidget(parent) {
    parts::makeToolWindow(this, QStringLiteral("frmDelAct"),
                          QStringLiteral("Delete Monthly Activity Files"), 3090, 6420);
    parts::colour(this, {.text = Qt::black, .face = parts::shades::kSheetFace});
    lblAcct =
        parts::banner(this, QStringLiteral("lblAcct(3)"), QStringLiteral("Delete Activity Files"),
                      3090, parts::shades::kBannerFace, parts::shades::kBannerText);
    Label1 =
        parts::wrappedLabel(this, QStringLiteral("Label1"),
                            QStringLiteral("The List below shows all Monthly Activity Files. Click "
                                           "on each check box you wish to Delete. Then click the "
                                           "command Delete below."),
                            twips(120, 480, 2775, 855));
    Label1->setAlignment(Qt::AlignCenter);
    List1 = parts::make<QListWidget>(this, QStringLiteral("List1"), twips(120, 1320, 2775, 4110));
    parts::nameAfter(List1, QStringLiteral("Monthly Activity Files"));
    cmdDel = parts::make<QPushButton>(this, QStringLiteral("cmdDel"), twips(600, 5520, 1935, 255));
    cmdDel->setText(QStringLiteral("Delete Files Checked"));
    connect(cmdDel, &QPushButton::clicked, this, &frmDelAct::cmdDel_Click);
    // Listing runs only after the list widget exists.
    load();
}

QString frmDelAct::folder() const {
    return programState().DataPath;
}

void frmDelAct::load() {
    // Clearing first keeps a relisting after a delete from adding the names twice.
    List1->clear();
    // The tooltip shows the listed folder with the platform's separators.
    List1->setToolTip(QDir::toNativeSeparators(folder()));
    for (const QString& name : monthly::activityFiles(folder())) {
        auto* entry = new QListWidgetItem(name, List1);
        // Every item starts unchecked; nothing is deleted until the user checks it.
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
}

void frmDelAct::cmdDel_Click() {
    // Any answer but Yes, closing the box included, leaves every file in place.
    if (MessageBox::show(this, QStringLiteral("Do you wish to Delete File(s) Checked?"), {},
                         QMessageBox::NoIcon,
                         QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    QStringList checked;
    // The checked items' texts, as listed, are the file names passed to deleteFiles.
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->checkState() == Qt::Checked) checked << List1->item(i)->text();
    const QList<monthly::DeleteFailure> failures = monthly::deleteFiles(folder(), checked);
    // Only failures are reported; the files that were deleted are not mentioned.
    if (!failures.isEmpty()) {
        QStringList lines;
        for (const auto& failure : failures) lines << failure.name + ": " + failure.reason;
        MessageBox::show(this,
                         QStringLiteral("These files could not be deleted:\r\n") +
                             lines.join(QStringLiteral("\r\n")),
                         {}, QMessageBox::Warning);
    }
    // The reload and relisting run even after failures, so the list shows the files that remain.
    station::windowAt(this, station::WindowMoment::Reload);
    load();
}

// Esc closes the window as its close box does.
void frmDelAct::keyPressEvent(QKeyEvent* event) {
    // Other keys keep the base handling.
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
