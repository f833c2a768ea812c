/*
 * Builds the product categories window and handles its buttons. The list is read again from the
 * database after each change it makes; each item is checkable and carries its category's code.
 * Edit loads the upper ticked category into the boxes, keeping its code in gEditRow and its values
 * in editShown_. Save then adds a category when gEditRow is empty, and otherwise changes it,
 * passing editShown_ so that changes made at another station meanwhile are caught. Delete removes
 * the ticked codes after a question, and closing asks before dropping typing not saved.
 */
#include "orders/frm_categories.h"

#include <QCloseEvent>

#include "common/box_text.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/record_form.h"
#include "common/window_fonts.h"
#include "common/window_frames.h"
#include "common/window_parts.h"
#include "orders/product_categories.h"

namespace {

using parts::make;
using parts::twips;

// All four buttons share the frame's row at top 2445 with size 855 by 375 twips; only the left
// edge differs. An invalid colour, as Exit passes, leaves the button's colours alone.
QPushButton* frameButton(QGroupBox* frame, const char* name, const char* caption, int left,
                         const QColor& back) {
    QPushButton* b =
        parts::button(frame, name, QString::fromLatin1(caption), twips(left, 2445, 855, 375));
    b->setFont(msSansSerif(8.25, true));
    if (back.isValid()) parts::colour(b, {.face = back, .boxFace = back});
    return b;
}

// A row the database refused: the plain reason follows, so the user knows whether to wait for
// another station or change what was typed.
void showNotLoaded(QWidget* window, const DbError& error) {
    MessageBox::show(window,
                     QStringLiteral("An Error Occurred. This will not be loaded to Products "
                                    "Table\r\n") +
                         plainWords(error));
}

}  // namespace

frmCategories::frmCategories(QWidget* parent) : QWidget(parent) {
    parts::prepareWindow(this, "frmCategories",
                         QStringLiteral("Create or Delete Product Categories"), {5415, 3500});
    setFont(msSansSerif(8.25));
    FraCat = make<QGroupBox>(this, QStringLiteral("FraCat"), twips(120, 120, 5055, 3015));
    FraCat->setTitle(QStringLiteral("Product Categories for Classifying Jobs"));
    FraCat->setFont(msSansSerif(9.75, true));
    // The style sheet colours only this frame's title, matched by its object name.
    FraCat->setStyleSheet(QStringLiteral("QGroupBox#FraCat::title { color: %1; }")
                              .arg(parts::shades::kFrameCaption.name()));
    Label1 = parts::label(
        FraCat, "Label1",
        QStringLiteral("Enter New Category Below. Hit Enter or Click Save to Add to List"),
        twips(120, 290, 4875, 255));
    Label2 = parts::label(FraCat, "Label2", QStringLiteral("  ID      Category"),
                          twips(240, 600, 3255, 255));
    Label2->setFont(msSansSerif(8.25, true));
    txtID = parts::box(FraCat, "txtID", twips(120, 870, 555, 330), 2);
    txtCat = parts::box(FraCat, "txtCat", twips(810, 870, 4155, 330), 40);
    parts::nameAfter(txtID, QStringLiteral("ID"));
    parts::nameAfter(txtCat, QStringLiteral("Category"));
    lstCategories =
        make<QListWidget>(FraCat, QStringLiteral("lstCategories"), twips(90, 1320, 4875, 960));
    // Sorting is on, so rows follow the shown text, not stored order; tickedCodes reads them top
    // to bottom.
    lstCategories->setSortingEnabled(true);
    parts::colour(lstCategories,
                  {.face = parts::shades::kPickList, .boxFace = parts::shades::kPickList});
    Command1 = frameButton(FraCat, "Command1", "Delete", 120, parts::shades::kDeleteButton);
    cmdEdit = frameButton(FraCat, "cmdEdit", "Edit", 1920, parts::shades::kEntryButton);
    cmdSave = frameButton(FraCat, "cmdSave", "Save", 2880, parts::shades::kEntryButton);
    Command2 = frameButton(FraCat, "Command2", "Exit", 3840, QColor());
    parts::pressOnceShown({Command1, cmdSave});
    connect(Command1, &QPushButton::clicked, this, &frmCategories::Command1_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmCategories::cmdEdit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmCategories::cmdSave_Click);
    connect(Command2, &QPushButton::clicked, this, &frmCategories::Command2_Click);
    // The frame's caption font is its own; its controls keep the window's.
    parts::nameAfter(lstCategories, QStringLiteral("Product Categories"));
    for (QWidget* control : std::initializer_list<QWidget*>{Label1, txtID, txtCat, lstCategories})
        control->setFont(msSansSerif(8.25));
    parts::enterPresses(txtCat, cmdSave);  // Enter in the name box saves
    fillList();
}

QString frmCategories::databaseFile() const {
    return databaseFileIn(programState().DataPath);
}

void frmCategories::fillList() {
    lstCategories->clear();
    for (const Category& category : categories::readAll(databaseFile()).rows) {
        auto* item = new QListWidgetItem(categories::listText(category));
        // The code is read back from this role, never from the shown text.
        item->setData(Qt::UserRole, category.ProductID);
        // Ticks, not the selection, choose the rows for Edit and Delete; every row starts
        // unticked.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        lstCategories->addItem(item);
    }
}

QStringList frmCategories::tickedCodes() const {
    QStringList codes;
    for (int row = 0; row < lstCategories->count(); ++row)
        if (lstCategories->item(row)->checkState() == Qt::Checked)
            codes << lstCategories->item(row)->data(Qt::UserRole).toString();
    return codes;
}

// Loads the upper ticked category as it is stored now, found by its code.
void frmCategories::cmdEdit_Click() {
    // Cleared first, so Edit with nothing ticked, or with a category gone, leaves the next save
    // adding a category.
    gEditRow.clear();
    const QStringList ticked = tickedCodes();
    if (ticked.isEmpty()) return;
    const std::optional<Category> category = categories::find(databaseFile(), ticked.first());
    if (!category) {
        MessageBox::show(
            this, QStringLiteral("The category %1 is no longer on file.").arg(ticked.first()));
        // The list is filled again so the vanished row disappears from it.
        fillList();
        return;
    }
    gEditRow = category->ProductID;
    // editShown_ holds the row as it is stored now: change compares against it, and typedNotSaved
    // uses it.
    editShown_ = *category;
    txtCat->setText(category->Desc);
    txtID->setText(category->ProductID);
    txtID->setFocus();
}

void frmCategories::cmdSave_Click() {
    // Both boxes must hold text; spaces alone count as text here.
    if (txtID->text().isEmpty() || txtCat->text().isEmpty()) {
        MessageBox::show(this, QStringLiteral("You need to enter both fields to save."),
                         QStringLiteral("Save Category"), QMessageBox::Critical);
        return;
    }
    PostCategory();
}

// A refused row keeps what was typed, so it can be corrected and saved again.
void frmCategories::PostCategory() {
    const Category typed{txtID->text(), txtCat->text()};
    // An empty gEditRow means add. Otherwise the code change is confirmed first, and a No writes
    // nothing and keeps the boxes.
    if (gEditRow.isEmpty()) {
        if (const DbError error = categories::add(databaseFile(), typed); error.isError()) {
            showNotLoaded(this, error);
            return;
        }
    } else if (!codeChangeConfirmed(typed.ProductID) ||
               refusedChange(categories::change(databaseFile(), editShown_, typed))) {
        return;
    }
    // Only after a write succeeds are the boxes cleared and gEditRow emptied, so the next save
    // adds.
    fillList();
    txtCat->clear();
    txtID->clear();
    txtID->setFocus();
    gEditRow.clear();
}

// Jobs name a category by its code: a new code leaves them naming one no category has, so the
// user is asked first, as a deletion asks.
bool frmCategories::codeChangeConfirmed(const QString& code) {
    // Keeping the same code needs no question.
    if (code == gEditRow) return true;
    // jobsNaming gives pairs of code and job count, and none for a code no job names.
    const auto named = categories::jobsNaming(databaseFile(), {gEditRow});
    if (named.isEmpty()) return true;
    // Only one code is asked about, so the first pair holds its count: 1 gives "1 job", 3 gives "3
    // jobs".
    const int jobs = named.first().second;
    return MessageBox::show(this,
                            QStringLiteral("Category %1 is still named by %2 job%3, which will "
                                           "keep a code that names no category.\r\nChange the "
                                           "code to %4 anyway?")
                                .arg(gEditRow)
                                .arg(jobs)
                                .arg(jobs == 1 ? QString() : QStringLiteral("s"), code),
                            {}, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No) == QMessageBox::Yes;
}

// Another station removed or changed the category meanwhile: nothing was written, and the boxes
// show it as stored now.
bool frmCategories::refusedChange(const RowEdit::Outcome& outcome) {
    // A false result lets PostCategory go on clearing the boxes; true stops it.
    if (outcome.ok()) return false;
    if (outcome.status == RowEdit::Status::Failed) {
        showNotLoaded(this, outcome.error);
        return true;
    }
    // Gone: the row under gEditRow no longer exists, so the list is filled again and the boxes
    // keep the typing.
    if (outcome.status == RowEdit::Status::Gone) {
        MessageBox::show(this, QStringLiteral("The category %1 is no longer on file: another "
                                              "station changed its code or deleted it. Nothing "
                                              "was saved.")
                                   .arg(gEditRow));
        fillList();
        return true;
    }
    // Each conflict is named by its box: "Desc" as Category, any other column as ID, each with its
    // value now.
    const QStringList lines = changedElsewhereLines(
        outcome.conflicts,
        [](const QString& column) {
            return column == QLatin1String("Desc") ? QStringLiteral("Category")
                                                   : QStringLiteral("ID");
        },
        [](const RowEdit::Conflict& c) { return c.now.toString(); });
    MessageBox::show(this, QStringLiteral("Category %1 was changed at another station since you "
                                          "chose it:\r\n%2\r\n\r\nNothing was saved. The boxes "
                                          "now show the category as it is: make your change "
                                          "again.")
                               .arg(gEditRow, lines.join(QStringLiteral("\r\n"))));
    // When the code itself is no longer found, the boxes keep the typing and editShown_ stays as
    // it was.
    if (const std::optional<Category> now = categories::find(databaseFile(), gEditRow)) {
        editShown_ = *now;
        txtCat->setText(now->Desc);
        txtID->setText(now->ProductID);
    }
    fillList();
    return true;
}

// A deletion cannot be undone, and jobs keep a deleted code: the user sees both before saying yes.
bool frmCategories::deletionConfirmed(const QStringList& codes) {
    QString question =
        QStringLiteral("Delete the ticked categories (%1)?").arg(codes.join(QStringLiteral(", ")));
    // Adds one sentence for each ticked code that jobs still name, with "job" or "jobs" by its
    // count.
    for (const auto& [code, jobs] : categories::jobsNaming(databaseFile(), codes))
        question += QStringLiteral(
                        "\r\nCategory %1 is still named by %2 job%3, which will keep "
                        "a code that names no category.")
                        .arg(code)
                        .arg(jobs)
                        .arg(jobs == 1 ? QString() : QStringLiteral("s"));
    // No is the default button, so Enter does not delete.
    return MessageBox::show(this, question, {}, QMessageBox::Question,
                            QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No) == QMessageBox::Yes;
}

void frmCategories::Command1_Click() {
    const QStringList ticked = tickedCodes();
    // With nothing ticked, no question is asked and remove is given an empty list.
    if (!ticked.isEmpty() && !deletionConfirmed(ticked)) return;
    if (!isVisible()) return;  // closed while it asked: the answer goes with it
    // A failed removal skips the refill.
    const DbError error = categories::remove(databaseFile(), ticked);
    if (error.isError()) {
        // The ticks stay for the next try: the list read again now would drop them.
        MessageBox::show(
            this, QStringLiteral("The categories could not be deleted: %1").arg(plainWords(error)),
            {}, QMessageBox::Warning);
        return;
    }
    fillList();
}

void frmCategories::Command2_Click() {
    close();
}

// A new category's boxes hold typing once either is filled; an edit's once either differs from
// the category as it was shown.
bool frmCategories::typedNotSaved() const {
    // A new category trims its boxes, so spaces alone are not typing. An edit compares the
    // untrimmed text exactly with the category as it was shown.
    if (gEditRow.isEmpty())
        return !txtID->text().trimmed().isEmpty() || !txtCat->text().trimmed().isEmpty();
    return txtID->text() != editShown_.ProductID || txtCat->text() != editShown_.Desc;
}

// Exit, Esc and the close box drop typing not saved only when the user says so.
void frmCategories::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open with the boxes as typed.
    if (typedNotSaved() &&
        !mayDropChanges(this, gEditRow.isEmpty() ? QStringLiteral("the new category")
                                                 : QStringLiteral("category %1").arg(gEditRow)))
        return event->ignore();
    QWidget::closeEvent(event);
}
