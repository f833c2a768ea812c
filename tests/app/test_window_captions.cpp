// Every window as a user sees it: each caption and each shown value whole inside its control, no
// control reaching past its frame, and no box lying over a caption. The fonts on this system are
// wider than the ones the layouts were drawn for, so this is where a clipped text shows first.
// And every window as a screen reader reads it: each control the keyboard reaches by its own name.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTableView>
#include <QTest>
#include <functional>

#include "app/composition.h"
#include "archive/archive_windows.h"
#include "common/file_dialog.h"
#include "common/message_box.h"
#include "common/ui_services.h"
#include "customers/frm_csr.h"
#include "customers/frm_customer.h"
#include "import/frm_path_qb.h"
#include "import/frm_qb_cust_import.h"
#include "import/help_windows.h"
#include "orders/frm_categories.h"
#include "orders/frm_job_data.h"
#include "orders/frm_job_num.h"
#include "orders/oe_input.h"
#include "reports/activity/frm_activity.h"
#include "reports/activity/frm_daily.h"
#include "reports/activity/frm_listings.h"
#include "reports/activity/frm_time_clock.h"
#include "reports/location/frm_csr_rpt.h"
#include "reports/location/frm_location.h"
#include "setup/sheets/frm6_badge3d.h"
#include "setup/sheets/frm_badge.h"
#include "setup/gate/frm_code.h"
#include "setup/master/frm_concur.h"
#include "setup/master/frm_del_act.h"
#include "setup/master/frm_departments.h"
#include "setup/master/frm_employees.h"
#include "setup/sheets/frm_op_sheet.h"
#include "setup/master/frm_oper.h"
#include "setup/gate/frm_passwords.h"
#include "station/help/frm_about.h"
#include "station/help/frm_bar_code.h"
#include "station/help/frm_gen.h"
#include "station/window/frm_goto_lunch.h"
#include "station/help/frm_help.h"
#include "station/help/frm_help_loc.h"
#include "station/window/frm_path.h"
#include "station/help/frm_scan.h"
#include "station/window/frm_start_shift.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "test_plant.h"
#include "window_presses.h"

namespace {

// What a control shows, as one line per line break, mnemonic marks taken out.
QString shownText(QString text) {
    // A doubled "&&" stands for a literal ampersand, so it is first swapped for a \x01
    // placeholder; then each remaining single "&" (a mnemonic mark) is removed, and the
    // placeholder is turned back into "&". For example, "Save && &Quit" becomes "Save & Quit".
    // Doing the removal first would drop both ampersands of the pair.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// Each line break starts a new line, and the width of the widest line is returned. Empty text
// splits into one empty line, so the result is 0.
int widestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The prefix of each fault message: window object name, control object name, then the first 40
// characters of the control's "text" property. A control without that property shows empty quotes.
QString where(const QWidget* w) {
    return QStringLiteral("%1/%2 \"%3\"")
        .arg(w->window()->objectName(), w->objectName(), w->property("text").toString().left(40));
}

// Walks every visible control of one window and gathers a readable line for each thing it finds
// clipped, overhanging or covered. Call inspect once it is shown and its layout has settled.
class Inspector {
public:
    QStringList faults;

    // findChildren is recursive, so controls nested inside frames and containers are reached too,
    // not only the window's direct children.
    void inspect(QWidget* window) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Controls hidden relative to the window are skipped. So are child top-levels such as
            // popups, whose geometry is not in this window's coordinates.
            if (!w->isVisibleTo(window) || w->isWindow()) continue;
            // Controls kept outside the visible part (the scan box and its helpers) show nothing.
            if (!window->rect().intersects(QRect(w->mapTo(window, QPoint()), w->size()))) continue;
            // The class is matched by name string, so no header for it is needed here.
            if (w->inherits("BarCodeLabel")) continue;  // draws bars, not its text
            // Only the first matching kind is checked per control. Controls of any other kind get
            // only the overhang check below.
            if (auto* label = qobject_cast<QLabel*>(w))
                checkLabel(label);
            else if (auto* radio = qobject_cast<QRadioButton*>(w))
                checkIndicatorButton(radio);
            else if (auto* check = qobject_cast<QCheckBox*>(w))
                checkIndicatorButton(check);
            else if (auto* push = qobject_cast<QPushButton*>(w))
                checkPushButton(push);
            else if (auto* frame = qobject_cast<QGroupBox*>(w))
                checkFrame(frame);
            else if (auto* box = qobject_cast<QLineEdit*>(w))
                checkBox(box);
            else if (auto* dropDown = qobject_cast<QComboBox*>(w))
                checkDropDown(dropDown);
            else if (auto* table = qobject_cast<QTableView*>(w))
                checkTable(table);
            // Runs for every inspected control, whatever its kind matched above.
            checkInsideParent(w);
        }
    }

private:
    // Faults only accumulate. Nothing stops the walk, so one window can report many.
    void fault(const QWidget* w, const QString& what) { faults << where(w) + u' ' + what; }

    void checkLabel(QLabel* label) {
        // Rich text is skipped because its drawn width comes from a document layout that plain
        // font metrics would not match.
        const QString text = shownText(label->text());
        if (text.isEmpty() || label->textFormat() == Qt::RichText ||
            Qt::mightBeRichText(label->text()))
            return;
        // contentsRect already leaves out the frame. The label's margin is then taken off all four
        // sides to get the area text may use.
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                          -label->margin(), -label->margin());
        const QFontMetrics metrics(label->font());
        QRect needed;
        // With wrapping on, the style's bounding rect gives the wrapped height. A single word
        // wider than the room cannot wrap, so each such word is reported, which may give several
        // faults for one label.
        if (label->wordWrap()) {
            needed = metrics.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, text);
            for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
                if (metrics.horizontalAdvance(word) > room.width())
                    fault(label, QStringLiteral("has a word wider than the label"));
        } else {
            // Without wrapping, the text needs the widest line by one line height per line. For
            // example, two lines at height 16 need 32 px. This size is aligned inside the room the
            // way the label aligns its text.
            needed = QStyle::alignedRect(
                label->layoutDirection(), label->alignment(),
                QSize(widestLine(metrics, text), metrics.height() * int(text.count(u'\n') + 1)),
                room);
            if (needed.width() > room.width())
                fault(label,
                      QStringLiteral("needs %1 px, has %2").arg(needed.width()).arg(room.width()));
        }
        // One pixel of height is tolerated before a label counts as too short.
        if (needed.height() > room.height() + 1)
            fault(
                label,
                QStringLiteral("needs %1 px high, has %2").arg(needed.height()).arg(room.height()));
        // The text area is clipped to the room, then moved by the label's position into its
        // parent's coordinates. That is the same system as the siblings' geometry() it is compared
        // with.
        checkNotCovered(label, needed.intersected(room).translated(label->pos()));
    }

    // A box or button of the same frame lying over the caption hides part of it.
    void checkNotCovered(const QLabel* label, const QRect& textArea) {
        // Only direct children of the label's parent are compared, so a box in another container
        // lying over the label is not caught.
        for (QObject* o : label->parentWidget()->children()) {
            auto* other = qobject_cast<QWidget*>(o);
            if (!other || other == label || !other->isVisibleTo(label->window())) continue;
            // Only line edits, drop-downs and buttons count as covering. Other siblings such as
            // frames or plain labels may overlap freely.
            const bool input = qobject_cast<QLineEdit*>(other) || qobject_cast<QComboBox*>(other) ||
                               qobject_cast<QAbstractButton*>(other);
            if (input && other->geometry().intersects(textArea))
                fault(label, QStringLiteral("is covered by %1").arg(other->objectName()));
        }
    }

    void checkIndicatorButton(QAbstractButton* button) {
        // For radio buttons and check boxes, the size hint already includes the indicator and its
        // spacing, so the hint's width is compared with the real width.
        if (button->sizeHint().width() > button->width())
            fault(button, QStringLiteral("needs %1 px, has %2")
                              .arg(button->sizeHint().width())
                              .arg(button->width()));
    }

    void checkPushButton(QPushButton* button) {
        const QString text = shownText(button->text());
        if (text.isEmpty()) return;
        // The style's button margin is added once to the widest line of the caption. The total is
        // then compared with the whole button width.
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int needed = widestLine(button->fontMetrics(), text) + margin;
        if (needed > button->width())
            fault(button, QStringLiteral("needs %1 px, has %2").arg(needed).arg(button->width()));
    }

    void checkFrame(QGroupBox* frame) {
        // A group box option is filled the way the style draws a titled frame, so subControlRect
        // can tell where the title starts.
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        option.features = QStyleOptionFrame::None;
        const int needed = frame->fontMetrics().horizontalAdvance(shownText(frame->title()));
        const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, frame);
        // An empty title is never reported. Otherwise the title must end before the frame's right
        // edge, measured from where the style places it.
        if (!frame->title().isEmpty() && label.left() + needed > frame->width())
            fault(frame, QStringLiteral("title needs %1 px, has %2")
                             .arg(needed)
                             .arg(frame->width() - label.left()));
    }

    void checkBox(QLineEdit* box) {
        // Password-style boxes and empty boxes are skipped. Their shown text is either masked or
        // absent.
        if (box->echoMode() != QLineEdit::Normal || box->text().isEmpty()) return;
        const QMargins margins = box->textMargins();
        // Four pixels are kept back for the edit's inner padding. For example, a contents width of
        // 100 with no text margins leaves 96.
        const int room = box->contentsRect().width() - margins.left() - margins.right() - 4;
        if (box->fontMetrics().horizontalAdvance(box->text()) > room)
            fault(box, QStringLiteral("value \"%1\" does not fit").arg(box->text()));
    }

    // The choices of an open list, and the text of a closed drop-down (an editable one shows it
    // in its own box, checked as a box).
    void checkDropDown(QComboBox* dropDown) {
        // The list is opened so its viewport has the width it really shows with. Only the first
        // cut choice is reported, then the loop stops, and the popup is closed again.
        if (dropDown->count() > 0 && dropDown->isEnabled()) {
            dropDown->showPopup();
            QAbstractItemView* list = dropDown->view();
            const int room = list->viewport()->width();
            for (int i = 0; i < dropDown->count(); ++i)
                if (list->sizeHintForIndex(list->model()->index(i, dropDown->modelColumn()))
                        .width() > room) {
                    fault(dropDown,
                          QStringLiteral("list shows \"%1\" cut").arg(dropDown->itemText(i)));
                    break;
                }
            dropDown->hidePopup();
        }
        // An editable drop-down's text sits in its child line edit, which the walk checks as a
        // box. An empty current text has nothing to measure.
        if (dropDown->isEditable() || dropDown->currentText().isEmpty()) return;
        QStyleOptionComboBox option;
        option.initFrom(dropDown);
        // The field rect is asked for as a non-editable drop-down, matching the branch that
        // reaches here.
        option.editable = false;
        const QRect field = dropDown->style()->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, dropDown);
        if (dropDown->fontMetrics().horizontalAdvance(dropDown->currentText()) > field.width())
            fault(dropDown, QStringLiteral("shows \"%1\" cut").arg(dropDown->currentText()));
    }

    // Each heading and each cell of a table, whole in its column.
    void checkTable(QTableView* table) {
        // A table without a model has nothing to check.
        const QAbstractItemModel* model = table->model();
        if (!model) return;
        const QHeaderView* header = table->horizontalHeader();
        // The header margin counts on both sides of a heading. Likewise the cell margin is twice
        // the focus frame margin plus one pixel each side.
        const int margin =
            2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int cellMargin =
            2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
        for (int column = 0; column < model->columnCount(); ++column) {
            // Hidden and zero-width columns are skipped, as their text is not shown at all.
            if (table->isColumnHidden(column) || table->columnWidth(column) == 0) continue;
            const int width = table->columnWidth(column);
            const QString heading = model->headerData(column, Qt::Horizontal).toString();
            // Headings are only checked while the header is visible.
            if (header->isVisible() &&
                header->fontMetrics().horizontalAdvance(heading) + margin > width)
                fault(table, QStringLiteral("heading \"%1\" is cut").arg(heading));
            // At most 200 rows per column are read. The first cut cell in a column is reported,
            // then the next column is checked.
            for (int row = 0; row < std::min(model->rowCount(), 200); ++row) {
                const QModelIndex index = model->index(row, column);
                const QString shown = index.data().toString();
                const QVariant font = index.data(Qt::FontRole);
                // A cell's own font (FontRole) is measured when the model gives one, else the
                // table's font.
                const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : table->font());
                if (!shown.isEmpty() && metrics.horizontalAdvance(shown) + cellMargin > width) {
                    fault(table,
                          QStringLiteral("cell \"%1\" under \"%2\" is cut").arg(shown, heading));
                    break;
                }
            }
        }
    }

    void checkInsideParent(const QWidget* w) {
        const QWidget* parent = w->parentWidget();
        // A control is reported only when it lies partly outside its parent. One wholly outside,
        // or with zero width, is left alone, since it shows nothing past the frame.
        if (parent && !parent->rect().contains(w->geometry()) && w->geometry().width() > 0 &&
            parent->rect().intersects(w->geometry()))
            fault(w, QStringLiteral("reaches past %1").arg(parent->objectName()));
    }
};

// The controls Tab can reach: shown inside the window, enabled, taking the focus themselves (the
// parts of a drop-down or a spin box are read as the whole).
bool reachable(QWidget* w, QWidget* window) {
    // The TabFocus bit must be set. A control with a focus proxy hands focus to that proxy, so it
    // is not counted as reached.
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window) || !w->isEnabled() ||
        w->focusProxy() || w->isWindow())
        return false;
    // The inner edit of a drop-down or spin box is skipped, so the composite is named once through
    // its parent.
    if (qobject_cast<QComboBox*>(w->parentWidget()) ||
        qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
        return false;
    // Like the inspector, a control placed wholly outside the window's area is treated as not
    // reachable.
    return window->rect().intersects(QRect(w->mapTo(window, QPoint()), w->size()));
}

// On this desktop a drop-down's name is its value; what names it is the caption labelling it
// (its buddy, else the frame it stands in).
QString accessibleName(QWidget* w) {
    // Without an accessible interface the name is empty, and the caller reports it as read as
    // nothing.
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(w);
    if (!read) return {};
    if (!qobject_cast<QComboBox*>(w)) return read->text(QAccessible::Name).trimmed();
    if (!w->accessibleName().isEmpty()) return w->accessibleName();
    // Only the first labelling relation is used; the loop returns on its first pass. With no buddy
    // or frame relation, the empty name falls through and is reported.
    for (const auto& [label, relation] : read->relations(QAccessible::Label))
        return label->text(QAccessible::Name).remove(u'&').trimmed();
    return {};
}

// A control a value is typed or chosen in.
bool isBox(const QWidget* w) {
    // These are the kinds that must be named by a caption, not by a surrounding title.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The titles of the window and of its frames: what a reader names a box by that has no caption.
QStringList titlesOf(const QWidget* window) {
    // Frame titles have their mnemonic "&" removed to match how names are compared. An empty title
    // adds "", which never matches, because such a name already fails the word-character check.
    QStringList titles = {window->windowTitle()};
    for (const QGroupBox* frame : window->findChildren<QGroupBox*>())
        titles << frame->title().remove(u'&').trimmed();
    return titles;
}

// Each reachable control named, with words, and by a name no other control of the window has;
// a box by its caption, never by its frame or its window.
QStringList namingFaultsOf(QWidget* window) {
    // The window is shown and events processed so visibility, enabled state and geometry are final
    // before anything is read.
    window->show();
    QApplication::processEvents();
    QStringList faults;
    // Each name maps to the first control that used it, so a later duplicate is reported against
    // that first one.
    std::map<QString, QString> named;
    const QStringList titles = titlesOf(window);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!reachable(w, window)) continue;
        const QString name = accessibleName(w);
        // The checks run in order: no word character, then a box named by a title, then a
        // duplicate. A control reported by any of them is not recorded as the owner of its name.
        if (!name.contains(QRegularExpression(QStringLiteral("\\w"))))
            faults << QStringLiteral("%1 is read as \"%2\"").arg(w->objectName(), name);
        else if (isBox(w) && titles.contains(name))
            faults << QStringLiteral("%1 is named by its frame, \"%2\"").arg(w->objectName(), name);
        else if (named.count(name))
            faults << QStringLiteral("%1 and %2 are both read as \"%3\"")
                          .arg(named[name], w->objectName(), name);
        else
            named[name] = w->objectName();
    }
    return faults;
}

// Shows a window the way it opens and lists what it shows cut.
QStringList faultsOf(QWidget* window) {
    // Shown and settled first, as in namingFaultsOf, because the size checks read the laid-out
    // geometry.
    window->show();
    QApplication::processEvents();
    Inspector inspector;
    inspector.inspect(window);
    return inspector.faults;
}

}  // namespace

// plant_ and station_ point into started_, which is created once for all rows and deleted at the
// end.
class TestWindowCaptions : public QObject {
    Q_OBJECT
    StartedStation* started_ = nullptr;
    TestPlant* plant_ = nullptr;
    Wexbury1* station_ = nullptr;

    // The import window after its file is chosen, and after its customers are merged.
    QWidget* importWindow(bool merged) {
        // A one-customer IIF file is written into the plant first. The dialog's test mode and next
        // answer are set before Command1 is clicked, so the click finds them already in place.
        plant_->write("Cust.iif",
                      "!CUST\tNAME\tREFNUM\tTIMESTAMP\tBADDR1\tBADDR2\tBADDR3\n"
                      "CUST\tCUSTOM PRINTING\t1\t0\tCUSTOM PRINTING\t5 Main St\t"
                      "\"Fudge, CA 94555\"\n");
        OpenFileDialog::setTestMode(true);
        OpenFileDialog::setNextAnswer(plant_->file("Cust.iif"));
        auto* window = new frmQBCustImport;
        window->show();
        window->Command1->click();
        // For the merged state, cmdStart and then cmdStrip are clicked in that order, after the
        // file has been chosen.
        if (merged) {
            window->cmdStart->click();
            window->cmdStrip->click();
        }
        return window;
    }

    QWidget* open(const QString& name) {
        // Each row name maps to a factory. at() throws for a name that is not listed, which fails
        // that row. "Wexbury1" returns the shared station rather than a new window.
        const std::map<QString, std::function<QWidget*()>> windows = {
            {"Wexbury1", [this] { return station_; }},
            {"frmPath", [this] { return new frmPath(started_->running.service(), station_); }},
            {"frmAbout", [] { return new frmAbout; }},
            {"frmHelp", [] { return new frmHelp; }},
            {"frmHelpLoc", [] { return new frmHelpLoc; }},
            {"frmGen", [] { return new frmGen; }},
            {"frmScan", [] { return new frmScan; }},
            {"frmBarCode", [] { return new frmBarCode; }},
            {"frmStartShift", [this] { return new frmStartShift(started_->running.service()); }},
            {"frmGotoLunch", [this] { return new frmGotoLunch(started_->running.service()); }},
            {"frmCode", [] { return new frmCode(app::gateSession()); }},
            {"frmPasswords", [] { return new frmPasswords; }},
            {"frmDepartments", [] { return new frmDepartments; }},
            {"frmOper", [] { return new frmOper; }},
            {"frmEmployees",
             [] {
                 auto* w = new frmEmployees;
                 // Row 5 is chosen so the record shown is the one the comment names, and its
                 // values are in the boxes when measured.
                 w->lstEmployee->setCurrentRow(5);  // the longest address of the demo plant
                 return w;
             }},
            {"frmConcur", [] { return new frmConcur; }},
            {"frmDelAct", [] { return new frmDelAct; }},
            {"frmOpSheet", [] { return new frmOpSheet; }},
            {"frmBadge", [] { return new frmBadge; }},
            {"frm6Badge3D",
             [] {
                 auto* sheet = new frm6Badge3D;
                 // The sheet is filled with two entries before it is shown, so their captions are
                 // measured too.
                 sheet->fill({{"02", "Press Crew"}, {"03", "Maintenance Crew"}});
                 return sheet;
             }},
            {"OEInput", [] { return new OEInput(app::orderEntrySession()); }},
            {"frmJobNum", [] { return new frmJobNum; }},
            {"frmCategories", [] { return new frmCategories; }},
            {"frmJobData", [] { return new frmJobData; }},
            {"frmCustomer", [] { return new frmCustomer; }},
            {"frmCSR", [] { return new frmCSR; }},
            {"frmLocation", [] { return new frmLocation; }},
            {"frmCSRrpt", [] { return new frmCSRrpt; }},
            {"frmTimeClock", [] { return new frmTimeClock; }},
            {"frmDaily", [] { return new frmDaily; }},
            {"frmActivity", [] { return new frmActivity; }},
            {"frmListings", [] { return new frmListings; }},
            {"ArchiveMenu", [] { return new ArchiveMenu; }},
            {"frmArchiveT", [] { return new frmArchiveT; }},
            {"frmArchive", [] { return new frmArchive; }},
            {"frmQBCustImport", [] { return new frmQBCustImport; }},
            {"frmQBCustImport, file chosen", [this] { return importWindow(false); }},
            {"frmQBCustImport, customers merged", [this] { return importWindow(true); }},
            {"frmPathQB", [] { return new frmPathQB; }},
            {"frmExport", [] { return new frmExport; }},
            {"frmAboutImport", [] { return new frmAboutImport; }},
        };
        return windows.at(name)();
    }

private Q_SLOTS:
    // The station is shown and mnuIndividual triggered once, before any row runs, so every row
    // starts from that state.
    void initTestCase() {
        started_ = new StartedStation;
        plant_ = &started_->plant;
        station_ = &started_->station;
        station_->show();
        station_->mnuIndividual->trigger();
    }
    // Deleting started_ leaves plant_ and station_ dangling, which is why this runs only after the
    // last row.
    void cleanupTestCase() { delete started_; }

    void everyCaptionShowsWhole_data() {
        QTest::addColumn<QString>("name");
        // The two frmQBCustImport variants open the same window after the clicks importWindow
        // makes.
        for (const char* name : {"Wexbury1",
                                 "frmPath",
                                 "frmAbout",
                                 "frmHelp",
                                 "frmHelpLoc",
                                 "frmGen",
                                 "frmScan",
                                 "frmBarCode",
                                 "frmStartShift",
                                 "frmGotoLunch",
                                 "frmCode",
                                 "frmPasswords",
                                 "frmDepartments",
                                 "frmOper",
                                 "frmEmployees",
                                 "frmConcur",
                                 "frmDelAct",
                                 "frmOpSheet",
                                 "frmBadge",
                                 "frm6Badge3D",
                                 "OEInput",
                                 "frmJobNum",
                                 "frmCategories",
                                 "frmJobData",
                                 "frmCustomer",
                                 "frmCSR",
                                 "frmLocation",
                                 "frmCSRrpt",
                                 "frmTimeClock",
                                 "frmDaily",
                                 "frmActivity",
                                 "frmListings",
                                 "ArchiveMenu",
                                 "frmArchiveT",
                                 "frmArchive",
                                 "frmQBCustImport",
                                 "frmPathQB",
                                 "frmExport",
                                 "frmAboutImport",
                                 "frmQBCustImport, file chosen",
                                 "frmQBCustImport, customers merged"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyCaptionShowsWhole() {
        QFETCH(QString, name);
        QWidget* window = open(name);
        const QStringList faults = faultsOf(window);
        // The shared station is kept, since later rows use it. Every other window is deleted
        // before the check, so a failing row does not leave it open.
        if (window != station_) delete window;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
    }

    // The naming check runs over exactly the same windows as the caption check.
    void everyReachableControlIsNamed_data() { everyCaptionShowsWhole_data(); }
    void everyReachableControlIsNamed() {
        QFETCH(QString, name);
        QWidget* window = open(name);
        const QStringList faults = namingFaultsOf(window);
        if (window != station_) delete window;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
    }

    // The same in every record window's entries, New and Edit, where boxes laid over lists show.
    void everyBoxOfAnEntryIsNamedByItsCaption_data() {
        // A row's name joins the window with its presses, for example "frmCustomer, # lblEdit".
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("presses");  // buttons pressed in turn; "#" picks the first
        const std::pair<const char*, QStringList> entries[] = {
            {"frmDepartments", {"cmdNew"}},
            {"frmDepartments", {"cmdEdit"}},
            {"frmOper", {"cmdNew"}},
            {"frmOper", {"cmdEdit"}},
            {"frmEmployees", {"cmdNew"}},
            {"frmEmployees", {"cmdEdit"}},
            {"frmCSR", {"cmdAdd"}},
            {"frmCSR", {"cmdEdit"}},
            {"frmCustomer", {"lblNew"}},
            {"frmCustomer", {"#", "lblEdit"}},
            {"frmCustomer", {"#", "lblNewCon"}},
            {"frmCategories", {"cmdEdit"}},
            {"OEInput", {"New"}},
            {"OEInput", {"Cut"}},
        };
        for (const auto& [window, presses] : entries)
            QTest::addRow("%s, %s", window, qPrintable(presses.join(u' ')))
                << QString::fromLatin1(window) << presses;
    }
    void everyBoxOfAnEntryIsNamedByItsCaption() {
        QFETCH(QString, name);
        QFETCH(QStringList, presses);
        QWidget* window = open(name);
        window->show();
        // The fill is run at once, so the entry being opened has records to act on.
        if (window->metaObject()->indexOfSlot("tmrFill_Timer()") >= 0)  // read once painted
            QMetaObject::invokeMethod(window, "tmrFill_Timer");
        for (const QString& press : presses) {
            // A press may fail the test itself. After each one the row stops at once and deletes
            // the window, so later presses do not run on a broken state.
            pressOrPickFirst(window, press);
            if (QTest::currentTestFailed()) return delete window;
        }
        // namingFaultsOf shows the window again and processes events, so boxes laid over lists by
        // the presses are in place when read.
        const QStringList faults = namingFaultsOf(window);
        delete window;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
    }
};

// QTEST_MAIN supplies main. The moc include is needed because this Q_OBJECT class is declared in
// the .cpp itself.
QTEST_MAIN(TestWindowCaptions)
#include "test_window_captions.moc"
