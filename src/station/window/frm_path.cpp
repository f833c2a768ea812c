#include "station/window/frm_path.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <utility>

#include "common/controls.h"
#include "common/file_names.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/slow_step.h"
#include "common/station_control.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "common/window_parts.h"
#include "station/settings_files.h"
#include "station/station.h"

namespace {

using controls::make;

const char* const kNoFolder = "No Folder Selected";

QString pathCheckFile() {
    return files::inFolder(programState().defaultFolder(),
                           QString::fromLatin1(settings::kPathCheckFile));
}

}  // namespace

frmPath::frmPath(station::Station& station, QWidget* stationWindow)
    : station_(station), stationWindow_(stationWindow) {
    setObjectName(QStringLiteral("frmPath"));
    setWindowTitle(QStringLiteral("Location of Halvenor Database and Job Tracking Folders (Data)"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);

    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(QDir::rootPath());

    const int w = text::twipsToPixels(8610), half = w / 2;
    lblBind = parts::wrappedLabel(
        this, "lblBind(10)",
        "Click on Drive followed by Double Clicking on Folder Where Halvenor Data "
        "Folder and Job Tracking Folders Reside. Results are shown below.",
        {8, 6, w - 16, 34});
    Label1 = parts::wrappedLabel(this, "Label1", "Location of Halvenor DataBase",
                                 {8, 44, half - 16, 18});
    Label7 = parts::wrappedLabel(this, "Label7", "Location of Job Tracking Data",
                                 {half + 8, 44, half - 16, 18});
    auto tree = [&](const char* name, int left) {
        auto* view = make<QTreeView>(this, name, {left, 64, half - 16, 190});
        view->setModel(folders_);
        for (int column = 1; column < folders_->columnCount(); ++column) view->hideColumn(column);
        view->setHeaderHidden(true);
        return view;
    };
    dirBox = tree("dirBox", 8);
    Dir1 = tree("Dir1", half + 8);
    Label3 = parts::wrappedLabel(this, "Label3", "Location of Halvenor Data Folder.",
                                 {8, 258, half - 16, 18});
    Label5 = parts::wrappedLabel(this, "Label5", "Location of Job Tracking Folder",
                                 {half + 8, 258, half - 16, 18});
    Text1 = make<QPlainTextEdit>(this, "Text1", {8, 278, half - 16, 44});
    Text2 = make<QPlainTextEdit>(this, "Text2", {half + 8, 278, half - 16, 44});
    for (auto [control, caption] : {std::pair<QWidget*, QLabel*>{dirBox, Label1},
                                    {Dir1, Label7},
                                    {Text1, Label3},
                                    {Text2, Label5}})
        parts::nameAfter(control, caption->text());
    Text1->setPlainText(QString::fromLatin1(kNoFolder));
    Text2->setPlainText(QString::fromLatin1(kNoFolder));
    // A path holds no tab: Tab goes on to Continue.
    for (QPlainTextEdit* box : {Text1, Text2}) box->setTabChangesFocus(true);
    Label4 = parts::wrappedLabel(
        this, "Label4", "If the locations above are correct, click the Continue button below.",
        {8, 328, w - 16, 18});
    cmdPath = parts::button(this, "cmdPath", "Continue", {w / 2 - 60, 350, 120, 28});

    connect(dirBox, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { Text1->setPlainText(folders_->filePath(index)); });
    connect(Dir1, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { Text2->setPlainText(folders_->filePath(index)); });
    connect(cmdPath, &QPushButton::clicked, this, &frmPath::cmdPath_Click);
    for (QWidget* control : std::initializer_list<QWidget*>{dirBox, Dir1, Text1, Text2})
        control->installEventFilter(this);
    load();
}

// From the keyboard: Enter on a folder of a tree chooses it as a double click does; Enter in a box
// shows the folder typed there in its tree. Neither presses Continue: only Enter on Continue does.
bool frmPath::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    for (auto [tree, box] : {std::pair{dirBox, Text1}, std::pair{Dir1, Text2}}) {
        if (watched == tree && tree->currentIndex().isValid())
            box->setPlainText(folders_->filePath(tree->currentIndex()));
        else if (watched == box && !showTypedFolder(tree, box))
            ui::beep();
    }
    return true;
}

void frmPath::SetPath() {
    if (gA.isEmpty() || gM.isEmpty()) {
        gA = gM = programState().defaultFolder();
        if (!writePathCheckFile())
            MessageBox::show(this, QStringLiteral("The folder file %1 could not be written.")
                                       .arg(QDir::toNativeSeparators(pathCheckFile())));
    }
    programState().DatabasePath = databaseFileIn(gM);
}

void frmPath::load() {
    setFixedSize(text::twipsToPixels(8610), text::twipsToPixels(5970));
    const QStringList items = settings::readItemFile(pathCheckFile()).value_or(QStringList{});
    // Each line that cannot be read is reported once and puts both folders back to the default.
    gM = items.value(0);
    if (items.isEmpty()) loadError();
    gA = items.value(1);
    if (items.size() < 2) loadError();
    SetPath();
    show();
    ui::centreOnScreen(this);
    if (files::isUsableFolder(gM) && !showFolder(dirBox, Text1, gM)) {
        loadError();
        Text1->setPlainText(gM);
    }
    if (files::isUsableFolder(gA) && !showFolder(Dir1, Text2, gA)) {
        loadError();
        Text2->setPlainText(gA);
    }
}

bool frmPath::showFolder(QTreeView* tree, QPlainTextEdit* box, const QString& folder) {
    if (!QDir(folder).exists()) return false;
    const QModelIndex index = folders_->index(folder);
    tree->setCurrentIndex(index);
    tree->scrollTo(index);
    box->setPlainText(folder);
    return true;
}

// A folder is named by its whole path; anything else finds none.
bool frmPath::showTypedFolder(QTreeView* tree, QPlainTextEdit* box) {
    const QString typed = box->toPlainText().trimmed();
    return QDir::isAbsolutePath(typed) && showFolder(tree, box, QDir::cleanPath(typed));
}

void frmPath::loadError() {
    MessageBox::show(this, QStringLiteral("The Current Path is Incorrect!!\r\n"));
    gA.clear();
    gM.clear();
    SetPath();
}

bool frmPath::writePathCheckFile() {
    return settings::writeLines(pathCheckFile(), {gM, gA});
}

void frmPath::cmdPath_Click() {
    const QString database = Text1->toPlainText();
    const bool storing = files::isUsableFolder(database);
    if (storing) {
        const QString previousM = gM, previousA = gA;
        gM = database;
        gA = Text2->toPlainText();
        if (!writePathCheckFile()) {
            MessageBox::show(this, QStringLiteral("The folder file %1 could not be written.")
                                       .arg(QDir::toNativeSeparators(pathCheckFile())));
            gM = previousM;
            gA = previousA;
            return;  // the station stays paused while the window stays open
        }
    }
    if (!storing) station_.useFolders(station_.folders());  // the office's database back too
    closeForTheStation(storing);
}

// The station takes the folders once the window has gone: checking a plant another program
// holds takes seconds, and the codes scanned meanwhile belong to the station, not to a window
// still up.
void frmPath::closeForTheStation(bool storing) {
    station::windowAt(this, station::WindowMoment::Leaving);
    if (storing && stationWindow_)
        new KeysHandedOver(this, station_, {gM, gA}, stationWindow_);
    else
        close();
}

// A scanner types on right behind the Continue. The keyboard goes to the scan box first, and this
// window goes only once it has (or after kKeyboardMoveMs): without a window manager nobody else
// moves it, and Qt drops the keys the X server still sends to a window it has hidden. A code
// taken before the station has the new folders would be the old plant's, so every key from the
// Continue on is kept, in the order typed, and typed into the scan box once the station has them.
frmPath::KeysHandedOver::KeysHandedOver(frmPath* path, station::Station& station,
                                        station::Folders chosen, QWidget* stationWindow)
    : QObject(stationWindow),
      path_(path),
      keys_(std::make_unique<parts::SlowStep>(stationWindow)),
      moveStation_([&station, chosen] { station.moveTo(chosen); }) {
    path->setAttribute(Qt::WA_DeleteOnClose, false);  // keys on their way to it still come
    if (QGuiApplication::focusWindow() != path->windowHandle()) {
        closeWindowThenMove();
        return;
    }
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (!path_ || focus != path_->windowHandle()) closeWindowThenMove();
    });
    QTimer::singleShot(kKeyboardMoveMs, this, &KeysHandedOver::closeWindowThenMove);
}

frmPath::KeysHandedOver::~KeysHandedOver() = default;

void frmPath::KeysHandedOver::closeWindowThenMove() {
    if (!moveStation_) return;
    disconnect(qApp, nullptr, this, nullptr);
    if (path_) path_->close();
    QMetaObject::invokeMethod(
        this,
        [this, move = std::exchange(moveStation_, nullptr)] {
            move();
            keys_.reset();  // the keys kept go to the scan box
            // Opened again meanwhile, the window stays for its user.
            if (path_ && !path_->isVisible()) path_->deleteLater();
            deleteLater();
        },
        Qt::QueuedConnection);
}

// Esc closes the window as its close box does, which resumes the station.
void frmPath::reject() {
    close();
}

// Closing is never refused; the dialog's own close would reject once more.
void frmPath::closeEvent(QCloseEvent* event) {
    event->accept();
}
