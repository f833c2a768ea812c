/*
 * Base for the help windows: a top-level dialog of fixed size given in twips, centred over another
 * widget, with one vertical layout that subclasses fill with red headings and word-wrapped bodies.
 * addSections adds heading-and-body pairs and then a stretch; windows that add sections one by one
 * add their own stretch. Esc closes the window like the close box. helptext holds the job location
 * text used by two windows.
 */
#include "station/help/help_window.h"

#include <QKeyEvent>

#include "common/text_rules.h"
#include "common/window_fonts.h"
#include "common/window_frames.h"
#include "common/window_placement.h"

HelpWindow::HelpWindow(const char* name, const char* caption, int widthTwips, int heightTwips,
                       const QWidget* over)
    : QWidget(nullptr) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QString::fromLatin1(caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(text::twipsToPixels(widthTwips), text::twipsToPixels(heightTwips));
    centreOver(this, over);
    setFont(msSansSerif(8.25));
    // The default backdrop is the palette's HighlightedText colour; setBackground may replace it
    // later, as Location Help does with white.
    setBackground(palette().color(QPalette::HighlightedText));
    sections_ = new QVBoxLayout(this);
    sections_->setContentsMargins(8, 6, 8, 6);
    sections_->setSpacing(2);
}

void HelpWindow::setBackground(const QColor& colour) {
    QPalette face = palette();
    face.setColor(QPalette::Window, colour);
    setPalette(face);
    setAutoFillBackground(true);
}

QLabel* HelpWindow::addHeading(const char* name, const char* text) {
    auto* heading = new QLabel(QString::fromLatin1(text), this);
    heading->setObjectName(QString::fromLatin1(name));
    heading->setFont(msSansSerif(13.5, true));
    // The palette is a copy, so only this label turns red.
    QPalette red = heading->palette();
    red.setColor(QPalette::WindowText, parts::shades::kCaptionRed);
    heading->setPalette(red);
    sections_->addWidget(heading);
    return heading;
}

// Creates the label but places it nowhere: the caller must put it in a layout, as frmScan does
// with its row.
QLabel* HelpWindow::makeBody(const char* name, const QString& text) {
    auto* body = new QLabel(text, this);
    body->setObjectName(QString::fromLatin1(name));
    body->setWordWrap(true);
    return body;
}

QLabel* HelpWindow::addBody(const char* name, const QString& text) {
    QLabel* body = makeBody(name, text);
    sections_->addWidget(body);
    return body;
}

void HelpWindow::addSections(const std::vector<Section>& sections) {
    for (const Section& section : sections) {
        addHeading(section.headingName, section.heading);
        addBody(section.bodyName, section.body);
    }
    // There is one stretch per call, so a second call would leave a stretch between the two
    // groups.
    sections_->addStretch();
}

// Esc closes the window as its close box does.
void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

namespace helptext {

// The argument fills %1 mid-sentence. Example: "on the left" gives "customers with jobs in the
// plant on the left and all jobs on the right."
QString jobLocationScreen(const char* whereTheCustomersAre) {
    return QStringLiteral(
               "The location of any job is found through the Reports menu, Job Location. The "
               "window lists all customers with jobs in the plant %1 and all jobs on the right. "
               "Choosing a job shows it; choosing a customer limits the job list to that "
               "customer's jobs. The current location and all earlier locations of the job are "
               "shown at once.")
        .arg(QString::fromLatin1(whereTheCustomersAre));
}

}  // namespace helptext
