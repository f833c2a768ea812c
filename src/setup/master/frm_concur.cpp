#include "setup/master/frm_concur.h"

#include "common/controls.h"
#include "common/database.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/office_art.h"
#include "common/station_control.h"
#include "common/ui_services.h"
#include "common/window_database.h"
#include "common/window_fonts.h"
#include "common/window_parts.h"
#include "setup/master/master_data.h"

using namespace parts;

frmConcur::frmConcur(QWidget* parent) : QWidget(parent) {
    prepareWindow(this, "frmConcur", "Break Codes", Qt::Tool);
    setFixedSize(twipsSize(4200, 4950));
    setFont(msSansSerif(8.25));
    buildControls();
    Form_Load();
    ui::centreOnScreen(this);
}

void frmConcur::buildControls() {
    cmdHal = make<QPushButton>(this, "cmdHal", twips(0, 0, 4200, 600));
    cmdHal->setFlat(true);
    cmdHal->setIcon(officeart::banner(cmdHal->size()));
    cmdHal->setIconSize(cmdHal->size());
    cmdHal->setFocusPolicy(Qt::NoFocus);

    Label4 = label(this, "Label4", "Break Codes", twips(0, 600, 4200, 360));
    Label4->setFont(courierNew(12, true));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setAutoFillBackground(true);
    QPalette colours = Label4->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ButtonText));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::HighlightedText));
    Label4->setPalette(colours);

    lblTitle = label(this, "lblTitle", "Generally these codes should not be changed!",
                     twips(120, 1050, 3960, 300));
    lblTitle->setFrameShape(QFrame::Box);
    lblTitle->setAlignment(Qt::AlignCenter);
    Image1 = make<QLabel>(this, "Image1", twips(120, 1440, 3960, 480));
    Image1->setPixmap(officeart::breakCodes(Image1->size()));
    Image1->setScaledContents(true);

    const char* const captions[] = {
        "Lunch:", "Break:", "Start Shift:", "End Shift:", "Shift Information:"};
    for (int i = 0; i < 5; ++i) {
        const int top = 2100 + i * 420;
        Label1[i] = label(this, "", captions[i], twips(240, top + 45, 1800, 255));
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        txtBreak[i] = box(this, "", twips(2160, top, 1500, 315));
        txtBreak[i]->setObjectName(QStringLiteral("txtBreak(%1)").arg(i));
        Label1[i]->setBuddy(txtBreak[i]);
    }
    Command1 = button(this, "Command1", "OK", twips(1500, 4320, 1200, 420));
    connect(Command1, &QPushButton::clicked, this, &frmConcur::Command1_Click);
}

// A table that cannot be read leaves the boxes empty, as an empty table does.
void frmConcur::Form_Load() {
    Database db = openDatabase();
    const QStringList codes = master::breakCodes(db).value_or(QStringList(5));
    for (int i = 0; i < 5; ++i) txtBreak[i]->setText(codes.value(i));
}

// A break code that names no operation could never be posted: each must be an Op Code of OPN.
bool frmConcur::codesRefused(Database& db, const QStringList& codes) {
    const char* const events[] = {"Lunch", "Break", "Start Shift", "End Shift",
                                  "Shift Information"};
    for (int i = 0; i < 5; ++i) {
        if (master::findOperation(db, codes[i])) continue;
        MessageBox::show(
            this, db.error().isError()
                      ? master::refusedMessage(
                            QStringLiteral("The break codes could not be checked:"), db.error())
                      : QStringLiteral("%1: \"%2\" is not the Op Code of an operation. Enter an "
                                       "existing Op Code.")
                            .arg(QLatin1StringView(events[i]), codes[i]));
        txtBreak[i]->setFocus();
        txtBreak[i]->selectAll();
        return true;
    }
    return false;
}

void frmConcur::Command1_Click() {
    QStringList codes;
    for (int i = 0; i < 5; ++i) codes << txtBreak[i]->text();
    Database db = openDatabase();
    if (db.isOpen() && codesRefused(db, codes)) return;
    const DbError failure = db.isOpen() ? master::storeBreakCodes(db, codes) : db.error();
    if (failure.isError()) {
        MessageBox::show(this, master::refusedMessage(
                                   QStringLiteral("The break codes could not be saved:"), failure));
        return;
    }
    station::breakCodesStored();
    close();
}

