/*
 * Lets the user pick the QuickBooks import folder from a drive box and a folder list, and keeps
 * the choice both in the check file and in programState().QBPath. On opening, the check file's
 * second line becomes QBPath, and it is listed if it is a full path to an existing folder.
 * Choosing a drive or double-clicking a folder lists that folder and shows it in Text1. The
 * default-folder option puts the program's default folder there, and Done stores a usable Text1
 * before closing.
 */
#include "import/frm_path_qb.h"

#include <QDir>
#include <QFileInfo>

#include "common/controls.h"
#include "common/database.h"
#include "common/file_names.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "common/window_fonts.h"
#include "common/window_parts.h"
#include "import/import_files.h"

using parts::make;
using parts::twips;

namespace {

// A folder the import can use: a full path (on this system the drive letter's equivalent).
bool usable(const QString& folder) {
    // Only an empty or relative text is refused; whether the folder exists is checked by the
    // callers.
    return !folder.isEmpty() && QDir::isAbsolutePath(folder);
}

}  // namespace

QString frmPathQB::checkFile() {
    return files::inFolder(programState().defaultFolder(),
                           QString::fromLatin1(qbimport::kFolderCheckFile));
}

frmPathQB::frmPathQB(QWidget* parent) : QWidget(parent) {
    parts::prepareWindow(this, "frmPathQB", "Location of QB Import/Export & IIF Files", Qt::Dialog);
    setFixedSize(parts::twipsSize(4695, 5520));
    setFont(msSansSerif(8.25));
    buildControls();
    Form_Load();
}

void frmPathQB::buildControls() {
    Label2 = parts::label(this, "Label2",
                          "Click on Drive followed by Double Click on Folder Where Customer "
                          "Import or IIF Files Reside. Results are shown below.",
                          twips(120, 60, 4455, 585));
    Label2->setFont(msSansSerif(7.5));  // three lines above the drive box
    Label2->setWordWrap(true);
    drvBox = make<QComboBox>(this, QStringLiteral("drvBox"), twips(120, 660, 4455, 315));
    for (const QFileInfo& drive : QDir::drives()) drvBox->addItem(drive.absolutePath());
    dirBox = make<QListWidget>(this, QStringLiteral("dirBox"), twips(120, 1020, 4455, 1500));
    parts::nameAfter(drvBox, QStringLiteral("Drive"));
    parts::nameAfter(dirBox, QStringLiteral("Folder"));
    Label3 =
        parts::label(this, "Label3", "Location of Historical Ledger", twips(120, 2580, 4455, 255));
    Text1 = parts::box(this, "Text1", twips(120, 2840, 4455, 330));
    Text1->setFont(msSansSerif(9.75, true));
    Text1->setText(QStringLiteral("No Folder Selected"));
    Label3->setBuddy(Text1);
    Label4 = parts::label(this, "Label4",
                          "If the location above is correct, click the continue button below.",
                          twips(120, 3240, 4455, 450));
    Label4->setWordWrap(true);
    Option2 = parts::option(this, "Option2", "Click for Default Job Tracking Folder",
                            twips(120, 3720, 4455, 285));
    cmdPath = parts::button(this, "cmdPath", "Done", twips(1680, 4080, 1335, 375));
    Label1 = parts::label(this, "Label1",
                          "Instructions: The Quorvane/QuickBooks Path is used for importing "
                          "customers from QB and also for storing IIF invoice data. This path "
                          "is also used in the Utility section of QB for both export of "
                          "customers and import of IIF data.",
                          twips(120, 4500, 4455, 900));
    Label1->setWordWrap(true);
    connect(drvBox, &QComboBox::activated, this, &frmPathQB::drvBox_Change);
    connect(dirBox, &QListWidget::itemDoubleClicked, this, &frmPathQB::dirBox_DoubleClick);
    connect(Option2, &QRadioButton::clicked, this, &frmPathQB::Option2_Click);
    connect(cmdPath, &QPushButton::clicked, this, &frmPathQB::cmdPath_Click);
}

void frmPathQB::listFolder(const QString& folder) {
    // cleanPath folds a ".." picked from the list into its parent, so "/data/jobs/.." becomes
    // "/data".
    shownFolder_ = QDir::cleanPath(folder);
    dirBox->clear();
    QDir dir(shownFolder_);
    // A root has no parent, so it gets no ".." entry.
    if (!dir.isRoot()) dirBox->addItem(QStringLiteral(".."));
    dirBox->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    Text1->setText(shownFolder_);
}

void frmPathQB::showFolder(const QString& folder) {
    listFolder(folder);
    // Text1 then shows the folder as given, not the cleaned path listFolder put there.
    Text1->setText(folder);
}

void frmPathQB::Form_Load() {
    ui::centreOnScreen(this);
    // The window owns the check file: its first opening makes it, empty.
    if (!QFileInfo::exists(checkFile())) qbimport::writeValues(checkFile(), {});
    // Each line is read whole: a comma belongs to the folder's name.
    const QStringList lines = qbimport::readValues(checkFile());
    // The folder sits on the second line, and cmdPath_Click writes it on both lines; a file of
    // fewer lines gives an empty folder.
    const QString folder = lines.value(1);
    // QBPath takes the stored text even when it is empty or relative; only a usable, existing
    // folder is listed below.
    programState().QBPath = folder;
    if (!usable(folder)) return;
    if (!QFileInfo(folder).isDir()) {
        programState().QBPath.clear();  // a folder gone since: the import falls back
        return;
    }
    showFolder(folder);
}

void frmPathQB::drvBox_Change(int index) {
    // A negative index names no drive and is ignored.
    if (index >= 0) listFolder(drvBox->itemText(index));
}

void frmPathQB::dirBox_DoubleClick(QListWidgetItem* item) {
    // The entry's name is joined to the folder shown, so ".." climbs one level once listFolder
    // cleans the path.
    if (item) listFolder(QDir(shownFolder_).filePath(item->text()));
}

void frmPathQB::Option2_Click() {
    Option2->setChecked(false);  // it acts as a button
    // QBPath follows the default folder whether or not it is usable; the folder is listed only
    // when it is a full path to an existing folder.
    Text1->setText(programState().defaultFolder());
    programState().QBPath = Text1->text();
    if (usable(Text1->text()) && QFileInfo(Text1->text()).isDir()) showFolder(Text1->text());
}

void frmPathQB::cmdPath_Click() {
    const QString folder = Text1->text();
    // Done stores only a full path. With an empty or relative Text1, such as "No Folder Selected",
    // it just closes and leaves QBPath and the check file as they were.
    if (usable(folder)) {
        programState().QBPath = folder;
        // Both lines get the folder, and Form_Load reads the second. When the write fails a
        // message is shown, but QBPath already holds the folder for this session.
        if (!qbimport::writeValues(checkFile(), {folder, folder}))
            MessageBox::show(
                this, QStringLiteral("The folder could not be remembered in %1.").arg(checkFile()));
    }
    close();
}
