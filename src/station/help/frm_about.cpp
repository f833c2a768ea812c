/*
 * Builds the About dialog at a fixed size from twip measurements: an icon, a title, a version
 * line, a two-line separator and two buttons, over a backdrop drawn by art::aboutBackground. The
 * versions box starts hidden. The Versions button places and shows it, then fills it from the
 * versions file in the program's default folder when that read yields lines. Exit, Esc and the
 * close box all end in close(), and the close event is always accepted.
 */
#include "station/help/frm_about.h"

#include <QCloseEvent>

#include "common/art_palette.h"
#include "common/program_state.h"
#include "common/program_version.h"
#include "common/text_rules.h"
#include "common/window_fonts.h"
#include "common/window_frames.h"
#include "common/window_parts.h"
#include "common/window_placement.h"
#include "station/help/help_art.h"
#include "station/help/versions_file.h"
#include "station/window/station_art.h"

namespace {

// Every geometry below goes through this twips-to-pixels conversion, except the 32-pixel icon and
// the separator heights and offset, which are in pixels.
int px(int twips) {
    return text::twipsToPixels(twips);
}

// Index 0 is the white line, 2 pixels high; any other index gives 1 pixel. Each line starts 120
// twips in and spans 5580 - 240 = 5340 twips.
QFrame* separatorLine(QWidget* parent, int index, const QColor& colour, int top) {
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("Line1(%1)").arg(index));
    line->setGeometry(px(120), top, px(5580 - 240), index == 0 ? 2 : 1);
    line->setAutoFillBackground(true);
    QPalette face = line->palette();
    face.setColor(QPalette::Window, colour);
    line->setPalette(face);
    return line;
}

}  // namespace

frmAbout::frmAbout(const QWidget* over) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Quorvane's Halvenor Job Tracking System"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(px(5820), px(3720));
    centreOver(this, over);
    setFont(msSansSerif(8.25));
    QPalette face = palette();
    face.setColor(QPalette::Window, artpalette::kAboutTop);
    // The backdrop is drawn for size(), so it must come after setFixedSize.
    face.setBrush(QPalette::Window, art::aboutBackground(size()));
    setPalette(face);
    setAutoFillBackground(true);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(art::programIcon().pixmap(32, 32));
    // The icon is fixed at 32 by 32 pixels, matching its pixmap, and is not scaled from twips.
    picIcon->setGeometry(px(240), px(240), 32, 32);
    lblTitle = parts::label(this, QStringLiteral("lblTitle"), QStringLiteral("Job Tracking System"),
                            QRect(px(1080), px(240), px(4560), px(540)));
    lblTitle->setFont(msSerif(24, true));
    lblVersion = parts::label(this, QStringLiteral("lblVersion"), {},
                              QRect(px(1080), px(780), px(3885), px(300)));

    const int lineTop = px(2760);
    // The white line lies one pixel below the shadow line, so the pair reads as a sunken rule.
    Line1[0] = separatorLine(this, 0, Qt::white, lineTop + 1);
    Line1[1] = separatorLine(this, 1, parts::shades::kShadow, lineTop);

    txtVersions = new QPlainTextEdit(this);
    txtVersions->setObjectName(QStringLiteral("txtVersions"));
    txtVersions->setReadOnly(true);
    txtVersions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Stays hidden until Versions is pressed.
    txtVersions->setPlainText(QStringLiteral("No Data\r\n"));
    txtVersions->hide();

    cmdVersions = new QPushButton(QStringLiteral("Versions"), this);
    cmdVersions->setObjectName(QStringLiteral("cmdVersions"));
    cmdVersions->setGeometry(px(2760), px(2940), px(1260), px(375));
    Command1 = new QPushButton(QStringLiteral("Exit"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(px(4200), px(2940), px(1260), px(375));
    // As the default button, Exit is pressed by Enter.
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &frmAbout::Command1_Click);
    connect(cmdVersions, &QPushButton::clicked, this, &frmAbout::cmdVersions_Click);

    lblVersion->setText(QStringLiteral("Version ") + QLatin1String(program::version()));
}

void frmAbout::Command1_Click() {
    close();
}

void frmAbout::reject() {
    // Esc goes through Exit's click, so it runs Command1_Click just as a mouse press does.
    Command1->click();
}

// The box keeps what it showed when the file can neither be created nor read.
void frmAbout::cmdVersions_Click() {
    // Placed on each press, between the version line and the separator: from 1320 to 2295 twips,
    // above the rule at 2760.
    txtVersions->setGeometry(px(240), px(1320), px(5415), px(975));
    txtVersions->show();
    if (const auto lines = versions::readVersionsFile(programState().defaultFolder()))
        txtVersions->setPlainText(*lines);
}

// Closing is never refused; the dialog's own close would press Exit once more.
void frmAbout::closeEvent(QCloseEvent* event) {
    event->accept();
}
