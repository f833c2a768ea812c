/*
 * Runs the QuickBooks customer import one step at a time. The version option chosen is stored in
 * the version file and picks the column layout. Command1 picks an IIF export, START copies its
 * customer rows into the work file and lists them, and STRIP merges them through CustomerImport in
 * timed batches. copiedRows_ links START to STRIP and is cleared when another file is chosen or a
 * step fails; import_ lives only while STRIP runs. The window grows at each step to reveal the
 * controls below.
 */
#include "import/frm_qb_cust_import.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSignalBlocker>

#include "common/controls.h"
#include "common/database.h"
#include "common/file_dialog.h"
#include "common/file_names.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "common/window_fonts.h"
#include "common/window_parts.h"
#include "import/customer_merge.h"
#include "import/frm_path_qb.h"
#include "import/help_windows.h"
#include "import/import_files.h"

using namespace qbimport;
using parts::make;
using parts::twips;

namespace {

// The window's width in twips. Controls placed right of it, such as the parsed-row boxes, lie
// outside the window and are left out of setHeight.
constexpr int kWidth = 7830;
// The customers imported without their credit limits that the summary's own text names.
constexpr qsizetype kLimitsNamedInText = 10;

const char* const kInstruction =
    "If you have not yet exported your customers from Quick Books, you must do that before you "
    "may continue. To convert your Quick Books customers, simply identify which file you wish to "
    "create and then click on the Command \"Click to Select Name of Customer File to Open.\"  Once "
    "you have selected the name of the customer file to open, it will show in the window below "
    "and the word START will appear for you to begin conversion. Customers will then populate "
    "the selected Database or Dos text file.";

const char* const kNote =
    "Note: Because of limitations currently used regarding the length of Phone Number, State and "
    "other fields, please check the import to Halvenor for accuracy. In some cases, the phone "
    "number or the City, State or Zip may have been omitted or truncated due to incorrect logic "
    "regarding the original syntax. For example: Fairbanks, Alaska will be truncated to the State "
    "of Al (Alabama) rather than the expected AK.";

// A file of the given name in the import's work folder, as workFolder() finds it at the time of
// the call.
QString fileIn(const char* name) {
    return files::inFolder(frmQBCustImport::workFolder(), QString::fromLatin1(name));
}

// A row of the export as a screen reader says it: its fields one after another, the tabs
// between them and the empty ones left out.
void listRows(QListWidget* list, const QStringList& rows) {
    for (const QString& row : rows) {
        auto* item = new QListWidgetItem(row, list);
        QStringList fields;  // a quoted field read as the import reads it, without its quotes
        for (const QStringView field : qbimport::iifFieldViews(row))
            if (!field.trimmed().isEmpty()) fields << field.trimmed().toString();
        // For example, the fields CUST, Smith, an empty one and 555 are read out as "CUST, Smith,
        // 555".
        item->setData(Qt::AccessibleTextRole, fields.join(QStringLiteral(", ")));
    }
}

void twoBeeps() {
    ui::beep();
    ui::beep();
}

}  // namespace

QString frmQBCustImport::workFolder() {
    const ProgramState& s = programState();
    // With no DataPath set, the program's default folder is passed in its place.
    return qbimport::workFolder(s.QBPath, s.DataPath.isEmpty() ? s.defaultFolder() : s.DataPath);
}

// The STRIP run calls stripBatch at each step, with kPauseMs between steps. Its ending hands
// finishStrip the stop reason and empties it at the same moment, so the next run starts without an
// old reason.
frmQBCustImport::frmQBCustImport(QWidget* parent)
    : QWidget(parent),
      strip_(
          this, QStringLiteral("tmrBatch"), CustomerImport::kPauseMs,
          [this] { return stripBatch(); },
          [this](SteppedRun::Ending) { finishStrip(std::exchange(stopReason_, {})); }) {
    parts::prepareWindow(this, "frmQBCustImport", "QuickBooks/Halvenor Customer Import",
                         Qt::Dialog);
    setFont(msSansSerif(8.25));
    // Form_Load needs the option buttons and txtFile, so the controls are made before it.
    buildControls();
    buildMenus();
    Form_Load();
}

void frmQBCustImport::buildControls() {
    Label1_0 =
        parts::label(this, "Label1(0)", "Halvenor Quick Books Import", twips(0, 360, kWidth, 600));
    QFont banner(QStringLiteral("Arial"), 24, QFont::Bold);
    banner.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    Label1_0->setFont(banner);
    Label1_0->setAlignment(Qt::AlignCenter);
    Frame1 = make<QGroupBox>(this, QStringLiteral("Frame1"), twips(240, 1020, 7335, 660));
    Frame1->setTitle(QStringLiteral("Identify Current Version of QuickBooks"));
    // Each option lists the member it fills, its object name, its caption and the version code
    // written to the version file when it is chosen.
    const std::pair<QRadioButton**, std::array<const char*, 3>> options[] = {
        {&opt2000, {"opt2000", "V5.0-V2000", "0"}},
        {&opt2002, {"opt2002", "V2001-V2003", "1"}},
        {&opt2004, {"opt2004", "V2004-V2010", "2"}},
        {&opt2012, {"opt2012", "V2011-2018", "3"}},
    };
    int left = 240;
    for (const auto& [member, texts] : options) {
        QRadioButton* option =
            parts::option(Frame1, QString::fromLatin1(texts[0]), QString::fromLatin1(texts[1]),
                          twips(left, 300, 1700, 285));
        const QString code = QString::fromLatin1(texts[2]);
        // Chosen by mouse, keyboard or assistive technology alike.
        connect(option, &QRadioButton::toggled, this, [this, code](bool on) {
            if (on) optionClicked(code);
        });
        *member = option;
        // Options stand 1800 twips apart from 240, so the fourth starts at 5640.
        left += 1800;
    }
    lblInstruct = parts::label(this, "lblInstruct", kInstruction, twips(240, 1740, 7335, 1185));
    lblInstruct->setWordWrap(true);
    Label4 = parts::label(this, "Label4", "Export To:", twips(240, 2940, 1080, 285));
    txtFile = parts::box(this, "txtFile", twips(1440, 2940, 6135, 285));
    txtFile->setReadOnly(true);
    Label4->setBuddy(txtFile);
    Command1 = parts::button(this, "Command1", "Click to Select Name of Customer File to Open",
                             twips(240, 3300, 7335, 375));
    Label5 = parts::label(this, "Label5", "Import From:", twips(240, 3780, 1080, 285));
    txtCustIIF = parts::box(this, "txtCustIIF", twips(1440, 3780, 6135, 285));
    Label5->setBuddy(txtCustIIF);
    cmdStart = parts::button(this, "cmdStart", "START", twips(240, 4200, 1215, 375));
    Label2 = parts::label(this, "Label2", "Conversion of Customers from Quick Books to Halvenor...",
                          twips(1560, 4200, 6015, 375));
    pb1 = make<QProgressBar>(this, QStringLiteral("pb1"), twips(240, 4620, 7335, 255));
    lstCust = make<QListWidget>(this, QStringLiteral("lstCust"), twips(240, 4920, 7335, 780));
    parts::nameAfter(lstCust, QStringLiteral("Customers read"));
    cmdStrip = parts::button(this, "cmdStrip", "STRIP", twips(3360, 5760, 1215, 375));
    cmdExit = parts::button(this, "cmdExit", "EXIT", twips(3360, 5760, 1215, 375));
    Label3 = parts::label(this, "Label3", kNote, twips(240, 6180, 7335, 900));
    Label3->setWordWrap(true);
    // The substitute font wraps the note onto more lines than the layout was drawn for.
    Label3->resize(Label3->width(),
                   std::max(Label3->height(), Label3->heightForWidth(Label3->width())));
    lblEncoding = parts::label(this, "lblEncoding", "", twips(240, 5760, 3000, 375));
    cmdCancel = parts::button(this, "cmdCancel", "Cancel", twips(3360, 5760, 1215, 375));
    // Two lines when the count runs longer than its place, never cut.
    lblCount = parts::label(this, "lblCount", "", twips(4680, 5760, 2895, 420));
    lblCount->setWordWrap(true);
    lblFailed = parts::label(this, "lblFailed", "Not imported:", twips(240, 7140, 7335, 285));
    lstFailed = make<QListWidget>(this, QStringLiteral("lstFailed"), twips(240, 7440, 7335, 780));
    lblFailed->setBuddy(lstFailed);
    // Everything past the choice of file stays hidden until its step shows it, and setHeight
    // leaves hidden controls out.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdStart, cmdStrip, lstCust, Label2, pb1, Label3, cmdExit,
                                         lblEncoding, cmdCancel, lblCount, lblFailed, lstFailed})
        w->hide();
    for (int i = 0; i < ParsedCustomerRow::SlotCount; ++i) {
        // Beyond the window's right edge: the parsed row is kept, never seen.
        Text1[i] = parts::box(this, qPrintable(QStringLiteral("Text1(%1)").arg(i)),
                              twips(kWidth + 1500, 300 * i, 1500, 285));
        Text1[i]->setFocusPolicy(Qt::NoFocus);  // nor reached by Tab
        auto* l = parts::label(this, qPrintable(QStringLiteral("Label1(%1)").arg(i + 1)),
                               kSlotCaptions[i], twips(kWidth + 200, 300 * i, 1200, 285));
        l->setBuddy(Text1[i]);
    }
    connect(Command1, &QPushButton::clicked, this, &frmQBCustImport::Command1_Click);
    connect(cmdStart, &QPushButton::clicked, this, &frmQBCustImport::cmdStart_Click);
    connect(cmdStrip, &QPushButton::clicked, this, &frmQBCustImport::cmdStrip_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmQBCustImport::cmdExit_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmQBCustImport::cmdCancel_Click);
}

void frmQBCustImport::buildMenus() {
    menuBar = make<QMenuBar>(this, QStringLiteral("menuBar"), twips(0, 0, kWidth, 300));
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuPathNames = file->addAction(QStringLiteral("&Import/Export Path"));
    file->addSeparator();
    mnuExit = file->addAction(QStringLiteral("E&xit"));
    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    mnuAbout = help->addAction(QStringLiteral("&About"));
    help->addSeparator();
    mnuExport = help->addAction(QStringLiteral("&Export Details"));
    mnuPathNames->setObjectName(QStringLiteral("mnuPathNames"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    mnuExport->setObjectName(QStringLiteral("mnuExport"));
    connect(mnuPathNames, &QAction::triggered, this, [] { ui::showWindow<frmPathQB>(); });
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);
    connect(mnuAbout, &QAction::triggered, this, [] { ui::showWindow<frmAboutImport>(); });
    connect(mnuExport, &QAction::triggered, this, [] { ui::showWindow<frmExport>(); });
}

// The height hides the controls below it until their step comes; a control the bottom edge would
// cut in two makes the window grow to hold it whole.
void frmQBCustImport::setHeight(int twipsHeight) {
    const int width = text::twipsToPixels(kWidth);
    const int height = text::twipsToPixels(twipsHeight);
    int needed = height;
    // Repeats until a pass adds nothing. Each visible control whose top lies above the height so
    // far stretches that height to the control's bottom plus a 120-twip margin. The taller height
    // may then take in the top of a control further down, which the next pass also counts.
    for (int shown = -1; shown != needed;) {  // a grown window may cut the control below
        shown = needed;
        for (QWidget* w :
             parts::controlsHolder(this)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden() && w->x() < width && w->y() < shown)  // the parsed row lies beyond
                needed = std::max(needed, w->geometry().bottom() + 1 + text::twipsToPixels(120));
    }
    parts::fitOnScreen(this, QSize(width, needed));
    // Grown, it is moved up as far as its bottom needs, never above the screen's top.
    if (isVisible() && screen()) {
        // The frame is given the new client height, so the moved window's whole border fits within
        // the screen's free area.
        QRect frame = frameGeometry();
        frame.setHeight(frame.height() - geometry().height() + size().height());
        move(ui::keptOnScreen(frame, screen()->availableGeometry()));
    }
}

void frmQBCustImport::Form_Load() {
    // At 4350 twips the window reaches just past the Import From box.
    setHeight(4350);
    // Opening this window puts QBPath back to LocalDataPath, which workFolder() then uses.
    programState().QBPath = programState().LocalDataPath;
    txtFile->setText(programState().DataPath);
    const QString stored = storedVersion(workFolder());
    QString code = stored;
    // A stored code other than the four known ones is reported and replaced by "3", V2011-2018.
    if (!isKnownVersion(stored)) {
        MessageBox::show(this, QStringLiteral("The stored QuickBooks version \"%1\" is not one "
                                              "of the four offered; V2011-2018 is used.")
                                   .arg(stored));
        code = QStringLiteral("3");
    }
    // Any code other than 0, 1 or 2 maps to the V2011-2018 option.
    QRadioButton* chosen = code == u"0"   ? opt2000
                           : code == u"1" ? opt2002
                           : code == u"2" ? opt2004
                                          : opt2012;
    {
        const QSignalBlocker quiet(chosen);  // the stored code is written again only when replaced
        chosen->setChecked(true);
    }
    // Only a replaced code is written back, through optionClicked, so the version file then holds
    // "3".
    if (code != stored) optionClicked(code);
    // gOpt is set here for a stored code that optionClicked was not called for.
    gOpt = code;
}

void frmQBCustImport::optionClicked(const QString& code) {
    // A failed write is reported, yet gOpt still takes the code, so this session imports with the
    // chosen layout.
    if (!writeValues(fileIn(kVersionFile), {code}))
        MessageBox::show(
            this,
            QStringLiteral("The version could not be stored in %1.").arg(fileIn(kVersionFile)));
    gOpt = code;
}

void frmQBCustImport::rememberChoice(const QString& text) {
    // Whether the write succeeds is not checked: the remembered text only decides where the next
    // file dialog opens.
    writeValues(fileIn(kChoiceFile), {text});
}

void frmQBCustImport::Command1_Click() {
    // The remembered text is either a file that Command1 chose or a folder with a trailing slash
    // that START stored. A file gives way to its folder, and an empty or vanished one gives way to
    // the work folder.
    const QString remembered = readValue(fileIn(kChoiceFile));
    QString folder = remembered;
    if (!QFileInfo(folder).isDir()) folder = QFileInfo(remembered).absolutePath();
    if (remembered.isEmpty() || !QFileInfo(folder).isDir()) folder = workFolder();
    const auto chosen =
        OpenFileDialog::choose(this, QStringLiteral("Open QB Customer File"), folder,
                               QStringLiteral("IIF files (*.iif *.IIF);;All files (*)"));
    if (!chosen) return;  // cancelled: nothing was chosen
    // Rows START read from the earlier file are dropped before the new name shows, so STRIP cannot
    // merge them under it.
    forgetCopiedRows();
    txtCustIIF->setText(*chosen);
    if (choiceAccepted(*chosen)) {
        Command1->setText(QStringLiteral("Customer File to Import"));
        for (QWidget* w : std::initializer_list<QWidget*>{cmdStart, lstCust, pb1, Label2})
            w->show();
        setHeight(4365);
        cmdStart->setFocus();
    } else {
        showRefusedLayout();
    }
    // The name is remembered even when it is refused, so the next dialog opens where the user last
    // looked.
    rememberChoice(txtCustIIF->text());
}

// STRIP merges only rows this window's START read whole from the file in the box: never a work
// file an earlier run left, nor the rows of a file chosen before the one shown.
void frmQBCustImport::forgetCopiedRows() {
    copiedRows_.reset();
    cmdStrip->hide();
}

void frmQBCustImport::showFailureLayout() {
    forgetCopiedRows();
    // START goes too: the file in the box has just failed, so another file must be chosen first.
    cmdStart->hide();
    showRefusedLayout();
}

// A file refused: the instruction shows again, every control still shown stays whole, and the
// focus waits on the button that chooses another file.
void frmQBCustImport::showRefusedLayout() {
    lblInstruct->show();
    setHeight(4365);
    Command1->setFocus();
}

void frmQBCustImport::cmdStart_Click() {
    forgetCopiedRows();
    const QString name = txtCustIIF->text();
    // A refusal leaves the window as it was, START included, after a message and two beeps.
    if (const QString refusal = startRefusal(name); !refusal.isEmpty()) {
        MessageBox::show(this, refusal);
        twoBeeps();
        return;
    }
    if (!QDir::isAbsolutePath(name)) {
        MessageBox::show(this, QStringLiteral("The file %1 cannot be read.").arg(name));
        showFailureLayout();
        return;
    }
    // The file's folder is remembered with a trailing slash, so the next Open dialog starts in it.
    rememberChoice(QFileInfo(name).absolutePath() + u'/');
    const CopyResult copy = copyCustomerRows(name, fileIn(kWorkFile));
    if (!copy.ok) {
        // A failed copy shows its message and takes away START and any rows already read.
        MessageBox::show(this, copy.message);
        showFailureLayout();
        return;
    }
    listRows(lstCust, copy.rows);
    copiedRows_ = copy.rows;
    // The rows' line numbers in the file, passed to CustomerImport alongside the rows.
    copiedLines_ = copy.rowLines;
    lblEncoding->setText(QStringLiteral("Read as %1 text.").arg(encodingName(copy.encoding)));
    lblEncoding->show();
    // The lists of an earlier run are cleared only once the new file has been read.
    lstFailed->clear();
    failedLines_.clear();
    limitsLeft_.clear();
    // Each short row is listed as not imported, for example "the row has 5 of the 8 columns of the
    // file's !CUST header; left out whole".
    for (const ShortRow& r : copy.shortRows)
        listFailed(r.line, r.name,
                   QStringLiteral("the row has %1 of the %2 columns of the file's !CUST "
                                  "header; left out whole")
                       .arg(r.columns)
                       .arg(r.expected));
    if (!copy.shortRows.isEmpty())
        MessageBox::show(this, QStringLiteral("Customer rows shorter than the !CUST header of "
                                              "%1 were left out whole: %2 (%3). They are listed "
                                              "under \"Not imported\".")
                                   .arg(name)
                                   .arg(copy.shortRows.size())
                                   .arg(linesText(failedLines_)));
    cmdStrip->show();
    cmdStrip->setFocus();  // the next step; START, which held it, goes
    cmdStart->hide();
    // 7400 twips reveals the row list, STRIP and the encoding line.
    setHeight(7400);
    twoBeeps();
}

void frmQBCustImport::showRow(const ParsedCustomerRow& row) {
    // The slot boxes lie outside the window; filling them keeps the last row in the form the merge
    // stored.
    for (int i = 0; i < ParsedCustomerRow::SlotCount; ++i) Text1[i]->setText(row.slot[i]);
}

void frmQBCustImport::listFailed(int line, const QString& name, const QString& reason) {
    lstFailed->addItem(rowLabel(line, name) + QStringLiteral(": ") + reason);
    // failedLines_ supplies the line list in both summaries.
    failedLines_.append(line);
    // The first failure reveals the list and grows the window to 8400 twips to hold it.
    if (lstFailed->isHidden()) {
        lblFailed->show();
        lstFailed->show();
        setHeight(8400);
    }
}

void frmQBCustImport::showCount() {
    // The bar's maximum comes from the import's total and is set when STRIP starts.
    pb1->setValue(import_->done());
    lblCount->setText(QStringLiteral("%1 of %2 rows read; %3 added, %4 updated")
                          .arg(import_->done())
                          .arg(import_->total())
                          .arg(import_->added())
                          .arg(import_->updated()));
}

void frmQBCustImport::cmdStrip_Click() {
    // Nothing happens without rows just read by START, or while an import runs.
    if (!copiedRows_ || import_) return;
    // The rows are taken out of copiedRows_, so a second STRIP finds none and cannot merge them
    // twice.
    const QStringList rows = *std::exchange(copiedRows_, std::nullopt);
    cmdStrip->hide();
    lstCust->clear();
    import_ = std::make_unique<CustomerImport>(programState().DatabasePath, rows, layoutFor(gOpt),
                                               copiedLines_);
    refusedBatches_ = 0;
    // At least 1, because a bar whose minimum and maximum are both 0 shows as busy rather than
    // empty.
    pb1->setMaximum(std::max(1, import_->total()));
    pb1->setValue(0);
    for (QWidget* w : std::initializer_list<QWidget*>{pb1, Label2, Label3, lblCount, cmdCancel})
        w->show();
    showCount();
    cmdCancel->setFocus();  // STRIP, which held it, is gone
    // closing_ is cleared for this run, so its ending is reported rather than dropped.
    closing_ = false;
    strip_.start();  // a small file is done at once
}

void frmQBCustImport::tmrBatch_Timer() {
    strip_.tick();
}

bool frmQBCustImport::stripBatch() {
    const BatchResult batch = import_->runBatch(batchMs);
    if (!batch.written) {
        // A station that held the database through a whole busy timeout is given two more.
        if (databaseBusy(batch.error) && ++refusedBatches_ < 3) return true;
        // This is reached on the third busy refusal in a row or on any other refusal. The count
        // reaches 1 and 2 with a retry each and stops at 3; returning false ends the run.
        stopReason_ = QStringLiteral("The import stopped: %1.").arg(failureReason(batch.error));
        return false;
    }
    // A written batch resets the count, so only refusals in a row add up.
    refusedBatches_ = 0;
    lstCust->addItems(batch.imported);
    for (const FailedCustomer& f : batch.failed) listFailed(f.line, f.name, f.reason);
    // Credit limits the file gave but that were not stored are kept for the final summary, since
    // those customers did go in.
    for (const FailedCustomer& f : batch.limitsLeft)
        limitsLeft_ << rowLabel(f.line, f.name) + QStringLiteral(": ") + f.reason;
    if (batch.lastRow) showRow(*batch.lastRow);
    showCount();
    // Shown once the batch is written and its step has returned: a message never keeps the
    // database from the stations, and the next batch waits for it.
    for (const QString& note : batch.notes)
        strip_.afterStep([this, note] { MessageBox::show(this, note); });
    // Steps continue until the import reports every row read.
    return !import_->finished();
}

void frmQBCustImport::cmdCancel_Click() {
    if (!strip_.running()) return;
    // The reason is set before cancel(), so the ending that takes stopReason_ finds it.
    stopReason_ = QStringLiteral("The import was cancelled.");
    strip_.cancel();
}

void frmQBCustImport::finishStrip(const QString& why) {
    if (closing_) {  // closing stops a running STRIP between batches: what was written stays
        import_.reset();
        return;
    }
    // The counts are read before import_ is released.
    const int done = import_->done(), total = import_->total();
    const int added = import_->added(), updated = import_->updated();
    import_.reset();
    cmdCancel->hide();
    cmdStrip->hide();
    cmdStart->hide();
    // START, STRIP and Cancel all go and EXIT comes. A new run starts by choosing a file again
    // with Command1.
    cmdExit->show();
    // An empty file, with a total of 0 against a maximum of 1, still ends with a full bar.
    if (done == total) pb1->setValue(pb1->maximum());
    // The focus waits on EXIT, which tells a screen reader's user the count as it is reached.
    cmdExit->setAccessibleDescription(lblCount->text());
    cmdExit->setFocus();
    QString text = why;
    // A run stopped early names the rows not read: with 40 of 100 done, the text says "the last 60
    // of the 100 rows".
    if (done < total)
        text += QStringLiteral(
                    " %1 customers were added and %2 updated, and stay; the last %3 of the "
                    "%4 rows were not read. Import the file again to add them: customers "
                    "already in are matched by name, not added twice.")
                    .arg(added)
                    .arg(updated)
                    .arg(total - done)
                    .arg(total);
    if (!failedLines_.isEmpty())
        text += QStringLiteral(
                    " %1 customers were not imported (%2 of the file); they are listed under "
                    "\"Not imported\" with the reason.")
                    .arg(failedLines_.size())
                    .arg(linesText(failedLines_));
    if (!limitsLeft_.isEmpty()) text += limitsLeftText();
    // A complete run with no stop reason, no failures and no limits left ends with no message.
    if (text.isEmpty()) return;
    // Each is named: the customer went in, so no list of the window holds it. Beyond the first
    // few, the box's scrolling details hold them all: thousands would make it taller than the
    // screen.
    if (limitsLeft_.size() > kLimitsNamedInText)
        MessageBox::showWithDetails(this, text.trimmed(), limitsLeft_.join(u'\n'));
    else
        MessageBox::show(this, text.trimmed());
}

// With 12 customers, the first 10 are named one to a line, then "… and 2 more" points to the
// details.
QString frmQBCustImport::limitsLeftText() const {
    const qsizetype count = limitsLeft_.size();
    const QString who = count == 1 ? QStringLiteral("1 customer was")
                                   : QStringLiteral("%1 customers were").arg(count);
    QString named = limitsLeft_.mid(0, kLimitsNamedInText).join(QStringLiteral("\r\n"));
    if (count > kLimitsNamedInText)
        named += QStringLiteral("\r\n%1 and %2 more, each named under Show Details.")
                     .arg(QChar(0x2026))
                     .arg(count - kLimitsNamedInText);
    return QStringLiteral(
               " %1 imported without the credit limit the file gave (a new customer has 0, a "
               "customer on file keeps its own):\r\n%2")
        .arg(who, named);
}

void frmQBCustImport::cmdExit_Click() {
    MessageBox::show(this, QStringLiteral("Be sure to Refresh Customers in Job Tracking"));
    close();
}

void frmQBCustImport::closeEvent(QCloseEvent* event) {
    // closing_ is set first, so an ending that the cancel brings about only drops the import and
    // shows nothing.
    closing_ = true;
    strip_.cancel();
    // The import is released here even when no run was going.
    import_.reset();
    // The gate has normally closed itself after opening this window already.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmCode" && w->isVisible()) w->close();
    event->accept();
}
