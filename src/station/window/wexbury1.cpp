#include "station/window/wexbury1.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QWindow>

#include "common/clock.h"
#include "common/controls.h"
#include "common/file_names.h"
#include "common/message_box.h"
#include "common/office_art.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "common/user_step.h"
#include "common/window_fonts.h"
#include "common/window_frames.h"
#include "common/window_parts.h"
#include "station/help/frm_about.h"
#include "station/help/frm_bar_code.h"
#include "station/help/frm_gen.h"
#include "station/help/frm_help.h"
#include "station/help/frm_help_loc.h"
#include "station/help/frm_scan.h"
#include "station/settings_files.h"
#include "station/start_up.h"
#include "station/window/frm_path.h"
#include "station/window/station_art.h"

namespace {

using controls::make;

// The title band and the head of the open postings: light text on the dark strip.
QPalette onStrip(QPalette palette) {
    palette.setColor(QPalette::Window, parts::shades::kStationStrip);
    palette.setColor(QPalette::WindowText, parts::shades::kStationStripText);
    return palette;
}

// A button's face colour, as a style sheet.
QString buttonFace(const QColor& colour) {
    return QStringLiteral("background-color: %1;").arg(colour.name());
}

const char* const kCaptionGlobal = "Quorvane Job Tracking (Global & Dedicated)";
const char* const kCaptionIndividual = "Quorvane Job Tracking (Individual)";

// The mode button's name says the mode the station is in and what a press makes it.
QString modeButtonName(bool individual) {
    return individual ? QStringLiteral("Mode Individual: switch to Global Dedicated")
                      : QStringLiteral("Mode Global Dedicated: switch to Individual");
}

const char* const kScanHintGlobal = "Use Bar Code Scanner, If Available";
const char* const kScanHintIndividual =
    "Use Scanner With Individual Mode Only At Collection Screen";

// The station window's outer size is fixed; the frame and title bar take their share of it.
const QSize kOuterSize(text::twipsToPixels(7470), text::twipsToPixels(6795));
const QSize kClientSize(kOuterSize.width() - 6, kOuterSize.height() - 29);
constexpr int kOutside = 520;  // x of the controls in the part the fixed size cuts off

QLineEdit* lockedBox(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
    QLineEdit* box = parts::box(parent, name, geometry);
    box->setReadOnly(true);
    box->setText(text);
    return box;
}

}  // namespace

Wexbury1::Wexbury1(station::Station& station, QWidget* parent)
    : QMainWindow(parent), station_(station) {
    station_.showIn(*this);
    setObjectName(QStringLiteral("Wexbury1"));
    setWindowTitle(QStringLiteral("Halvenor Job Tracking"));
    setWindowIcon(art::programIcon());
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    Timer1 = new WindowTimer(QStringLiteral("Timer1"), 1000, this);
    Timer2 = new WindowTimer(QStringLiteral("Timer2"), 60000, this);
    connect(Timer1, &WindowTimer::timeout, this, &Wexbury1::Timer1_Timer);
    connect(Timer2, &WindowTimer::timeout, this, &Wexbury1::Timer2_Timer);
    buildMenus();
    buildControls();
    wireScanBox();
    wireShiftEvents();
    takeBusySign();
}

void Wexbury1::onMenu(QAction* item, const std::function<void()>& handler) {
    // A new action ends what a message said about the last one.
    connect(item, &QAction::triggered, this, [this, handler] {
        closeNotice();
        handler();
    });
}

Wexbury1::~Wexbury1() {
    // The boxes' events while the window's base goes (hiding, focus) must not reach a station
    // that is gone already.
    delete scanEvents_;
    delete noticeKeys_;
    station_.leave(*this);
    Database::setBusySign(nullptr);
    userstep::watch(false);
}

void Wexbury1::buildControls() {
    Picture2 = make<QWidget>(this, QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    QPalette backdrop = Picture2->palette();
    backdrop.setBrush(QPalette::Window, art::background(kClientSize));
    Picture2->setPalette(backdrop);
    setCentralWidget(Picture2);
    QWidget* p = Picture2;
    const int w = kClientSize.width();

    Image3 = make<QLabel>(p, QStringLiteral("Image3"), {0, 0, w, 46});
    Image3->setPixmap(officeart::banner(QSize(w, 46)));
    Label9 = parts::label(p, QStringLiteral("Label9"), kStationTitle, {0, 46, w, 22});
    Label9->setAlignment(Qt::AlignCenter);
    Label9->setFont(courierNew(12, true));
    Label9->setAutoFillBackground(true);
    Label9->setPalette(onStrip(Label9->palette()));

    Image1 = make<QLabel>(p, QStringLiteral("Image1"), {6, 74, 232, 120});
    Image1->setPixmap(art::panel(Image1->size()));
    Image2 = make<QLabel>(p, QStringLiteral("Image2"), {244, 74, 242, 120});
    Image2->setPixmap(art::panel(Image2->size()));

    QFont bold = font();
    bold.setBold(true);
    Label10 =
        parts::label(p, QStringLiteral("Label10"), QStringLiteral("Log-In "), {16, 80, 200, 18});
    Label10->setFont(bold);
    Label3 = parts::label(p, QStringLiteral("Label3"), QStringLiteral("(Empl, OpCode, Job Number)"),
                          {16, 98, 210, 18});
    Label4 = parts::label(p, QStringLiteral("Label4"), QStringLiteral("Enter"), {16, 128, 44, 18});
    Label1 = parts::label(p, QStringLiteral("Label1"), QStringLiteral("Job"), {16, 146, 44, 18});
    Label4->setFont(bold);
    Label1->setFont(bold);
    cboJobs = parts::picker(p, QStringLiteral("cboJobs"), {62, 134, 120, 26},
                            parts::ChoiceEnds::ListPickOnly);

    // A button: a click, Space or Enter switches the mode; the focus passing by does not.
    Picture1 = make<QToolButton>(p, QStringLiteral("Picture1"), {252, 80, 33, 33});
    Picture1->setIcon(art::modeIcon(33));
    Picture1->setIconSize(QSize(33, 33));
    Picture1->setAutoRaise(true);
    Picture1->setFocusPolicy(Qt::TabFocus);
    connect(Picture1, &QToolButton::clicked, this, [this] { Picture1_Click(); });
    Label2 = parts::label(p, QStringLiteral("Label2"), QStringLiteral("Default Logins"),
                          {292, 80, 180, 18});
    Label2->setFont(bold);

    Label12 =
        parts::label(p, QStringLiteral("Label12"), QStringLiteral("Date:"), {290, 100, 34, 20});
    txtDate = lockedBox(p, QStringLiteral("txtDate"), {}, {324, 100, 62, 20});
    Label11 =
        parts::label(p, QStringLiteral("Label11"), QStringLiteral("Time:"), {388, 100, 34, 20});
    txtTime = lockedBox(p, QStringLiteral("txtTime"), {}, {422, 100, 62, 20});
    lblDept =
        parts::label(p, QStringLiteral("lblDept"), QStringLiteral("Dept:"), {252, 124, 36, 20});
    txtDept = lockedBox(p, QStringLiteral("txtDept"), QStringLiteral("xxxxx"), {292, 124, 190, 20});
    Label5 = parts::label(p, QStringLiteral("Label5"), QStringLiteral("Oper:"), {252, 146, 36, 20});
    txtOper =
        lockedBox(p, QStringLiteral("txtOper"), QStringLiteral("xxxxxxxxxx"), {292, 146, 190, 20});
    Label8 = parts::label(p, QStringLiteral("Label8"), QStringLiteral("Empl:"), {252, 168, 36, 20});
    txtEmpl = lockedBox(p, QStringLiteral("txtEmpl"), QStringLiteral("xxxxx xxxxxx"),
                        {292, 168, 150, 20});
    txtEmplCode = lockedBox(p, QStringLiteral("txtEmplCode"), {}, {446, 168, 36, 20});

    struct ShiftButton {
        int index;
        const char* caption;
        art::ShiftButton kind;
    };
    const ShiftButton buttons[] = {{4, "Start Shift F5", art::ShiftButton::StartShift},
                                   {5, "End Shift F6", art::ShiftButton::EndShift},
                                   {0, "Lunch     F7", art::ShiftButton::Lunch},
                                   {3, "Break     F8", art::ShiftButton::Break}};
    int x = 6;
    for (const ShiftButton& b : buttons) {
        auto* button =
            make<QPushButton>(p, QStringLiteral("cmdAction(%1)").arg(b.index), {x, 200, 117, 34});
        button->setText(QString::fromLatin1(b.caption));
        button->setIcon(art::shiftIcon(b.kind));
        button->setIconSize(QSize(24, 24));
        button->setFocusPolicy(Qt::NoFocus);
        cmdAction[b.index] = button;
        x += 121;
    }

    picJob = make<QLabel>(p, QStringLiteral("picJob"), {6, 240, w - 12, 16});
    picJob->setAutoFillBackground(true);
    const QPalette strip = onStrip(picJob->palette());
    picJob->setPalette(strip);
    lblJob = parts::label(picJob, QStringLiteral("lblJob"),
                          QStringLiteral("Job Num  Employee      Location             Time"),
                          {4, 0, w - 20, 16});
    lblJob->setFont(courierNew(8.25, true));
    lblJob->setPalette(strip);
    lstJob = make<QListWidget>(p, QStringLiteral("lstJob"), {6, 256, w - 12, 124});
    lstJob->setFont(courierNew(8.25, false));
    // Each box is read by the caption beside it.
    Label1->setBuddy(cboJobs);
    Label12->setBuddy(txtDate);
    Label11->setBuddy(txtTime);
    lblDept->setBuddy(txtDept);
    Label5->setBuddy(txtOper);
    Label8->setBuddy(txtEmpl);
    parts::nameAfter(txtEmplCode, QStringLiteral("Employee code"));
    parts::nameAfter(Picture1, modeButtonName(station_.individual()));
    parts::nameAfter(lstJob, QStringLiteral("Open postings"));
    lblScan = parts::label(p, QStringLiteral("lblScan"), kScanHintGlobal, {6, 382, w - 12, 18});
    lblScan->setAlignment(Qt::AlignCenter);

    lblgA =
        parts::label(p, QStringLiteral("lblgA"), QStringLiteral("lblgA"), {kOutside, 10, 300, 18});
    lblgM =
        parts::label(p, QStringLiteral("lblgM"), QStringLiteral("lblgM"), {kOutside, 30, 300, 18});
    txtEmpC = make<QLineEdit>(p, QStringLiteral("txtEmpC"), {kOutside, 60, 120, 22});
    txtEmpC->setText(QStringLiteral("Employee Code"));
    parts::nameAfter(txtEmpC, QStringLiteral("Scan"));

    buildDefaultsFrame(p);

    // Recovery clicks, the mode icon, the title label and the locked display boxes.
    for (QWidget* watched : std::initializer_list<QWidget*>{
             Image3,  Label1,  Label4,  Label11, Label12,     lblDept,  Label5,
             Label8,  picJob,  lblJob,  Label9,  Picture2,    Picture1, txtDate,
             txtTime, txtDept, txtOper, txtEmpl, txtEmplCode, lstJob})
        watched->installEventFilter(this);
    lstJob->viewport()->installEventFilter(this);
}

void Wexbury1::buildDefaultsFrame(QWidget* p) {
    // Larger than designed, so that its pickers keep sizes a person can read and click.
    fraDefaults = make<QGroupBox>(p, QStringLiteral("fraDefaults"),
                                  controls::twips(350, 3840, 5175, 1335).adjusted(0, 0, 120, 36));
    fraDefaults->setTitle(QStringLiteral("Modify Defaults"));
    fraDefaults->setAutoFillBackground(true);
    QPalette face = fraDefaults->palette();
    face.setColor(QPalette::Window, parts::shades::kSheetFace);
    fraDefaults->setPalette(face);
    // The caption's font and colour only; the controls keep the window's own.
    fraDefaults->setStyleSheet(QStringLiteral("QGroupBox { font: bold 9.75pt \"MS Sans Serif\"; } "
                                              "QGroupBox::title { color: %1; }")
                                   .arg(parts::shades::kFrameCaption.name()));
    QWidget* f = fraDefaults;
    QLabel* deptLabel =
        parts::label(f, QStringLiteral("Label7"), QStringLiteral("Dept:"), {8, 22, 36, 22});
    cboDept = parts::picker(f, QStringLiteral("cboDept"), {46, 22, 170, 24},
                            parts::ChoiceEnds::ListPickOnly);
    QLabel* operLabel =
        parts::label(f, QStringLiteral("lblOper"), QStringLiteral("Oper:"), {8, 50, 36, 22});
    cboOper = parts::picker(f, QStringLiteral("cboOper"), {46, 50, 170, 24},
                            parts::ChoiceEnds::ListPickOnly);
    QLabel* emplLabel =
        parts::label(f, QStringLiteral("Label13"), QStringLiteral("Empl:"), {8, 78, 36, 22});
    cboEmpl = parts::picker(f, QStringLiteral("cboEmpl"), {46, 78, 130, 24},
                            parts::ChoiceEnds::ListPickOnly);
    txtDefaultEmplCode =
        make<QLineEdit>(f, QStringLiteral("txtDefaultEmplCode"), {180, 78, 36, 24});
    txtDefaultEmplCode->setEnabled(false);
    QLabel* intervalLabel =
        parts::label(f, QStringLiteral("Label6"), QStringLiteral("Load Interval (Minutes):"),
                     {226, 22, 150, 22});
    txtInterval = make<QLineEdit>(f, QStringLiteral("txtInterval"), {378, 22, 50, 24});
    txtInterval->setText(QStringLiteral("1"));
    txtInterval->installEventFilter(this);
    chkClosed = make<QCheckBox>(f, QStringLiteral("chkClosed"), {226, 50, 200, 24});
    chkClosed->setText(QStringLiteral("List Closed Jobs"));
    connect(chkClosed, &QCheckBox::toggled, this, &Wexbury1::chkClosed_Click);
    cmdReload = make<QPushButton>(f, QStringLiteral("cmdReload"), {226, 78, 96, 26});
    cmdReload->setText(QStringLiteral("Reload Data"));
    cmdReload->setStyleSheet(buttonFace(parts::shades::kReloadButton));
    cmdExit = make<QPushButton>(f, QStringLiteral("cmdExit"), {330, 78, 96, 26});
    cmdExit->setText(QStringLiteral("Exit"));
    cmdExit->setStyleSheet(buttonFace(parts::shades::kExitButton));
    cmdExit->setDefault(true);
    // Each box is read by its own caption, and Tab reaches every control of the frame in the
    // order they stand.
    deptLabel->setBuddy(cboDept);
    operLabel->setBuddy(cboOper);
    emplLabel->setBuddy(cboEmpl);
    intervalLabel->setBuddy(txtInterval);
    QWidget* order[] = {cboDept, cboOper, cboEmpl, txtInterval, chkClosed, cmdReload, cmdExit};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    fraDefaults->hide();
}

void Wexbury1::buildMenus() {
    auto action = [this](QMenu* menu, const char* name, const char* caption) {
        QAction* a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    auto submenu = [this](QMenu* parentMenu, const char* name, const char* caption) {
        QMenu* menu = parentMenu ? parentMenu->addMenu(QString::fromLatin1(caption))
                                 : menuBar()->addMenu(QString::fromLatin1(caption));
        menu->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    QMenu* file = submenu(nullptr, "mnuFile", "&File");
    mnuFile = file->menuAction();
    mnuPath = action(file, "mnuPath", "&Path");
    mnuPrint = action(file, "mnuPrint", "Set Default P&rinter");
    mnuListings = action(file, "mnuListings", "&Clean Job Listing Below");
    mnuRefresh = action(file, "mnuRefresh", "Refresh &Employees");
    mnuRefreshJobs = action(file, "mnuRefreshJobs", "Refresh &Jobs");
    mnuRefreshDept = action(file, "mnuRefreshDept", "Refresh &Departments");
    file->addSeparator();
    QMenu* tracking = submenu(file, "mnuWexbury", "Job &Tracking");
    mnuWexbury = tracking->menuAction();
    mnuGlobal = action(tracking, "mnuGlobal", "&Global Dedicated");
    mnuIndividual = action(tracking, "mnuIndividual", "&Individual");
    mnuGlobal->setCheckable(true);
    mnuIndividual->setCheckable(true);
    mnuGlobal->setChecked(true);

    mnuDefault = menuBar()->addAction(QStringLiteral("&Defaults"));
    mnuDefault->setObjectName(QStringLiteral("mnuDefault"));

    QMenu* reports = submenu(nullptr, "mnuReports", "&Reports");
    mnuReports = reports->menuAction();
    mnuLoc = action(reports, "mnuLoc", "&On Screen Location/Past Due");
    mnuPastPrint = action(reports, "mnuPastPrint", "&Past Due Report");
    mnuLocPrint = action(reports, "mnuLocPrint", "&Location Report");
    mnuCSR = action(reports, "mnuCSR", "&Morning CSR Report");
    mnuJobA = action(reports, "mnuJobA", "Job &Activity");
    mnuListJobs = action(reports, "mnuListJobs", "&Job Listings");
    mnuTimeCard = action(reports, "mnuTimeCard", "Employee &TimeCard");
    mnuWorkOrder = action(reports, "mnuWorkOrder", "&Work Order/Pick Slip");
    mnuDaily = action(reports, "mnuDaily", "&Daily Activity");
    mnuPrintOper = action(reports, "mnuPrintOper", "Department/Operation &Sheets");
    mnuEmployee = action(reports, "mnuEmployee", "Employee &Badges");

    mnuFileM = menuBar()->addAction(QStringLiteral("File &Maintenance"));
    mnuFileM->setObjectName(QStringLiteral("mnuFileM"));

    QMenu* help = submenu(nullptr, "mnuH", "&Help");
    mnuH = help->menuAction();
    mnuHelp = action(help, "mnuHelp", "&File Structure");
    mnuHelpLoc = action(help, "mnuHelpLoc", "Job &Location Help");
    mnuGen = action(help, "mnuGen", "&General Help");
    mnuScan = action(help, "mnuScan", "How to Use &Scanner");
    mnuBarCode = action(help, "mnuBarCode", "&Install Bar Code Font");
    mnuAbout = action(help, "mnuAbout", "&About");

    onMenu(mnuPath, [this] { ui::showWindow<frmPath>(station_, this); });
    onMenu(mnuRefresh, [this] { RefreshEmpl(); });
    onMenu(mnuRefreshJobs, [this] { RefreshJobs(); });
    onMenu(mnuRefreshDept, [this] { RefreshDept(); });
    onMenu(mnuGlobal, [this] { mnuGlobal_Click(); });
    onMenu(mnuIndividual, [this] { mnuIndividual_Click(); });
    wireHelpMenu();
}

// The station's own help and about windows, each centred over the station.
void Wexbury1::wireHelpMenu() {
    onMenu(mnuHelp, [this] { ui::showWindow<frmHelp>(this); });
    onMenu(mnuHelpLoc, [this] { ui::showWindow<frmHelpLoc>(this); });
    onMenu(mnuGen, [this] { ui::showWindow<frmGen>(this); });
    onMenu(mnuScan, [this] { ui::showWindow<frmScan>(this); });
    onMenu(mnuBarCode, [this] { ui::showWindow<frmBarCode>(this); });
    onMenu(mnuAbout, [this] { ui::showWindow<frmAbout>(this); });
}

// ---- start-up ----

// The station's own start runs in the service; the window shows itself first and sets its own
// controls between the service's steps, in the order the station always started.
void Wexbury1::startUp() {
    station::StartUp start(station_);
    setFixedSize(kClientSize);
    show();
    ui::centreOnScreen(this);
    start.readFolders();
    start.checkPlant();
    readIntervalFile();
    const bool individual = station_.individual();
    showModeCaption();
    if (!individual) {
        lblScan->setText(QString::fromLatin1(kScanHintGlobal));
        lblScan->show();
    }
    start.readPlant();
    Timer2->setEnabled(!individual);
    txtDate->setText(Clock::now().toString(QStringLiteral("MM/dd/yy")));
    Timer1->setEnabled(true);
    Timer1->setInterval(1000);
    txtEmpC->clear();
    changed();
    SetTimer();
    mnuReports->setEnabled(false);
    mnuDefault->setEnabled(false);
    mnuFileM->setEnabled(false);
    mnuH->setEnabled(false);
}

// The interval is read and written in the station's own folder, so the setting saved is the one
// read at the next start.
void Wexbury1::readIntervalFile() {
    const QString folder = station_.folders().station;
    QStringList items;
    if (files::isUsableFolder(folder))
        items = settings::readItemFile(files::inFolder(folder, settings::kIntervalFile))
                    .value_or(QStringList{});
    const auto interval = settings::intervalAtStartup(items);
    txtInterval->setText(interval.boxText);
    if (interval.repairNeeded && files::isUsableFolder(folder))
        settings::writeLines(files::inFolder(folder, settings::kIntervalFile), {"1"});
    Timer2->setInterval(60000);
    chkClosed->setChecked(interval.ticked);
}

void Wexbury1::closeEvent(QCloseEvent* event) {
    // A window that stays open (its user chose to let an archive run go on) keeps the station.
    if (!ui::closeAllWindows(this)) {
        event->ignore();
        return;
    }
    station_.end();  // nothing the station was told waits in memory past its window
    event->accept();
}

// ---- pickers and break codes ----

void Wexbury1::RefreshJobs() {
    station_.RefreshJobs();
}

void Wexbury1::RefreshDept() {
    station_.RefreshDept();
}

void Wexbury1::RefreshEmpl() {
    station_.RefreshEmpl();
}

// ---- timers, modes and the pause convention ----

// The station's pause calls run no events: code run from inside them could free what their
// caller still uses. What a pause shows is painted at the next return to the event loop.
void Wexbury1::SetTimer() {
    setEnabled(true);
    Timer1->setEnabled(true);
}

void Wexbury1::enableInIndividualMode() {
    if (station_.individual()) setEnabled(true);
}

void Wexbury1::switchTimer1(bool on) {
    Timer1->setEnabled(on);
}

void Wexbury1::switchTimer2(bool on) {
    Timer2->setEnabled(on);
}

// While a window over the station has the keyboard, Qt counts the station active and
// activateWindow() asks for nothing: the keyboard is asked for outright, before that window goes
// (without a window manager it would go to no window).
void Wexbury1::focusScanBox() {
    if (!QApplication::activeModalWidget() && windowHandle()) windowHandle()->requestActivate();
    txtEmpC->setFocus();
}

void Wexbury1::Timer1_Timer() {
    const QDateTime now = Clock::now();
    txtTime->setText(now.toString(QStringLiteral("HH:mm:ss")));
    txtDate->setText(now.toString(QStringLiteral("MM/dd/yy")));
    // What start-up could not read or check, kept postings, a shift event a dialog handed over.
    station_.tick();
    // A running station in Global Dedicated mode refreshes its pickers, whoever paused the refresh
    // (a shift dialog, the job picker, a window): otherwise a job created meanwhile is refused as
    // not active until the mode is chosen again. Switched on only when off, so it keeps its pace.
    const bool picking = jobPickerInUse();  // the keys typed there stay there
    const bool individual = station_.individual();
    if (!individual && !Timer2->isEnabled() && !picking) Timer2->setEnabled(true);
    const bool scrolling = station_.warningScrolls();
    if (scrolling) Label9->setText(station_.turnWarning());
    Timer1->setInterval(scrolling ? 350 : 1000);
    // A Global Dedicated station takes the focus back also while a warning scrolls: the scans
    // after a refusal must reach the scan box.
    if (individual || picking) return;
    // The data-folder window is used while the station runs (start-up opens it over a busy
    // station): the station leaves the focus to it, as to a message.
    const frmPath* folders = ui::findWindow<frmPath>();
    if (folders && folders->isVisible()) return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    setEnabled(true);
    if (!QApplication::activeModalWidget()) activateWindow();  // a message is answered first
    txtEmpC->setFocus();
}

void Wexbury1::Timer2_Timer() {
    if (station_.individual()) {
        Timer2->setEnabled(false);
        return;
    }
    Timer2->setEnabled(true);
    station_.refreshPickersWithoutWaiting();
}

void Wexbury1::showModeCaption() {
    const bool individual = station_.individual();
    setWindowTitle(QString::fromLatin1(individual ? kCaptionIndividual : kCaptionGlobal));
    // A screen reader hears the new mode as it comes, and the mode button says which it is in.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    parts::tellReader(&renamed);
    parts::notifyReader(this, windowTitle());  // what a reader on Qt 6.4 speaks
    parts::nameAfter(Picture1, modeButtonName(individual));
}

void Wexbury1::setModeMenus(bool individual) {
    for (QAction* menu : {mnuReports, mnuDefault, mnuFileM, mnuH}) menu->setEnabled(individual);
}

void Wexbury1::mnuGlobal_Click() {
    show();
    raise();
    mnuIndividual->setChecked(false);
    mnuGlobal->setChecked(true);
    SetTimer();
    station_.setIndividual(false);
    showModeCaption();
    setModeMenus(false);
    Timer2->setEnabled(true);
    lblScan->setText(QString::fromLatin1(kScanHintGlobal));
    lblScan->show();
}

void Wexbury1::mnuIndividual_Click() {
    show();
    mnuIndividual->setChecked(true);
    mnuGlobal->setChecked(false);
    station_.setIndividual(true);
    Timer2->setEnabled(false);
    showModeCaption();
    setModeMenus(true);
    MessageBox::show(this,
                     QStringLiteral("WARNING! The use of Individual Mode should be restricted\r\n"
                                    "to a Single Person and NOT to be used for Remote Logins.\r\n"
                                    "If using as a Remote Login Device with Bar Code Scanners,\r\n"
                                    "use Global rather than Individual. Note that Global will\r\n"
                                    "eliminate certain functions that might disrupt scanning."),
                     QStringLiteral("Individual Usage"), QMessageBox::Critical);
    lblScan->setText(QString::fromLatin1(kScanHintIndividual));
    lblScan->show();
}

void Wexbury1::Label9_Click() {
    txtEmpC->setFocus();
    station_.clearWarning();
}

void Wexbury1::Picture1_Click() {
    recoveryClick();
    if (windowTitle().contains(QStringLiteral("Individual")))
        mnuGlobal_Click();
    else
        mnuIndividual_Click();
}

void Wexbury1::recoveryClick(bool enableWindow) {
    if (enableWindow) setEnabled(true);
    txtEmpC->setFocus();
    Timer1->setEnabled(true);
}

// ---- load interval ----

void Wexbury1::chkClosed_Click() {
    writeIntervalFile(settings::FlagWriter::CheckBox);
}

void Wexbury1::txtInterval_LostFocus() {
    writeIntervalFile(settings::FlagWriter::IntervalBox);
}

void Wexbury1::writeIntervalFile(settings::FlagWriter writer) {
    txtInterval->setText(settings::correctedInterval(txtInterval->text()));
    Timer2->setInterval(settings::intervalMs(txtInterval->text()));
    const QString folder = station_.folders().station;
    if (!files::isUsableFolder(folder)) return;
    settings::writeLines(
        files::inFolder(folder, settings::kIntervalFile),
        settings::intervalFileLines(txtInterval->text(), chkClosed->isChecked(), writer));
}

// ---- events of the labels, pictures and display boxes ----

bool Wexbury1::eventFilter(QObject* watched, QEvent* event) {
    const bool click = event->type() == QEvent::MouseButtonPress;
    const bool focusIn = event->type() == QEvent::FocusIn;
    if (watched == txtInterval && event->type() == QEvent::FocusOut) {
        // Leaving the box counts; the window losing the focus or a menu opening does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtInterval_LostFocus();
    } else if (watched == Label9 && click) {
        Label9_Click();
        return true;  // the picture behind the title would restart the clock
    } else if (watched == lstJob->viewport() && event->type() == QEvent::MouseButtonDblClick &&
               !lstJob->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        askToDeletePosting(QString());  // the empty part of the list names no posting
        return true;
    } else if (watched == Picture1) {
        const auto* key =
            event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        if (key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            Picture1->click();
            return true;
        }
    } else if (watched == Picture2 && click) {
        recoveryClick(false);
    } else if ((click && watched->isWidgetType() && !qobject_cast<QLineEdit*>(watched) &&
                watched != lstJob && watched != lstJob->viewport()) ||
               (focusIn && watched != txtInterval &&
                (qobject_cast<QLineEdit*>(watched) || watched == lstJob))) {
        recoveryClick();
    }
    return QMainWindow::eventFilter(watched, event);
}
