#include "import/frm_qb_cust_import.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/controls.h"
#include "common/database.h"
#include "common/file_dialog.h"
#include "common/file_names.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/station_control.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "common/window_parts.h"
#include "import/customer_merge.h"
#include "import/frm_path_qb.h"
#include "import/help_windows.h"
#include "import/import_files.h"
#include "station/window_fonts.h"

using namespace qbimport;
using parts::make;
using parts::twips;

namespace {

constexpr int kWidth = 7830;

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

QString fileIn(const char* name) {
    return files::inFolder(frmQBCustImport::workFolder(), QString::fromLatin1(name));
}

void twoBeeps() {
    ui::beep();
    ui::beep();
}

}  // namespace

QString frmQBCustImport::workFolder() {
    const ProgramState& s = programState();
    return qbimport::workFolder(s.QBPath, s.DataPath.isEmpty() ? s.defaultFolder() : s.DataPath);
}

frmQBCustImport::frmQBCustImport(QWidget* parent) : QWidget(parent) {
    parts::prepareWindow(this, "frmQBCustImport", "QuickBooks/Halvenor Customer Import",
                         Qt::Dialog);
    setFont(msSansSerif(8.25));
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
    const std::pair<QRadioButton**, std::array<const char*, 3>> options[] = {
        {&opt2000, {"opt2000", "V5.0-V2000", "0"}},
        {&opt2002, {"opt2002", "V2001-V2003", "1"}},
        {&opt2004, {"opt2004", "V2004-V2010", "2"}},
        {&opt2012, {"opt2012", "V2011-2018", "3"}},
    };
    int left = 240;
    for (const auto& [member, texts] : options) {
        auto* option =
            make<QRadioButton>(Frame1, QString::fromLatin1(texts[0]), twips(left, 300, 1700, 285));
        option->setText(QString::fromLatin1(texts[1]));
        const QString code = QString::fromLatin1(texts[2]);
        connect(option, &QRadioButton::clicked, this, [this, code] { optionClicked(code); });
        *member = option;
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
    cmdStrip = parts::button(this, "cmdStrip", "STRIP", twips(3360, 7800, 1215, 375));
    cmdExit = parts::button(this, "cmdExit", "EXIT", twips(3360, 5760, 1215, 375));
    Label3 = parts::label(this, "Label3", kNote, twips(240, 6180, 7335, 900));
    Label3->setWordWrap(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdStart, lstCust, Label2, pb1, Label3, cmdExit})
        w->hide();
    for (int i = 0; i < ParsedCustomerRow::SlotCount; ++i) {
        // Beyond the window's right edge: the parsed row is kept, never seen.
        Text1[i] = parts::box(this, qPrintable(QStringLiteral("Text1(%1)").arg(i)),
                              twips(kWidth + 1500, 300 * i, 1500, 285));
        auto* l = parts::label(this, qPrintable(QStringLiteral("Label1(%1)").arg(i + 1)),
                               kSlotCaptions[i], twips(kWidth + 200, 300 * i, 1200, 285));
        l->setBuddy(Text1[i]);
    }
    connect(Command1, &QPushButton::clicked, this, &frmQBCustImport::Command1_Click);
    connect(cmdStart, &QPushButton::clicked, this, &frmQBCustImport::cmdStart_Click);
    connect(cmdStrip, &QPushButton::clicked, this, &frmQBCustImport::cmdStrip_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmQBCustImport::cmdExit_Click);
}

void frmQBCustImport::buildMenus() {
    menuBar = make<QMenuBar>(this, QStringLiteral("menuBar"), twips(0, 0, kWidth, 300));
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuPathNames = file->addAction(QStringLiteral("Import/Export Path"));
    file->addSeparator();
    mnuExit = file->addAction(QStringLiteral("Exit"));
    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    mnuAbout = help->addAction(QStringLiteral("About"));
    help->addSeparator();
    mnuExport = help->addAction(QStringLiteral("Export Details"));
    mnuPathNames->setObjectName(QStringLiteral("mnuPathNames"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    mnuExport->setObjectName(QStringLiteral("mnuExport"));
    connect(mnuPathNames, &QAction::triggered, this, [] { ui::showWindow<frmPathQB>(); });
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);
    connect(mnuAbout, &QAction::triggered, this, [] { ui::showWindow<frmAboutImport>(); });
    connect(mnuExport, &QAction::triggered, this, [] { ui::showWindow<frmExport>(); });
}

void frmQBCustImport::setHeight(int twipsHeight) {
    setFixedSize(text::twipsToPixels(kWidth), text::twipsToPixels(twipsHeight));
}

void frmQBCustImport::Form_Load() {
    cmdStrip->show();
    setHeight(4350);
    programState().QBPath = programState().LocalDataPath;
    txtFile->setText(programState().DataPath);
    const QString stored = storedVersion(workFolder());
    QString code = stored;
    if (!isKnownVersion(stored)) {
        MessageBox::show(this, QStringLiteral("The stored QuickBooks version \"%1\" is not one "
                                              "of the four offered; V2011-2018 is used.")
                                   .arg(stored));
        code = QStringLiteral("3");
    }
    QRadioButton* chosen = code == u"0"   ? opt2000
                           : code == u"1" ? opt2002
                           : code == u"2" ? opt2004
                                          : opt2012;
    chosen->setChecked(true);
    if (code != stored) optionClicked(code);
    gOpt = code;
}

void frmQBCustImport::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) station::SetNoTimer();
    QWidget::changeEvent(event);
}

void frmQBCustImport::optionClicked(const QString& code) {
    if (!writeValues(fileIn(kVersionFile), {code}))
        MessageBox::show(
            this,
            QStringLiteral("The version could not be stored in %1.").arg(fileIn(kVersionFile)));
    gOpt = code;
}

void frmQBCustImport::rememberChoice(const QString& text) {
    writeValues(fileIn(kChoiceFile), {text});
}

void frmQBCustImport::Command1_Click() {
    const QString remembered = readValue(fileIn(kChoiceFile));
    QString folder = remembered;
    if (!QFileInfo(folder).isDir()) folder = QFileInfo(remembered).absolutePath();
    if (remembered.isEmpty() || !QFileInfo(folder).isDir()) folder = workFolder();
    const auto chosen =
        OpenFileDialog::choose(this, QStringLiteral("Open QB Customer File"), folder,
                               QStringLiteral("IIF files (*.iif *.IIF);;All files (*)"));
    if (!chosen) return;  // cancelled: nothing was chosen
    txtCustIIF->setText(*chosen);
    if (choiceAccepted(*chosen)) {
        Command1->setText(QStringLiteral("Customer File to Import"));
        for (QWidget* w : std::initializer_list<QWidget*>{cmdStart, lstCust, pb1, Label2})
            w->show();
        setHeight(4365);
        cmdStart->setFocus();
    } else {
        setFixedSize(text::twipsToPixels(7950), text::twipsToPixels(4365));
        lblInstruct->show();
    }
    rememberChoice(txtCustIIF->text());
}

void frmQBCustImport::showFailureLayout() {
    setFixedSize(text::twipsToPixels(7950), text::twipsToPixels(4365));
    lblInstruct->show();
    cmdStart->hide();
}

void frmQBCustImport::cmdStart_Click() {
    const QString name = txtCustIIF->text();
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
    rememberChoice(QFileInfo(name).absolutePath() + u'/');
    const CopyResult copy = copyCustomerRows(name, fileIn(kWorkFile));
    if (!copy.ok) {
        MessageBox::show(this, copy.message);
        showFailureLayout();
        return;
    }
    lstCust->addItems(copy.rows);
    cmdStrip->show();
    cmdStrip->move(text::twipsToPixels(3360), text::twipsToPixels(5760));
    cmdStart->hide();
    setHeight(7400);
    twoBeeps();
}

void frmQBCustImport::showRow(const ParsedCustomerRow& row) {
    for (int i = 0; i < ParsedCustomerRow::SlotCount; ++i) Text1[i]->setText(row.slot[i]);
}

void frmQBCustImport::reportError(const DbError& error, const QString& customer) {
    const QString about =
        customer.isEmpty() ? error.text : customer + QStringLiteral(": ") + error.text;
    MessageBox::show(this,
                     QStringLiteral("Error Number equals%1\r\n%2").arg(error.number).arg(about));
}

void frmQBCustImport::cmdStrip_Click() {
    cmdStrip->hide();
    lstCust->clear();
    QFile work(fileIn(kWorkFile));
    QByteArray content;
    if (work.open(QIODevice::ReadOnly)) content = work.readAll();
    pb1->setMaximum(std::max<int>(1, content.size()));
    pb1->setValue(0);
    for (QWidget* w : std::initializer_list<QWidget*>{pb1, Label2, Label3}) w->show();
    Database db = parts::openDatabase();
    if (!db.isOpen()) {
        reportError(db.error(), {});
        content.clear();
    }
    // Every customer lands whole or not at all; the file is written to disk once, at the end.
    Transaction batch(db);
    const int layout = layoutFor(gOpt);
    int total = 0;
    QList<QByteArray> lines = content.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray line : lines) {
        if (line.endsWith('\r')) line.chop(1);
        total += line.size();
        pb1->setValue(std::min(total, pb1->maximum()));
        ParsedCustomerRow row = parseCustomerRow(text::fromWindows1252(line), layout);
        if (!row[ParsedCustomerRow::Name].isEmpty()) lstCust->addItem(row[ParsedCustomerRow::Name]);
        const MergeOutcome outcome = mergeCustomer(db, row);
        showRow(row);
        for (const QString& note : outcome.notes) MessageBox::show(this, note);
        if (outcome.kind == MergeOutcome::Failed)
            reportError(outcome.error, row[ParsedCustomerRow::Name]);
    }
    if (batch.isActive() && !batch.commit()) reportError(db.error(), {});
    cmdStrip->hide();
    cmdStart->hide();
    cmdExit->show();
}

void frmQBCustImport::cmdExit_Click() {
    MessageBox::show(this, QStringLiteral("Be sure to Refresh Customers in Job Tracking"));
    close();
}

void frmQBCustImport::closeEvent(QCloseEvent* event) {
    station::SetTimer();
    // The gate has normally closed itself after opening this window already.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmCode" && w->isVisible()) w->close();
    station::focusScanBox();
    event->accept();
}
