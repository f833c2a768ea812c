#include "archive/archive_windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <algorithm>
#include <optional>

#include "archive/archive_job.h"
#include "archive/archive_lists.h"
#include "archive/archive_tables.h"
#include "common/controls.h"
#include "common/database.h"
#include "common/end_request.h"
#include "common/job_status.h"
#include "common/message_box.h"
#include "common/office_art.h"
#include "common/program_state.h"
#include "common/station_control.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "common/window_parts.h"

using controls::twips;

namespace {

QString databaseFile() {
    return databaseFileIn(programState().DataPath);
}

void closeMenu() {
    if (auto* menu = ui::findWindow<ArchiveMenu>()) menu->close();
}

QLabel* picture(QWidget* parent, QRect geometry) {
    auto* image = controls::make<QLabel>(parent, QStringLiteral("Image1"), geometry);
    image->setPixmap(parent->style()
                         ->standardIcon(QStyle::SP_DriveHDIcon)
                         .pixmap(geometry.size().boundedTo(QSize(48, 48))));
    image->setAlignment(Qt::AlignCenter);
    return image;
}

// The station's job picker lists the open jobs: after jobs were closed, re-opened or archived it
// is filled again at once, so that it offers none that left.
void refreshStationJobs(QWidget* window) {
    station::windowAt(window, station::WindowMoment::JobsChanged);
}

QString jobCount(int jobs) {
    return jobs == 1 ? QStringLiteral("1 job") : QStringLiteral("%1 jobs").arg(jobs);
}

}  // namespace

QString archiveSupportText() {
    return QStringLiteral(
        "Please Call Quorvane Technical Support\r\nat (555) 310-0100 for "
        "further assistance.");
}

// ---- ArchiveMenu ----

ArchiveMenu::ArchiveMenu(QWidget* parent) : QWidget(parent) {
    parts::prepareWindow(this, "ArchiveMenu", "Archive Selections", Qt::Dialog);
    setFixedSize(parts::twipsSize(6015, 1755));
    Image1 = picture(this, twips(120, 120, 2700, 1335));
    Image1->setPixmap(officeart::archive(Image1->size()));
    ui::centreOnScreen(this);
    const char* captions[] = {"Temporary Archive", "Permanent Archive"};
    for (int i = 0; i < 2; ++i) {
        cmdAction[i] = controls::make<QPushButton>(this, QStringLiteral("cmdAction(%1)").arg(i),
                                                   twips(3000, 240 + i * 600, 2775, 495));
        cmdAction[i]->setText(QString::fromLatin1(captions[i]));
        connect(cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }
}

void ArchiveMenu::cmdAction_Click(int index) {
    if (index == 0) ui::showWindow<frmArchiveT>();
    if (index == 1) ui::showWindow<frmArchive>();
}

// ---- frmArchiveT ----

frmArchiveT::frmArchiveT(QWidget* parent) : QWidget(parent) {
    parts::prepareWindow(this, "frmArchiveT", "Temporary Archive of Jobs (Flagged)", Qt::Dialog);
    setFixedSize(parts::twipsSize(5385, 6060));
    Label4 = parts::label(this, "Label4", "Temporary Archive of Jobs", twips(1260, 240, 3420, 375));
    Label4->setFont(QFont(QStringLiteral("Liberation Mono"), 11, QFont::Bold));
    cmdHal = parts::button(this, "cmdHal", "", twips(120, 120, 1080, 735));
    cmdHal->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdHal->setIconSize(QSize(40, 40));
    cmdHal->setFocusPolicy(Qt::NoFocus);  // a picture: it does nothing
    cmdHal->setProperty("decoration", true);
    cmdHal->hide();
    Image1 = picture(this, twips(4680, 180, 600, 600));
    lblTitle = parts::label(this, "lblTitle",
                            "Check Boxes of Jobs You Wish To Archive or Search for a Job.",
                            twips(120, 960, 5100, 435));
    lblTitle->setWordWrap(true);
    Label1 = parts::label(this, "Label1", "Search Job: ", twips(120, 1515, 1080, 315));
    txtSearch = parts::box(this, "txtSearch", twips(1200, 1470, 2280, 345));
    Label1->setBuddy(txtSearch);
    Command1 = parts::button(this, "Command1", "Search", twips(3600, 1455, 1575, 375));
    optJob = parts::option(this, "optJob", "Show Job List", twips(120, 1950, 2400, 315));
    optJob->setChecked(true);
    optArc = parts::option(this, "optArc", "Show Archived List", twips(2640, 1950, 2500, 315));
    fraLocation = controls::make<QGroupBox>(this, QStringLiteral("fraLocation"),
                                            twips(120, 2340, 5100, 3480));
    fraLocation->setTitle(QStringLiteral("Jobs to Archive"));
    lstJobs = controls::make<CheckList>(fraLocation, QStringLiteral("lstJobs"),
                                        twips(120, 300, 4860, 2460));
    parts::nameAfter(lstJobs, QStringLiteral("Jobs"));
    Command3 = parts::button(fraLocation, "Command3", "Mark as Invoiced && Temporary  Archive",
                             twips(120, 2880, 4860, 450));
    connect(optJob, &QRadioButton::clicked, this, &frmArchiveT::JobLoad);
    connect(optArc, &QRadioButton::clicked, this, &frmArchiveT::optArc_Click);
    connect(Command1, &QPushButton::clicked, this, &frmArchiveT::Command1_Click);
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmArchiveT::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmArchiveT::Command3_Click);
    ui::centreOnScreen(this);
    JobLoad();
}

void frmArchiveT::JobLoad() {
    fraLocation->setTitle(QStringLiteral("Jobs to Archive"));
    Command3->setText(QStringLiteral("Mark as Invoiced && Temporary Archive"));
    lblTitle->setText(
        QStringLiteral("Check Boxes of Jobs You Wish To Archive Later or Search for a Job."));
    optJob->setChecked(true);
    cmdHal->move(twips(120, 120, 0, 0).topLeft());
    cmdHal->show();
    Command3->setFocus();
    fill(false);
}

void frmArchiveT::optArc_Click() {
    fraLocation->setTitle(QStringLiteral("Archived Jobs"));
    lblTitle->setText(QStringLiteral("Check Boxes of Jobs You Wish To Un-Archive"));
    Command3->setText(QStringLiteral("Un-Archive Selected Items"));
    fill(true);
}

void frmArchiveT::fill(bool closed) {
    lstJobs->entries()->setEntries(QStringList());
    Database db = openPlantDatabase();
    auto items = archive::temporaryListing(db, closed);
    if (!items) {
        warn(QStringLiteral("The jobs could not be read: ") + plainWords(db.error()));
        return;
    }
    // The list is sorted by its texts, as the job numbers compare (the rows come in nearly that
    // order already).
    std::stable_sort(items->begin(), items->end());
    lstJobs->entries()->setEntries(*items);
}

void frmArchiveT::Command1_Click() {
    const QString padded = archive::paddedJobNumber(txtSearch->text());
    const double wanted = text::numericValue(padded);
    if (!(wanted > 0)) {
        MessageBox::show(this, QStringLiteral("You Must Enter a Valid Job Number to Proceed."));
        return;
    }
    txtSearch->setText(padded);
    for (int i = 0; i < lstJobs->count(); ++i)
        if (text::numericValue(lstJobs->text(i)) == wanted) lstJobs->setChecked(i, true);
}

void frmArchiveT::Command3_Click() {
    QStringList jobs;
    for (const QString& item : lstJobs->checkedTexts())
        jobs << archive::jobOfItem(item, archive::kItemSeparator);
    // Refused (the database held): the ticks stay for the next try.
    if (!jobs.isEmpty() &&
        !writeStatus(jobs, optJob->isChecked() ? jobstatus::kClosed : jobstatus::kOpen))
        return;
    JobLoad();
}

bool frmArchiveT::writeStatus(const QStringList& jobs, int status) {
    Database db = openPlantDatabase();
    const archive::StatusChange change = archive::setStatus(db, jobs, status);
    if (change.error.isError()) {
        warn(QStringLiteral("The jobs could not be changed: ") + plainWords(change.error));
        return false;
    }
    if (!change.missing.isEmpty())
        warn(QStringLiteral("These jobs are no longer in the job list and were not changed: ") +
             change.missing.join(QStringLiteral(", ")));
    refreshStationJobs(this);
    return true;
}

void frmArchiveT::warn(const QString& text) {
    MessageBox::show(this, text, {}, QMessageBox::Warning);
}

void frmArchiveT::closeEvent(QCloseEvent* event) {
    event->accept();
    closeMenu();
}

// ---- frmArchive ----

frmArchive::frmArchive(QWidget* parent) : QWidget(parent) {
    parts::prepareWindow(this, "frmArchive", "Permanent Archive of Job", Qt::Dialog);
    setFixedSize(parts::twipsSize(6600, 3600));
    setProperty(ui::kKeepsEscape, true);  // Esc is its Deselect All
    Frame1 = controls::make<QGroupBox>(this, QStringLiteral("Frame1"), twips(120, 60, 6360, 735));
    Frame1->setTitle(QStringLiteral("Search for"));
    Label1 = parts::label(Frame1, "Label1", "Client:", twips(120, 300, 600, 315));
    cboClientID = parts::picker(Frame1, "cboClientID", twips(780, 270, 2400, 315),
                                parts::ChoiceEnds::ListPickEnterOrLeaving);
    Label2 = parts::label(Frame1, "Label2", "Job:", twips(3360, 300, 600, 315));
    cboJobNo = parts::picker(Frame1, "cboJobNo", twips(3960, 270, 2280, 315),
                             parts::ChoiceEnds::ListPickEnterOrLeaving);
    // Every job of the plant may be listed: each entry is asked for when it is needed.
    cboJobNo->setModel(jobNumbers_ = new TextListModel(cboJobNo));
    for (QLabel* label : {Label1, Label2}) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setBuddy(cboClientID);
    Label2->setBuddy(cboJobNo);
    lstJob = controls::make<CheckList>(this, QStringLiteral("lstJob"), twips(120, 900, 6360, 1980));
    parts::nameAfter(lstJob, QStringLiteral("Jobs"));
    const struct {
        const char* caption;
        QRect geometry;
    } buttons[] = {{"&Archive", twips(3960, 3000, 1200, 375)},
                   {"&Close", twips(5280, 3000, 1200, 375)},
                   {"&Select All", twips(120, 3000, 1320, 375)},
                   {"&Deselect All", twips(1560, 3000, 1320, 375)}};
    for (int i = 0; i < 4; ++i) {
        btnAction[i] = parts::button(this, qPrintable(QStringLiteral("btnAction(%1)").arg(i)),
                                     buttons[i].caption, buttons[i].geometry);
        btnAction[i]->setAutoDefault(false);
        connect(btnAction[i], &QPushButton::clicked, this, [this, i] { btnAction_Click(i); });
    }
    connect(cboClientID, &QComboBox::editTextChanged, this, [this] {
        if (!filling_) LoadJobList();
    });
    connect(cboClientID, &QComboBox::activated, this, [this] {
        if (!filling_) LoadJobList();
    });
    connect(cboJobNo, &QComboBox::activated, this, [this] {
        if (!filling_) typeAhead(cboJobNo, false);
    });
    prgArchive = controls::make<QProgressBar>(this, QStringLiteral("prgArchive"),
                                              twips(120, 3000, 2760, 375));
    prgArchive->setFormat(QStringLiteral("%v of %m jobs"));
    prgArchive->hide();
    // Enter reaches the box that has the focus, the combo box itself; a typed account number or
    // job number is searched as typed, never completed to another one.
    for (QComboBox* box : {cboClientID, cboJobNo}) {
        box->setCompleter(nullptr);
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }
    parts::onFocusOut(cboJobNo, [this] { typeAhead(cboJobNo, true); });
    ui::centreOnScreen(this);
}

void frmArchive::LoadClientList(const QStringList& moved) {
    filling_ = true;
    cboClientID->clear();
    cboClientID->addItem(QString::fromLatin1(archive::kAllClients));
    Database db = Database::open(databaseFile());
    const auto ids = archive::clientIds(db);
    if (ids) cboClientID->addItems(*ids);
    const bool select = ids && !ids->isEmpty();
    cboClientID->setCurrentIndex(select ? 0 : -1);
    if (!select) cboClientID->setEditText(QString());
    filling_ = false;
    if (!ids)
        showMessage(QStringLiteral("The clients could not be read: ") + plainWords(db.error()));
    if (select) LoadJobList(moved);
}

void frmArchive::LoadJobList(const QStringList& moved) {
    filling_ = true;
    Database db = Database::open(databaseFile());
    auto listing = archive::ArchiveListing::read(db, cboClientID->currentText());
    if (listing)
        listing_ = std::make_shared<archive::ArchiveListing>(std::move(*listing));
    else if (listing_ && !moved.isEmpty())
        // Every job the list showed is still there but those the run moved.
        listing_ = std::make_shared<archive::ArchiveListing>(listing_->without(moved));
    else
        listing_ = nullptr;
    const int count = listing_ ? listing_->size() : 0;
    jobNumbers_->setTexts(
        count, [shown = listing_](int row) { return shown->job(row).trimmed().toString(); });
    std::vector<bool> closed(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row) closed[size_t(row)] = listing_->isClosed(row);
    lstJob->entries()->setEntries(
        count, [shown = listing_](int row) { return shown->entry(row); }, closed);
    cboJobNo->setCurrentIndex(cboJobNo->count() > 0 ? 0 : -1);
    lstJob->scrollToTop();
    filling_ = false;
    if (!listing)
        showMessage(QStringLiteral("The jobs could not be read: ") + plainWords(db.error()));
}

// Esc anywhere in the window is the cancel button: Deselect All.
void frmArchive::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        btnAction[3]->click();
    else
        QWidget::keyPressEvent(event);
}

bool frmArchive::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const bool jobBox = watched == cboJobNo || watched == cboJobNo->lineEdit();
            typeAhead(jobBox ? cboJobNo : cboClientID, true);
            return true;  // Enter is swallowed
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Finds the first entry beginning with the box's text (without regard to case) and selects it.
bool frmArchive::typeAhead(QComboBox* box, bool beepWhenMissing) {
    QString wanted = box->currentText();
    if (wanted.trimmed().isEmpty()) return false;
    bool numeric = false;
    const qlonglong number = wanted.trimmed().toLongLong(&numeric);
    if (box == cboJobNo && numeric) wanted = QStringLiteral("%1").arg(number, 8, 10, QChar(u'0'));
    const int found = box->findText(wanted, Qt::MatchStartsWith);
    if (found < 0) {
        if (!beepWhenMissing) return false;
        ui::beep();
        box->setEditText(QString());
        box->lineEdit()->setCursorPosition(0);
        return false;
    }
    box->setCurrentIndex(found);
    if (box == cboClientID) LoadJobList();
    box->lineEdit()->selectAll();
    if (box == cboJobNo) lstJob->setCurrentRow(found);
    return true;
}

void frmArchive::btnAction_Click(int index) {
    switch (index) {
        case 0:
            archiveRun();
            break;
        case 1:
            close();
            break;
        case 2:
            checkAll(true);
            break;
        case 3:
            checkAll(false);
            break;
        default:
            break;
    }
}

// Every mark changed at once, announced once: the list is drawn once and keeps its current entry.
void frmArchive::checkAll(bool checked) {
    lstJob->entries()->setAllChecked(checked);
}

void frmArchive::archiveRun() {
    if (lstJob->count() == 0 || work_) return;
    const QStringList jobs = checkedJobs();
    QPointer<frmArchive> self(this);
    if (!jobs.isEmpty() && !confirmRun(jobs.size())) return;
    if (!self) return;  // closed while the question was open
    {
        Database db = Database::open(databaseFile());
        if (!db.isOpen()) {
            showMessage(plainWords(db.error()));
            return;
        }
        const bool archiveTable = archive::CreateJobArchive(db);
        if (!(archiveTable && archive::CreateJobDetailArchive(db))) {
            showMessage(QStringLiteral("Could not create archive structures."));
            return;
        }
        archive::addLaterColumns(db);
    }
    closing_ = false;
    if (jobs.isEmpty()) {  // nothing to move: the lists are read again all the same
        readListsAgain({}, false);
        return;
    }
    work_ = std::make_unique<archive::ArchiveWorker>(
        this, QStringLiteral("tmrArchive"), databaseFile(), jobs,
        archive::ArchiveWorker::Settings{batchMs, archive::ArchiveRun::kPauseMs},
        [this] { prgArchive->setValue(work_->done()); }, [this] { runEnded(false); });
    showRunning(true, jobs.size());
    work_->start();
}

void frmArchive::tmrArchive_Timer() {
    if (work_) work_->nextBatch();
}

// `stopped`: the user stopped the run; a run that had moved every job by then ended all the same.
void frmArchive::runEnded(bool stopped) {
    QStringList moved;
    QString failure;
    int total = 0;
    {
        const std::unique_ptr<archive::ArchiveWorker> work = std::move(work_);
        moved = work->moved();
        failure = work->failure();
        total = work->total();
        stopped = stopped && !work->finished();
    }  // its thread and its connection end here, before any message waits for the user
    if (!moved.isEmpty()) refreshStationJobs(this);
    showRunning(false);
    if (!closing_) MessageBox::withdraw(this);  // "Stop it?" has nothing left to stop
    // The reason the run ended comes first; then the lists show what is left, whether the run
    // ended or stopped: a job moved earlier in a stopped run is never offered again. A window
    // about to close (or closed while the message showed) needs no lists.
    reportRun(failure, int(moved.size()), total, stopped);
    if (closing_ || !isVisible()) return;
    readListsAgain(moved, !failure.isEmpty());
}

// After a run the client list starts again from "<All>"; after a failure, or without clients,
// the job list is read again as it was chosen.
void frmArchive::readListsAgain(const QStringList& moved, bool failed) {
    if (!failed && cboClientID->count() > 1)
        LoadClientList(moved);
    else
        LoadJobList(moved);
}

QStringList frmArchive::checkedJobs() const {
    QStringList jobs;
    for (int row = 0; row < lstJob->count(); ++row)
        if (lstJob->isChecked(row)) jobs << listing_->job(row).toString();
    return jobs;
}

// A run stopped because the program was asked to end is said so by the run's own message, which
// is logged as nobody reads it.
bool frmArchive::askToStop() {
    if (endrequest::requested()) return true;
    return MessageBox::show(this,
                            QStringLiteral("The archive run is still moving jobs. Stop it and "
                                           "close the window? The jobs moved so far stay "
                                           "archived."),
                            QString::fromLatin1(kArchiveMessageTitle), QMessageBox::Question,
                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool frmArchive::confirmRun(int jobs) {
    return MessageBox::show(this,
                            QStringLiteral("Move %1 to the archive for good?\r\n\r\nArchived "
                                           "jobs leave the job list, and no station can post "
                                           "to them any more.")
                                .arg(jobCount(jobs)),
                            QString::fromLatin1(kArchiveMessageTitle), QMessageBox::Question,
                            QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No) == QMessageBox::Yes;
}

// While a run works, the progress bar takes the place of the selection buttons, and only Close
// (which asks to stop the run) is offered.
void frmArchive::showRunning(bool running, int jobs) {
    prgArchive->setRange(0, jobs);
    prgArchive->setValue(0);
    prgArchive->setVisible(running);
    btnAction[2]->setVisible(!running);
    btnAction[3]->setVisible(!running);
    for (QWidget* control : std::initializer_list<QWidget*>{Frame1, lstJob, btnAction[0]})
        control->setEnabled(!running);
    if (!running && isActiveWindow()) btnAction[0]->setFocus();
}

void frmArchive::reportRun(const QString& failure, int archived, int jobs, bool stopped) {
    const QString done = QStringLiteral("%1 of %2 were archived").arg(archived).arg(jobCount(jobs));
    if (!failure.isEmpty())
        showMessage(failure + QStringLiteral("\r\n\r\n") + done +
                    QStringLiteral(" before it; the others were not tried."));
    else if (stopped)
        showInformation(QStringLiteral("The archive run was stopped: ") + done +
                        QStringLiteral("; the others are still in the job list."));
    else if (jobs > 0)
        showInformation(jobCount(archived) + (archived == 1 ? QStringLiteral(" was archived.")
                                                            : QStringLiteral(" were archived.")));
}

void frmArchive::showMessage(const QString& first) {
    MessageBox::show(this, first + QStringLiteral("\r\n\r\n") + archiveSupportText(),
                     QString::fromLatin1(kArchiveMessageTitle), QMessageBox::Warning);
}

void frmArchive::showInformation(const QString& text) {
    MessageBox::show(this, text, QString::fromLatin1(kArchiveMessageTitle),
                     QMessageBox::Information);
}

void frmArchive::closeEvent(QCloseEvent* event) {
    if (work_) {
        // A run never goes on without its window: the batch in hand stops after the job it is
        // moving and commits the jobs it moved, and the window closes.
        if (!askToStop()) {
            event->ignore();
            return;
        }
        closing_ = true;
        if (work_) {  // none, when the run ended while the question was open
            work_->stop();
            runEnded(true);
        }
    }
    event->accept();
    closeMenu();
}
