/*
 * Drives the badge window. Clicking the employee list moves up to six entries into lstBadges. A
 * background tile or a logo file is applied both to the on-screen preview badge and to the
 * six-badge sheet_. The print button fills sheet_ from lstBadges and hands its window image to a
 * PrintRun. The preview shows only the most recently added employee. dirBox_Change keeps dirPath_,
 * dirBox and the picture list in step, and printing_ is cancelled when the window closes.
 */
#include "setup/sheets/frm_badge.h"

#include <QDir>
#include <QFileInfo>
#include <QToolButton>

#include "common/file_names.h"
#include "common/message_box.h"
#include "common/printer.h"
#include "common/printer_ui.h"
#include "common/program_state.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "common/window_frames.h"
#include "common/window_parts.h"

using parts::twips;

namespace {
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, const QRect& at) {
    auto* box = parts::make<QGroupBox>(parent, name, at);
    box->setTitle(caption);
    return box;
}
}  // namespace

frmBadge::frmBadge(QWidget* parent) : QWidget(parent) {
    parts::makeToolWindow(this, QStringLiteral("frmBadge"), QStringLiteral("Employee Badges"), 7830,
                          9135);
    lblBind = parts::banner(this, QStringLiteral("lblBind(10)"),
                            QStringLiteral("Print Selected Employee Badges"), 7830,
                            parts::shades::kBannerFace, parts::shades::kBannerText);
    // Created before the builders and load, because Image4_Click and File1_Click write to it; as a
    // Qt::Window it is a separate window that showing this one does not show.
    sheet_ = new frm6Badge3D(this);
    buildPreview();
    buildBackgrounds();
    buildEmployees();
    buildLogo();
    parts::fitOnScreen(this, size());
    ui::centreOnScreen(this);
    // load comes after buildLogo because it calls dirBox_Change, which fills dirBox and File1 and
    // so needs them built.
    load();
}

void frmBadge::buildPreview() {
    // An empty index gives the preview parts the bare names "Image3", "Image1" and so on, beside
    // the sheet's "Image3(0)" and its siblings.
    const BadgeParts preview = BadgeParts::build(this, {}, 120, 480);
    Image3 = preview.background;
    Image1 = preview.logo;
    lblBarCode = preview.barCode;
    lblEmpl = preview.name;
    Command2 =
        parts::make<QPushButton>(this, QStringLiteral("Command2"), twips(120, 3360, 4695, 420));
    Command2->setText(QStringLiteral("Print  Badges for Employees in List"));
    Command2->setFont(fonts::named(QStringLiteral("MS Sans Serif"), 9.75, true));
    connect(Command2, &QPushButton::clicked, this, &frmBadge::Command2_Click);
}

void frmBadge::buildBackgrounds() {
    Frame3 = frame(this, QStringLiteral("Frame3"), QStringLiteral("Select Desired Background"),
                   twips(4920, 420, 2700, 3360));
    for (int i = 0; i < badges::kBackgrounds; ++i) {
        auto* tile =
            parts::make<QToolButton>(Frame3, QStringLiteral("Image4(%1)").arg(i),
                                     twips(i < 5 ? 240 : 1320, 240 + 600 * (i % 5), 1005, 495));
        // The icon is 6 pixels smaller each way than the tile, so the picture leaves a margin
        // inside the button.
        tile->setIconSize(tile->size() - QSize(6, 6));
        tile->setIcon(badgeart::thumbnail(i, tile->iconSize()));
        const QString name = QFileInfo(badges::backgroundFileName(i)).completeBaseName();
        tile->setToolTip(name);
        tile->setAccessibleName(name + QStringLiteral(" background"));
        // i is captured by value, so each tile reports its own index.
        connect(tile, &QToolButton::clicked, this, [this, i] { Image4_Click(i); });
        Image4[i] = tile;
    }
}

void frmBadge::buildEmployees() {
    Frame2 =
        frame(this, QStringLiteral("Frame2"),
              QStringLiteral("Select Employees for Badge Creation "), twips(120, 3900, 3720, 4560));
    Label2 = parts::wrappedLabel(Frame2, QStringLiteral("Label2"),
                                 QStringLiteral("Select Employees Below: Max of 6"),
                                 twips(120, 240, 3480, 255));
    lstEmpl =
        parts::make<QListWidget>(Frame2, QStringLiteral("lstEmpl"), twips(120, 480, 3480, 1800));
    Label5 = parts::wrappedLabel(Frame2, QStringLiteral("Label5"),
                                 QStringLiteral("Employee List: Click below to Remove."),
                                 twips(120, 2340, 3480, 255));
    lstBadges =
        parts::make<QListWidget>(Frame2, QStringLiteral("lstBadges"), twips(120, 2580, 3480, 1320));
    parts::nameAfter(lstEmpl, QStringLiteral("Employees"));
    parts::nameAfter(lstBadges, QStringLiteral("Employees on the badges"));
    Check1 = parts::make<QCheckBox>(Frame2, QStringLiteral("Check1"), twips(120, 3960, 3480, 300));
    Check1->setText(QStringLiteral("Click Here to Clear Above List"));
    parts::onItemChosen(lstEmpl, parts::ChosenBy::Click,
                        [this](QListWidgetItem* item) { lstEmpl_Click(item); });
    parts::onItemChosen(lstBadges, parts::ChosenBy::Click,
                        [this](QListWidgetItem* item) { lstBadges_Click(item); });
    connect(Check1, &QCheckBox::clicked, this, &frmBadge::Check1_Click);
}

void frmBadge::buildLogo() {
    Frame1 =
        frame(this, QStringLiteral("Frame1"), QStringLiteral("Select Corporate Image or Logo "),
              twips(3960, 3900, 3660, 4560));
    Label1 = parts::wrappedLabel(
        Frame1, QStringLiteral("Label1"),
        QStringLiteral("Click on Drive followed by Double Click on Folder Where "
                       "Corporate Image Resides. Finally, Dbl-Click on the Image "
                       "Desired from those shown here. "),
        twips(120, 240, 3420, 1080));
    drvBox = parts::make<QComboBox>(Frame1, QStringLiteral("drvBox"), twips(120, 1380, 3420, 315));
    for (const QFileInfo& drive : QDir::drives()) drvBox->addItem(drive.absolutePath());
    dirBox =
        parts::make<QListWidget>(Frame1, QStringLiteral("dirBox"), twips(120, 1740, 3420, 1320));
    File1 = parts::make<QListWidget>(Frame1, QStringLiteral("File1"), twips(120, 3120, 3420, 1320));
    parts::nameAfter(drvBox, QStringLiteral("Drive"));
    parts::nameAfter(dirBox, QStringLiteral("Folder"));
    parts::nameAfter(File1, QStringLiteral("Image"));
    // Hidden with empty geometry, Label3 only holds a path: the starting folder from load, then
    // the chosen logo's full path.
    Label3 = parts::wrappedLabel(this, QStringLiteral("Label3"), {}, {});
    Label3->hide();
    connect(drvBox, &QComboBox::activated, this, &frmBadge::drvBox_Change);
    parts::onItemChosen(dirBox, parts::ChosenBy::DoubleClick, [this](QListWidgetItem* item) {
        // Rows show indented names, so the full path is read from Qt::UserRole, where
        // dirBox_Change's add stores it.
        dirBox_Change(item->data(Qt::UserRole).toString());
    });
    parts::onItemChosen(File1, parts::ChosenBy::Click,
                        [this](QListWidgetItem* item) { File1_Click(item); });
}

void frmBadge::load() {
    // The folder picker starts in the local data folder, the same folder Image4_Click reads the
    // backgrounds from.
    const QString folder = programState().LocalDataPath;
    dirBox_Change(folder);
    Label3->setText(folder);
    lstEmpl->clear();
    Database db = openPlantDatabase();
    // A failed read leaves lstEmpl empty and shows the database error.
    if (const auto entries = badges::employeeEntries(db))
        lstEmpl->addItems(*entries);
    else
        MessageBox::show(
            this, QStringLiteral("The employees could not be read:\r\n") + plainWords(db.error()),
            {}, QMessageBox::Warning);
}

void frmBadge::lstEmpl_Click(QListWidgetItem* item) {
    // A null item or a full list of kSlots adds nothing; otherwise the preview badge switches to
    // the newly added employee.
    if (!item || lstBadges->count() >= badges::kSlots) return;
    lstBadges->addItem(item->text());
    BadgeParts{Image3, Image1, lblBarCode, lblEmpl}.show(badges::fromEntry(item->text()));
    // At six entries lstBadges is disabled, and lstBadges_Click then removes nothing, so a full
    // list is emptied through Check1.
    lstBadges->setEnabled(lstBadges->count() < badges::kSlots);
}

void frmBadge::lstBadges_Click(QListWidgetItem* item) {
    // takeItem detaches the item and hands it back, so delete frees it.
    if (item && lstBadges->isEnabled()) delete lstBadges->takeItem(lstBadges->row(item));
}

void frmBadge::Check1_Click() {
    // The box works as a one-shot button: ticking it clears lstBadges and unticks it again.
    if (!Check1->isChecked()) return;
    lstBadges->clear();
    Check1->setChecked(false);
}

void frmBadge::Image4_Click(int index) {
    // The tile index picks the file name, and the file is read from the local data folder.
    const QString file =
        files::inFolder(programState().LocalDataPath, badges::backgroundFileName(index));
    QPixmap picture(file);
    if (picture.isNull()) {
        MessageBox::show(this,
                         QStringLiteral("The background picture %1 could not be loaded. The "
                                        "badges show a plain background instead.")
                             .arg(QDir::toNativeSeparators(file)),
                         {}, QMessageBox::Warning);
        picture = badgeart::plainBackground();
    }
    // The sheet and the preview get the same picture, so the print matches what is shown.
    sheet_->setBackground(picture);
    Image3->setPixmap(picture);
}

void frmBadge::drvBox_Change() {
    // Picking a drive switches the filter to JPEG and BMP before listing the drive's root; until
    // then pattern_ keeps its "*.bmp" start value.
    pattern_ = QStringLiteral("*.jpg; *.bmp");
    dirBox_Change(drvBox->currentText());
}

void frmBadge::dirBox_Change(const QString& folder) {
    dirPath_ = QDir(folder).absolutePath();
    dirBox->clear();
    QStringList above;
    // Walks up from the folder to the root, prepending each, so above runs root first: for
    // C:/Data/Logos it holds "C:/", "C:/Data", "C:/Data/Logos".
    for (QDir up(dirPath_);; up.cdUp()) {
        above.prepend(up.absolutePath());
        if (up.isRoot()) break;
    }
    auto add = [this](const QString& path, int depth) {
        // A root is shown by its whole path, other folders by their last name.
        const QString name = QDir(path).isRoot() ? path : QDir(path).dirName();
        // Each row indents two spaces per depth; subfolders get one level more than the current
        // folder.
        auto* entry = new QListWidgetItem(QString(depth * 2, u' ') + name, dirBox);
        entry->setData(Qt::UserRole, path);
    };
    for (int i = 0; i < above.size(); ++i) add(above[i], i);
    // The current folder is the last of above, so its row is selected.
    dirBox->setCurrentRow(static_cast<int>(above.size()) - 1);
    const QDir current(dirPath_);
    for (const QString& sub :
         current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        add(current.filePath(sub), static_cast<int>(above.size()));
    listFiles();
}

void frmBadge::listFiles() {
    File1->clear();
    File1->addItems(badges::pictureFiles(dirPath_, pattern_));
}

void frmBadge::File1_Click(QListWidgetItem* item) {
    if (!item) return;
    // File1 holds bare file names, so the full path is rebuilt from dirPath_.
    const QString path = QDir(dirPath_).filePath(item->text());
    Label3->setText(path);
    const QPixmap logo(path);
    // A file that does not load as a picture beeps and leaves both logos as they were, though
    // Label3 already holds its path.
    if (logo.isNull()) {
        ui::beep();
        return;
    }
    Image1->setPixmap(logo);
    sheet_->setLogo(logo);
}

void frmBadge::Command2_Click() {
    QStringList entries;
    for (int i = 0; i < lstBadges->count(); ++i) entries << lstBadges->item(i)->text();
    // A click while a print runs does nothing, so sheet_ is not refilled during a job.
    if (printing_.running()) return;
    // sheetOf pads to six slots, so slots with no listed employee are cleared rather than keeping
    // an earlier print's badges.
    sheet_->fill(badges::sheetOf(entries));
    // Its progress and Cancel show while the sheet is drawn for the printer.
    PrintRun::Report report;
    // The lambda captures only the sheet pointer and builds the pages from sheet_'s window image
    // as fill has just set it.
    report.pages = [sheet = sheet_] { return printing::windowImageReport(sheet); };
    printing_.start(std::move(report));
}

void frmBadge::closeEvent(QCloseEvent* event) {
    // Closing stops a print in progress before the window goes.
    printing_.cancel();
    QWidget::closeEvent(event);
}
