/*
 * Builds the cursor bar's four arrow buttons around a sunken caption and keeps their enabled state
 * in step with a row count and a position. A click never moves the bar itself. It calls request(),
 * which emits moveRequested only for an existing row other than the current one, and the owner
 * then calls setPosition() to make the move real. setRowCount() clamps the position into the new
 * range or drops it to -1, and both setters end in updateButtons().
 */
#include "common/record_navigator.h"

#include <QHBoxLayout>

namespace {

// The tooltip set here is also the first word of each button's accessible name in the constructor,
// so First, Previous, Next and Last come from this one place.
QToolButton* arrowButton(QWidget* parent, const char* name, Qt::ArrowType arrow, bool toEnd) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setArrowType(arrow);
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::TabFocus);  // Tab reaches it; a click must not end the editing of a box
    b->setToolTip(QString::fromLatin1(toEnd ? (arrow == Qt::LeftArrow ? "First" : "Last")
                                            : (arrow == Qt::LeftArrow ? "Previous" : "Next")));
    return b;
}

}  // namespace

RecordNavigator::RecordNavigator(QWidget* parent, const QString& name, const QString& caption)
    : QWidget(parent) {
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    cmdFirst = arrowButton(this, "cmdFirst", Qt::LeftArrow, true);
    cmdPrevious = arrowButton(this, "cmdPrevious", Qt::LeftArrow, false);
    cmdNext = arrowButton(this, "cmdNext", Qt::RightArrow, false);
    cmdLast = arrowButton(this, "cmdLast", Qt::RightArrow, true);
    cmdFirst->setText(QStringLiteral("|<"));
    cmdLast->setText(QStringLiteral(">|"));
    // Clearing the arrow that arrowButton set lets the |< and >| text show on the two end buttons.
    cmdFirst->setArrowType(Qt::NoArrow);
    cmdLast->setArrowType(Qt::NoArrow);
    // A window may hold two bars: each button names the bar it belongs to.
    setAccessibleName(caption.trimmed());
    for (QToolButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast})
        b->setAccessibleName(QStringLiteral("%1 record, %2").arg(b->toolTip(), caption.trimmed()));
    Caption = new QLabel(caption, this);
    Caption->setObjectName(QStringLiteral("Caption"));
    Caption->setFrameShape(QFrame::Panel);
    Caption->setFrameShadow(QFrame::Sunken);
    Caption->setAutoFillBackground(true);
    row->addWidget(cmdFirst);
    row->addWidget(cmdPrevious);
    row->addWidget(Caption, 1);
    row->addWidget(cmdNext);
    row->addWidget(cmdLast);
    connect(cmdFirst, &QToolButton::clicked, this, &RecordNavigator::moveFirst);
    connect(cmdPrevious, &QToolButton::clicked, this, &RecordNavigator::movePrevious);
    connect(cmdNext, &QToolButton::clicked, this, &RecordNavigator::moveNext);
    connect(cmdLast, &QToolButton::clicked, this, &RecordNavigator::moveLast);
    updateButtons();
}

void RecordNavigator::setRowCount(int rows) {
    rows_ = std::max(rows, 0);
    // A position of 7 with a new count of 5 leaves row 4, and a count of 0 leaves -1. A later
    // setRowCount(3) then starts at row 0, since clamp(-1, 0, 2) gives 0.
    position_ = rows_ > 0 ? std::clamp(position_, 0, rows_ - 1) : -1;
    updateButtons();
}

void RecordNavigator::setPosition(int row) {
    // With no rows the position stays -1, so a setPosition before any setRowCount is dropped.
    if (rows_ == 0) return;
    position_ = std::clamp(row, 0, rows_ - 1);
    updateButtons();
}

void RecordNavigator::request(int row) {
    // These bounds keep Previous from going above row 0 and Next from going past the end, and a
    // request for the current row emits nothing, so the slots may be called at either end without
    // effect.
    if (rows_ == 0 || row < 0 || row >= rows_ || row == position_) return;
    Q_EMIT moveRequested(row);
}

void RecordNavigator::updateButtons() {
    const bool notFirst = rows_ > 0 && position_ > 0;
    const bool notLast = rows_ > 0 && position_ < rows_ - 1;
    cmdFirst->setEnabled(notFirst);
    cmdPrevious->setEnabled(notFirst);
    cmdNext->setEnabled(notLast);
    cmdLast->setEnabled(notLast);
}
