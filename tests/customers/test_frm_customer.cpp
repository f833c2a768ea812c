/*
 * Drives the customer-and-contact window (frmCustomer) against a test database to check what each
 * mode shows, which posts and deletions reach the tables, and which messages the user sees. Each
 * test builds its own Fixture, opens the window, acts through clicks, keys or the shared helpers,
 * and then compares widget state, the captured message texts and rows read back through the
 * fixture's plant. buttons() turns the shown buttons into a short string, so a whole mode is
 * checked in one comparison. everyCustomerRow() snapshots the four customer tables, so that
 * "nothing was written" can be proved. Answers to questions are queued with
 * MessageBox::setNextAnswer before the click that asks them, and MessageBox::clearShown between
 * steps makes each later messages() comparison see only the new texts.
 */
#include <QPointer>
#include <QTest>

#include "../setup/master_windows_support.h"
#include "accessibility_events.h"
#include "closed_while_asking.h"
#include "common/text_rules.h"
#include "customers/frm_customer.h"
#include "held_save.h"
#include "key_typing.h"
#include "setup/gate/frm_code.h"

using namespace mastertest;

namespace {

// Chooses a customer by its place in the name list (namesakes share a text).
void chooseAt(frmCustomer* w, int index) {
    ::chooseAt(w->cboName, index);
}

// findText with MatchExactly returns the first match only, so of two namesakes this always picks
// the one listed first; a later namesake needs chooseAt with its index.
void chooseName(frmCustomer* w, const QString& name) {
    const int index = w->cboName->findText(name, Qt::MatchExactly);
    // A missing name fails the test with the name printed, and returns from this helper before
    // anything is chosen.
    QVERIFY2(index >= 0, qPrintable(name));
    chooseAt(w, index);
}

// Which buttons are shown (capital: and enabled): "Delete Name" D, "Edit" E, "New" N, "Quit" Q,
// "Post Customer" P, "Post Changes" C, customer "Exit no Change" X, contact "New" n,
// "Del Contact" d, "Post Contact" p, contact "Exit no Change" x.
QString buttons(frmCustomer* w) {
    // The order of this array is the order of letters in the returned string, so every expected
    // string in the tests depends on it.
    const std::pair<QPushButton*, char> all[] = {
        {w->lblDelete, 'D'},  {w->lblEdit, 'E'},       {w->lblNew, 'N'},        {w->lblExit, 'Q'},
        {w->lblPostNew, 'P'}, {w->lblPostChange, 'C'}, {w->lblExitNew, 'X'},    {w->lblNewCon, 'n'},
        {w->lblDelCon, 'd'},  {w->lblPostNewCon, 'p'}, {w->lblExitNewCon, 'x'},
    };
    QString out;
    for (const auto& [button, letter] : all) {
        // isVisibleTo(w) is false for a button that is hidden itself or under a hidden parent
        // inside w, so such a button adds nothing to the string.
        if (!button->isVisibleTo(w)) continue;
        const QChar c = QChar::fromLatin1(letter);
        // Letters from 'a' up are the contact buttons: they stay lowercase and take '+' or '-' for
        // enabled. Customer buttons are capital when enabled and lowercase when not. Example:
        // "deNQn-d-" is Delete and Edit shown but disabled, New and Quit enabled, and contact New
        // and Del Contact shown but disabled. The sign after a contact letter tells its 'd' apart
        // from a disabled Delete Name.
        if (letter >= 'a')
            out += QString(c) + (button->isEnabled() ? u'+' : u'-');
        else
            out += button->isEnabled() ? c : c.toLower();
    }
    return out;
}

// Whether a sibling drawn above `w` hides the whole of it.
bool coveredBySibling(const QWidget* w) {
    // This assumes w has a parent widget. Qt keeps the children list in stacking order, with later
    // children drawn above earlier ones, so only the siblings after w can hide it.
    const QObjectList& siblings = w->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
        // Non-widget children such as layouts give null here and are skipped.
        const auto* above = qobject_cast<const QWidget*>(siblings[i]);
        // Only a visible sibling whose rectangle contains all of w's counts; a partial overlap
        // leaves w reported as uncovered.
        if (above && above->isVisible() && above->geometry().contains(w->geometry())) return true;
    }
    return false;
}

// Every row of the four customer tables, every column quoted as stored (Null, text or number).
QStringList everyCustomerRow(const TestPlant& plant) {
    QStringList rows;
    // The table names are fixed literals, so pasting them into the SQL text below needs no
    // quoting.
    for (const QString table : {"CUSTOMERS", "CLIENT", "ADDRESSES", "CONTACTS"}) {
        const QStringList columns =
            plant.column("SELECT 'quote(' || name || ')' FROM pragma_table_info(?)", {table});
        // Every row becomes "TABLE|v1|v2|…" in rowid order. Two snapshots are therefore equal only
        // if no row was added, removed, reordered or changed in any column. This exact form lets a
        // test edit an expected row by replacing a quoted value between pipes.
        rows << plant.column(QStringLiteral("SELECT '%1|' || %2 FROM %1 ORDER BY rowid")
                                 .arg(table, columns.join(" || '|' || ")));
    }
    return rows;
}

// The colour a box is drawn in, read from the screen: a point inside its border, clear of text.
QColor drawnColour(QWidget* box) {
    // grab() renders the box as it is drawn now, so the colour read back includes any palette or
    // style sheet the mode set.
    const QImage image = box->grab().toImage();
    // The point six pixels in from the bottom-right corner is taken as the box's fill.
    return image.pixelColor(image.width() - 6, image.height() - 6);
}

// Notes longer than the notes box shows, over several lines.
const QString kLongNotes = QStringLiteral(
    "Proofs to the studio first.\nCall before nine; the loading dock closes at four and the "
    "night porter signs for nothing larger than a carton.\nInvoices by post.");

// Quayside Prints (customer 40): its default contact Zoë O'Brien, whose Cell is Null and unlike
// the client row's copy, and Yann Le Goff, whose notes run over several lines.
void addQuayside(const TestPlant& plant) {
    // Customer 40 has AcctNo QUAYSIDE, and its client row below is keyed by that account number,
    // as the tests read CLIENT by ClientID = AcctNo.
    plant.exec(
        "INSERT INTO CUSTOMERS (CustomerID, AcctNo, AcctName, MainPhone, SalesManID, "
        "TAXCODEID, Tax, VV) VALUES (40, 'QUAYSIDE', 'Quayside Prints', '(555) 600-1234', "
        "'JS', 'T', -1, '5')");
    // The client row names Zoë as Contact and carries a CellPhone value, while both contact rows
    // below have a Null Cell; the contact tests rely on that difference.
    plant.exec(
        "INSERT INTO CLIENT (ClientID, Name, Addr1, City, Phone, CellPhone, Email, Contact, "
        "CSR, TAXCODE, Tax, VV) VALUES ('QUAYSIDE', 'Quayside Prints', '12 Wharf Road', "
        "'Fairhaven', '(555) 600-9876', '(555) 771-1234', 'old@quayside.example', "
        "'Zoë O''Brien', 'JS', 'T', -1, '5')");
    // Yann's notes are bound as a parameter, so the newlines and semicolon in kLongNotes reach the
    // row unchanged without any SQL escaping.
    plant.exec(
        "INSERT INTO CONTACTS (CustomerID, Name, Phone, Cell, Email, Notes) VALUES "
        "(40, 'Zoë O''Brien', '(555) 600-9000', NULL, 'zoe@quayside.example', "
        "'Proofs by e-mail'), (40, 'Yann Le Goff', '(555) 600-7000', NULL, "
        "'yann@quayside.example', ?)",
        {kLongNotes});
}

// Edit, then Post Changes; true when the window closed, as a post that went through does.
bool editAndPost(frmCustomer* w) {
    // A QPointer turns null when its object is destroyed, which is how a post that closed and
    // deleted the window is told apart from one that left it open.
    QPointer<frmCustomer> open(w);
    w->lblEdit->click();
    w->lblPostChange->click();
    // Let the closed window go without running the station's timers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return open.isNull();
}

// The boxes are set directly, so no focus-leave checks run; tests that need those call
// enterAndLeave. Box 0 is the name, 9 the account number, 1 the address, 6 the main phone and 12
// the contact's phone. With an empty or blank acctNo the window makes up a number itself: the
// tests expect DOCKSIDE for "Dockside \"Crêpes\", Ltd." and STRAEDRU for "Straße Druck GmbH".
void typeNewCustomer(frmCustomer* w, const QString& name, const QString& acctNo) {
    w->lblNew->click();
    w->txtCustomer[0]->setText(name);
    w->txtCustomer[9]->setText(acctNo);
    w->txtCustomer[1]->setText("8 Dock Lane");
    w->txtCustomer[6]->setText("555-700-0001");
    w->txtContact->setText("Ève Marchand");
    w->txtCustomer[12]->setText("555-700-0002");
}

}  // namespace

class TestFrmCustomer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The area opener must be registered once the station has started up. Timer1 is switched off
    // before the window opens, and after Quit it is on again, so leaving the window turns the
    // station's timer back on.
    void theGateOpensTheWindowOverThePausedStation() {
        Fixture<frmCustomer> f;
        f.station.startUp();
        QVERIFY(frmCode::hasAreaOpener(frmCode::Customers));
        f.station.Timer1->setEnabled(false);
        frmCustomer* w = f.open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Customers & Contacts"));
        // The demo data lists 12 customer names; later tests count from that figure.
        QCOMPARE(w->cboName->count(), 12);
        w->lblExit->click();
        QVERIFY(f.station.Timer1->isEnabled());
    }

    // From the keyboard: New (Alt+N) waits in Acct No, and Tab leaves Notes as it leaves a box.
    void aNewCustomerFromTheKeyboard() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Alt+N goes to whatever holds focus, as a user's keypress would. QTRY_COMPARE retries,
        // because focus may settle on Acct No only after queued events run.
        QTest::keyClick(w->focusWidget(), Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(w->focusWidget(), w->txtCustomer[9]);
        w->txtNotes->setFocus(Qt::TabFocusReason);
        const QString notes = w->txtNotes->toPlainText();
        // Notes is a multi-line box, and a plain Tab could insert a tab character. The text is
        // compared before and after, and focus must have moved on.
        QTest::keyClick(w->txtNotes, Qt::Key_Tab);
        QCOMPARE(w->txtNotes->toPlainText(), notes);
        QVERIFY(w->focusWidget() != w->txtNotes);
    }

    void eachModeShowsItsButtons() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        QCOMPARE(buttons(w), QStringLiteral("deNQn-d-"));  // browse, opened
        chooseName(w, "Maple Street Realty");
        QCOMPARE(buttons(w), QStringLiteral("DENQn+d-"));  // browse, customer shown
        QVERIFY(w->txtCustomer[0]->isReadOnly());
        // Typing a contact's name into the combo's edit text, with nothing picked from the list,
        // is enough to enable Del Contact.
        w->cboContact->setEditText("Derek Moss");
        QCOMPARE(buttons(w), QStringLiteral("DENQn+d+"));
        w->lblEdit->click();
        // Edit shows Delete Name disabled with Post Changes and Exit no Change. The name becomes
        // writable while the account number stays read-only.
        QCOMPARE(buttons(w), QStringLiteral("dCX"));  // edit
        QVERIFY(!w->txtCustomer[0]->isReadOnly());
        QVERIFY(w->txtCustomer[9]->isReadOnly());
        // During an edit Delete Name's left edge is expected at 1440 twips, converted by the
        // shared text rules.
        QCOMPARE(w->lblDelete->x(), text::twipsToPixels(1440));
        w->lblExitNew->click();
        QCOMPARE(buttons(w), QStringLiteral("deNQn-d-"));
        w->lblNew->click();
        // A new customer shows only Post Customer and Exit no Change. Acct No becomes writable and
        // txtName is hidden.
        QCOMPARE(buttons(w), QStringLiteral("PX"));  // new customer
        QVERIFY(!w->txtCustomer[9]->isReadOnly());
        QVERIFY(w->txtName->isHidden());
        w->lblExitNew->click();
        chooseName(w, "Maple Street Realty");
        w->lblNewCon->click();
        QCOMPARE(buttons(w), QStringLiteral("p+x+"));  // new contact
        QVERIFY(w->txtCustomer[0]->isReadOnly());
        QVERIFY(!w->txtContact->isReadOnly());
        // Nothing was typed into the new contact, so choosing another customer ends the entry
        // without a question and returns to browse with that customer shown.
        chooseName(w,
                   "Harbor View Dental Group");  // the new contact's entry ends with its customer
        QCOMPARE(buttons(w), QStringLiteral("DENQn+d-"));
        QVERIFY(w->txtContact->isReadOnly());
    }

    void aChosenCustomerShowsItsDetailsAndContacts() {
        Fixture<frmCustomer> f;
        // Customer 32 repeats the demo customer's name, customer 30 shares its start, and customer
        // 31's semicolons check that such a name is listed and shown as one text.
        f.plant.exec(
            "INSERT INTO CUSTOMERS (CustomerID, AcctNo, AcctName) VALUES "
            "(30, 'MAPLE2', 'Maple Street Realty West'), (31, 'SEMI', 'Semi;;;Colon'), "
            "(32, 'MAPLE3', 'Maple Street Realty')");
        frmCustomer* w = f.open();
        const int maple = w->cboName->findText("Maple Street Realty");
        // The two namesakes sit together in the list, with the longer "West" name after them.
        QCOMPARE(items(w->cboName).mid(maple, 3),
                 (QStringList{"Maple Street Realty", "Maple Street Realty",
                              "Maple Street Realty West"}));
        chooseAt(w, maple);  // the demo's one, listed before its later namesake
        // The demo customer is told apart from its namesake by account number 000102 and by its
        // address and phone.
        QCOMPARE(w->txtCustomer[9]->text(), QStringLiteral("000102"));
        QCOMPARE(w->txtCustomer[1]->text(), QStringLiteral("45 Maple Street"));
        QCOMPARE(w->txtCustomer[6]->text(), QStringLiteral("555-260-7733"));
        QCOMPARE(w->cboSales->currentText(), QStringLiteral("Julie Sorensen"));
        QCOMPARE(items(w->cboContact), (QStringList{"Derek Moss", "Paula Jennings"}));
        // Paula Jennings is the default contact and is shown first, although Derek Moss comes
        // first in the contact list.
        QCOMPARE(w->txtContact->text(), QStringLiteral("Paula Jennings"));
        w->cboContact->setCurrentIndex(0);
        // Picking Derek Moss replaces the contact's phone (box 12) and notes with his own.
        chooseAt(w->cboContact, 0);
        QCOMPARE(w->txtCustomer[12]->text(), QStringLiteral("555-260-7740"));
        QCOMPARE(w->txtNotes->toPlainText(), QStringLiteral("Signs off on open-house flyers"));
        // maple + 1 is customer 32, which has no client row, so its address box is empty.
        chooseAt(w, maple + 1);
        QCOMPARE(w->txtCustomer[9]->text(), QStringLiteral("MAPLE3"));
        QCOMPARE(w->txtCustomer[1]->text(), QString());
        chooseName(w, "Maple Street Realty West");
        QCOMPARE(w->txtCustomer[9]->text(), QStringLiteral("MAPLE2"));
        chooseName(w, "Semi;;;Colon");
        QCOMPARE(w->txtCustomer[0]->text(), QStringLiteral("Semi;;;Colon"));
        // The semicolon name shows whole in the name box and finds its own account number.
        QCOMPARE(w->txtCustomer[9]->text(), QStringLiteral("SEMI"));
    }

    // A customer with nothing on file but its name, chosen after one with every box filled and
    // a contact with notes chosen: no box, list or note of the first stays.
    void aBareCustomerChosenNextShowsNothingOfTheOneBefore() {
        // Customer 32 has only a name and an account number; it is chosen after a customer with
        // every box filled.
        Fixture<frmCustomer> f;
        f.plant.exec(
            "INSERT INTO CUSTOMERS (CustomerID, AcctNo, AcctName) VALUES (32, 'BARE', 'Bare "
            "Bones Print')");
        frmCustomer* w = f.open();
        chooseName(w, "Maple Street Realty");
        chooseAt(w->cboContact, 0);
        // This guards the test's premise: the customer shown first has notes and a sales person to
        // leave behind.
        QVERIFY(!w->txtNotes->toPlainText().isEmpty() && !w->cboSales->currentText().isEmpty());
        chooseName(w, "Bare Bones Print");
        QStringList shown;
        // Every txtCustomer box is read, so the check covers boxes added later without knowing
        // their count.
        for (QLineEdit* box : w->txtCustomer) shown << box->text();
        shown << w->cboSales->currentText() << items(w->cboContact).join(',')
              << w->txtContact->text() << w->txtNotes->toPlainText();
        // Except for the name (box 0) and the account number (box 9), every entry, including the
        // sales person, contact list, contact name and notes, must be empty.
        QStringList expected(shown.size(), QString());
        expected[0] = "Bare Bones Print";
        expected[9] = "BARE";
        QCOMPARE(shown, expected);
    }

    // A screen reader hears each drop-down's new value, picked or filled in for the customer.
    void theDropDownsTellAScreenReaderTheirNewValues() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        // The recorder is made after the window opens, so only values announced from the next
        // choice on are seen.
        AccessibilityEvents told;
        chooseName(w, "Maple Street Realty");
        QCOMPARE(told.lastValue(w->cboName), QStringLiteral("Maple Street Realty"));
        // Filling in the default contact counts as a new value of the contact drop-down and is
        // announced like a pick.
        QCOMPARE(told.lastValue(w->cboContact), QStringLiteral("Paula Jennings"));
        chooseAt(w->cboContact, w->cboContact->findText("Derek Moss"));
        QCOMPARE(told.lastValue(w->cboContact), QStringLiteral("Derek Moss"));
        // Choosing the same customer again announces Paula Jennings afresh after Derek Moss had
        // been picked.
        chooseName(w, "Maple Street Realty");
        QCOMPARE(told.lastValue(w->cboContact), QStringLiteral("Paula Jennings"));
    }

    void aNewCustomerIsShownAndItsNextContactIsItsOwn() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        // Cobalt is shown first so that the later contact check proves the new contact goes to the
        // new customer, not the one shown before.
        chooseName(w, "Cobalt Brewing Company");  // another customer shown before
        typeNewCustomer(w, "Dockside \"Crêpes\", Ltd.", "");
        w->lblPostNew->click();
        QCOMPARE(messages(), QStringList());
        // The number was left empty and has been derived from the name. The customer list grows
        // from 12 to 13, and the window is back in browse with Del Contact shown.
        QCOMPARE(w->txtCustomer[9]->text(), QStringLiteral("DOCKSIDE"));
        QCOMPARE(w->cboName->count(), 13);
        QCOMPARE(buttons(w), QStringLiteral("DENQn+d-"));
        // The new customer's id is read back to compare with the contact's CustomerID below.
        const QString id = f.plant
                               .column(
                                   "SELECT CustomerID FROM CUSTOMERS WHERE AcctNo = "
                                   "'DOCKSIDE'")
                               .value(0);
        // The contact phone typed in box 12 is stored as the client row's Phone.
        QCOMPARE(f.plant.column("SELECT Phone FROM CLIENT WHERE ClientID = 'DOCKSIDE'"),
                 QStringList{"555-700-0002"});
        w->lblNewCon->click();
        w->txtContact->setText("Second Person");
        w->lblPostNewCon->click();
        // The contact posted after the customer carries the new customer's id, not Cobalt's.
        QCOMPARE(f.plant.column("SELECT CustomerID FROM CONTACTS WHERE Name = 'Second Person'"),
                 QStringList{id});
        // Ève Marchand, typed as the contact when the customer was entered, is on file as a
        // contact of its own next to the one just posted.
        QCOMPARE(items(w->cboContact), (QStringList{"Second Person", "Ève Marchand"}));
        QCOMPARE(buttons(w), QStringLiteral("DENQn+d+"));
    }

    void newCustomerChecksWhenBoxesAreLeft() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        // The window must be active for the focus moves made by enterAndLeave to deliver
        // focus-out.
        QVERIFY(activate(w));
        typeNewCustomer(w, "Harbor Two", "harborvi");
        // Leaving Acct No checks it against the numbers on file without regard to case: "harborvi"
        // is refused as Harbor View's number, and the box is emptied.
        enterAndLeave(w->txtCustomer[9], w->txtCustomer[1]);
        QCOMPARE(messages(), QStringList{"Sorry but this Account Number Exists! Try Again.\r\n"
                                         "harborvi is held by Harbor View Dental Group."});
        QCOMPARE(w->txtCustomer[9]->text(), QString());
        MessageBox::clearShown();
        w->txtCustomer[9]->setText("HARB2");
        // Box 11 is the penalty. "0" passes its check on leaving, "ab" is refused with the range
        // message and emptied.
        w->txtCustomer[11]->setText("0");
        enterAndLeave(w->txtCustomer[11], w->txtCustomer[1]);
        QCOMPARE(messages(), QStringList());
        w->txtCustomer[11]->setText("ab");
        enterAndLeave(w->txtCustomer[11], w->txtCustomer[1]);
        QCOMPARE(messages(), QStringList{"Value Must be between -9% and 99% Only"});
        QCOMPARE(w->txtCustomer[11]->text(), QString());
        MessageBox::clearShown();
        w->txtCustomer[0]->clear();
        // A name emptied after the other checks is refused at Post Customer. The window stays in
        // new-customer mode and CUSTOMERS keeps its 12 rows.
        w->lblPostNew->click();
        QCOMPARE(messages(), QStringList{"You Cannot Post a Null Name!"});
        QCOMPARE(buttons(w), QStringLiteral("PX"));  // still entering
        QCOMPARE(f.plant.rowCount("CUSTOMERS"), 12);
    }

    void postChangesWritesAndClosesOrSaysWhyNot() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        chooseName(w, "Tri-County School District");
        w->lblEdit->click();
        w->txtCustomer[1]->setText("901 Education Way");
        w->cboSales->setCurrentIndex(2);
        chooseAt(w->cboSales, 2);
        // A lone minus sign is refused at Post Changes, and the message there names the penalty,
        // unlike the one given on leaving the box.
        w->txtCustomer[11]->setText("-");
        w->lblPostChange->click();
        QCOMPARE(messages(), QStringList{"Value of Penalty Must be between -9% and 99% Only"});
        QVERIFY(w->isVisible());
        MessageBox::clearShown();
        w->txtCustomer[11]->setText("0");
        // This trigger aborts every update of ADDRESSES only.
        f.plant.exec(
            "CREATE TRIGGER refuse BEFORE UPDATE ON ADDRESSES BEGIN "
            "SELECT RAISE(ABORT, 'locked by the office'); END");
        w->lblPostChange->click();
        // The client row keeps its old address although only ADDRESSES refused, so the client and
        // address updates of one post are stored together or not at all.
        QVERIFY(messages().value(0).startsWith("Nothing was saved: The change was refused"));
        QCOMPARE(f.plant.column("SELECT Addr1 FROM CLIENT WHERE ClientID = 'TRICOUNT'"),
                 QStringList{"900 Education Way"});
        QVERIFY(w->isVisible());
        MessageBox::clearShown();
        f.plant.exec("DROP TRIGGER refuse");
        // With the trigger gone the same post goes through and hides the window. The sales person
        // picked at index 2 is stored as CSR AB, and penalty "0" as VV 0.
        w->lblPostChange->click();
        QCOMPARE(messages(), QStringList());
        QVERIFY(!w->isVisible());
        QCOMPARE(f.plant.column("SELECT Addr1||'|'||CSR||'|'||VV FROM CLIENT "
                                "WHERE ClientID = 'TRICOUNT'"),
                 QStringList{"901 Education Way|AB|0"});
    }

    // An edit of Harbor View Dental Group with its address retyped, or left alone, and a way
    // out taken: Esc runs "Exit no Change".
    void theWaysOutOfAnEditAskBeforeTypingIsDropped_data() {
        // wayOutRows builds the rows that the test reads as way, changed and drop.
        wayOutRows({"Esc", "lblExitNew", "close"});
    }
    void theWaysOutOfAnEditAskBeforeTypingIsDropped() {
        QFETCH(QString, way);
        QFETCH(bool, changed);
        QFETCH(bool, drop);
        Fixture<frmCustomer> f;
        QPointer<frmCustomer> w = f.open();
        // The snapshot is taken before anything is chosen, so neither dropping nor keeping may
        // write any row.
        const QStringList before = everyCustomerRow(f.plant);
        chooseName(w, "Harbor View Dental Group");
        press(w->lblEdit);
        if (changed) retype(w->txtCustomer[1], "1 Quay Street");
        takeWayOut(w, way);
        // askedForWayOut gives the messages expected for this row, given this question text.
        QCOMPARE(messages(), askedForWayOut("Your changes to customer Harbor View Dental Group "
                                            "are not saved.\n\nDrop them?"));
        QCOMPARE(everyCustomerRow(f.plant), before);
        // The typing survives only if there was typing and the user declined to drop it.
        const bool kept = changed && !drop;
        // Closing the window ends it unless the typing is kept; Esc and Exit no Change leave the
        // window shown either way.
        QCOMPARE(w->isVisible(), kept || way != "close");
        if (!w->isVisible()) return;
        QCOMPARE(w->lblPostChange->isVisible(), kept);
        // A dropped edit leaves the address box empty rather than showing Harbor View's address
        // again.
        QCOMPARE(w->txtCustomer[1]->text(), kept ? "1 Quay Street" : "");
    }

    // A new contact of Harbor View Dental Group typed, or not, and a way out taken: Esc runs the
    // contact's "Exit no Change"; another customer chosen ends the entry.
    void theWaysOutOfANewContactAskBeforeTypingIsDropped_data() {
        wayOutRows({"Esc", "lblExitNewCon", "another customer"});
    }
    void theWaysOutOfANewContactAskBeforeTypingIsDropped() {
        QFETCH(QString, way);
        QFETCH(bool, changed);
        QFETCH(bool, drop);
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        const QStringList before = everyCustomerRow(f.plant);
        chooseName(w, "Harbor View Dental Group");
        press(w->lblNewCon);
        if (changed) retype(w->txtContact, "Nobody");
        if (way == "another customer") {
            // The question comes up inside the customer choice, so its answer has to be queued
            // before chooseName runs.
            answerWayOutAhead();
            chooseName(w, "Maple Street Realty");
        } else {
            takeWayOut(w, way);
        }
        QCOMPARE(messages(),
                 askedForWayOut("Your changes to the new contact are not saved.\n\nDrop them?"));
        QCOMPARE(everyCustomerRow(f.plant), before);
        const bool kept = changed && !drop;
        QCOMPARE(w->lblPostNewCon->isVisible(), kept);
        // Choosing another customer moves to Maple only when the new contact was dropped; a kept
        // contact holds Harbor View.
        QCOMPARE(w->txtName->text(), kept || way != "another customer" ? "Harbor View Dental Group"
                                                                       : "Maple Street Realty");
        if (kept) QCOMPARE(w->txtContact->text(), QStringLiteral("Nobody"));
        // When the entry is kept, the customer list is also turned back to Harbor View, so list
        // and boxes agree.
        if (kept) QCOMPARE(w->cboName->currentText(), QStringLiteral("Harbor View Dental Group"));
    }

    void exitNoChangeLeavesANewContactUnposted() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        chooseName(w, "Harbor View Dental Group");
        w->lblNewCon->click();
        w->txtContact->setText("Nobody");
        // Yes answers the drop question that the typed name causes.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->lblExitNewCon->click();
        // Leaving the entry shows the customer's default contact, Linda Farrow, again, and browse
        // buttons return.
        QCOMPARE(w->txtContact->text(), QStringLiteral("Linda Farrow"));
        QCOMPARE(buttons(w), QStringLiteral("DENQn+d-"));
        QCOMPARE(f.plant.column("SELECT 1 FROM CONTACTS WHERE Name = 'Nobody'").size(), 0);
    }

    // A Yes given to the window closed while it asked deletes neither the customer nor the
    // contact shown; a deletion refused as busy leaves them shown, for the same press after.
    void aDeletionNotMadeLeavesTheRowsAndTheWindow_data() {
        // Two buttons times two ways make four rows.
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("held");
        for (const bool held : {false, true}) {
            const char* way = held ? "the database held" : "closed while asking";
            QTest::addRow("Delete Name, %s", way) << "lblDelete" << held;
            QTest::addRow("Del Contact, %s", way) << "lblDelCon" << held;
        }
    }
    void aDeletionNotMadeLeavesTheRowsAndTheWindow() {
        QFETCH(QString, button);
        QFETCH(bool, held);
        Fixture<frmCustomer> f;
        // The snapshot is taken before the window opens, so even opening must write nothing.
        const QStringList before = everyCustomerRow(f.plant);
        frmCustomer* w = f.open();
        chooseName(w, "Maple Street Realty");
        QVERIFY(choose(w->cboContact, "Derek Moss"));
        // The button is found by object name, which must equal its member name.
        auto* remove = w->findChild<QPushButton*>(button);
        QVERIFY(remove->isVisible() && remove->isEnabled());
        if (held) {
            heldsave::deleteWhileHeldLeavesTheWindow(f.plant.databaseFile(), w,
                                                     [remove] { press(remove); });
        } else {
            QVERIFY(closedWhileAsking(w, [remove] { press(remove); }));
            // Without the hold, the first message must be the delete question that was on screen
            // when the window was closed.
            QVERIFY(messages().value(0).startsWith("Are you sure you want to Delete this"));
        }
        QCOMPARE(everyCustomerRow(f.plant), before);
    }

    void deletionsAskFirstAndTakeTheShownRows() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        // Delete Name is enabled by hand, with no customer shown, only to reach its guard message.
        w->lblDelete->setEnabled(true);
        w->lblDelete->click();
        QCOMPARE(messages(), QStringList{"You Must Have A Customer Displayed Before Deleting!"});
        MessageBox::clearShown();
        chooseName(w, "Maple Street Realty");
        w->cboContact->setEditText("Derek Moss");
        // No to the contact question keeps Derek Moss's row.
        MessageBox::setNextAnswer(QMessageBox::No);
        w->lblDelCon->click();
        QCOMPARE(f.plant.column("SELECT 1 FROM CONTACTS WHERE Name = 'Derek Moss'").size(), 1);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->lblDelCon->click();
        // Yes deletes him, and the last message shown has the title Warning.
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Warning"));
        QCOMPARE(f.plant.column("SELECT 1 FROM CONTACTS WHERE Name = 'Derek Moss'").size(), 0);
        // The client row's default contact stays Paula Jennings, since the deleted contact was not
        // the default.
        QCOMPARE(f.plant.column("SELECT Contact FROM CLIENT WHERE ClientID = '000102'"),
                 QStringList{"Paula Jennings"});
        // After a contact is deleted, the window returns to its opened state with no customer
        // shown.
        QCOMPARE(buttons(w), QStringLiteral("deNQn-d-"));
        chooseName(w, "Harbor View Dental Group");
        MessageBox::clearShown();
        MessageBox::setNextAnswer(QMessageBox::No);
        w->lblDelete->click();
        // No to the customer question shows only that question.
        QCOMPARE(messages(), QStringList{"Are you sure you want to Delete this customer?"});
        chooseName(w, "Maple Street Realty");
        MessageBox::setNextAnswer(QMessageBox::Yes);
        // Deleting Maple asks two questions, so two answers are queued; with both Yes, its name
        // leaves the list and CUSTOMERS drops to 11 rows.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->lblDelete->click();
        QCOMPARE(w->cboName->findText("Maple Street Realty"), -1);
        QCOMPARE(f.plant.rowCount("CUSTOMERS"), 11);
    }

    void openingAndPostingWithoutAChangeKeepsEveryRow() {
        Fixture<frmCustomer> f;
        // Values another program may leave: 14-character phones, a main phone and e-mail unlike
        // the client row's and the contact's, a tax code the window would flag otherwise, a
        // penalty stored with a blank, no client row, a default contact without a contact row,
        // an address row unlike the client row, quotes and accents.
        f.plant.exec(
            "INSERT INTO CUSTOMERS (CustomerID, AcctNo, AcctName, MainPhone, MainEmail, "
            "SalesManID, TAXCODEID, Tax, VV, Notes) VALUES "
            "(40, 'QUAYSIDE', 'Quayside \"Café\" Prints', '(555) 600-1234', "
            "'billing@quayside.example', 'JS', 'T', -1, '5', 'Own notes'), "
            "(41, 'NOCLIENT', 'Ödön''s Nowhere Supply', '(555) 600-0000', "
            "'odon@nowhere.example', 'MK', '', -1, ' ', NULL), "
            "(42, 'GHOSTCON', 'Ghost Contact Ltd', '555-600-4242', 'main@ghost.example', NULL, "
            "'0', 0, '0', NULL)");
        f.plant.exec(
            "INSERT INTO CLIENT (ClientID, Name, Addr1, City, Phone, CellPhone, Email, Contact, "
            "CSR, TAXCODE, Tax, VV) VALUES "
            "('QUAYSIDE', 'Quayside \"Café\" Prints', '12 Wharf Road', 'Fairhaven', "
            "'(555) 600-9876', '(555) 771-1234', 'old@quayside.example', 'Zoë O''Brien', 'MK', "
            "'T', -1, ' 5'), "
            "('GHOSTCON', 'Ghost Contact Ltd', '1 Nowhere', 'Fairhaven', '555-600-4243', NULL, "
            "'ghost@ghost.example', 'Nobody Here', '', '0', 0, '0')");
        f.plant.exec(
            "INSERT INTO ADDRESSES (CustomerID, ADDRESSTYPEID, ADDRESSNAME, STREET1, CITY, "
            "MAINADDRESS) VALUES (40, 'M', 'Main', '12 Wharf Rd.', 'Fairhaven', -1)");
        f.plant.exec(
            "INSERT INTO CONTACTS (CustomerID, Name, Phone, Cell, Email, Notes) VALUES "
            "(40, 'Zoë O''Brien', '(555) 600-9000', '(555) 771-9999', 'zoe@quayside.example', "
            "'Proofs by e-mail')");
        // Both snapshots are taken before start-up, so neither start-up nor any window may write a
        // row.
        const QStringList before = everyCustomerRow(f.plant);
        const QStringList customers =
            f.plant.column("SELECT AcctName FROM CUSTOMERS ORDER BY CustomerID");
        f.station.startUp();
        for (const QString& name : customers) {
            // Each pass needs a new window, because a post that went through closes the one
            // before.
            frmCustomer* w = firstpaint::showFilled<frmCustomer>();
            chooseName(w, name);
            // The main phone shows exactly as stored, with no reformatting of the 14-character
            // forms.
            QCOMPARE(w->txtCustomer[6]->text(),
                     f.plant.column("SELECT MainPhone FROM CUSTOMERS WHERE AcctName = ?", {name})
                         .value(0));
            // The customer's name is printed on failure, so a failing row is named.
            QVERIFY2(editAndPost(w), qPrintable(name));
            QVERIFY2(everyCustomerRow(f.plant) == before, qPrintable(name));
        }

        // A changed main phone is stored whole, as the main phone only: the contact's phone in
        // the client row stays, and so does the main e-mail, shown nowhere.
        frmCustomer* w = firstpaint::showFilled<frmCustomer>();
        chooseName(w, "Quayside \"Café\" Prints");
        w->lblEdit->click();
        w->txtCustomer[6]->setText("(555) 600-1299");
        w->lblPostChange->click();
        // The retyped phone is stored as typed, parentheses included, and MainEmail is kept as it
        // was.
        QCOMPARE(f.plant.column("SELECT MainPhone || '|' || MainEmail FROM CUSTOMERS "
                                "WHERE CustomerID = 40"),
                 QStringList{"(555) 600-1299|billing@quayside.example"});
        QCOMPARE(f.plant.column("SELECT Phone || '|' || Email FROM CLIENT "
                                "WHERE ClientID = 'QUAYSIDE'"),
                 QStringList{"(555) 600-9876|old@quayside.example"});
    }

    // Another station changes the customer while it is shown: a post writes only the boxes the
    // user changed, beside the other station's change; a box changed there too stops the post.
    void aPostWritesOnlyWhatTheUserChanged() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        chooseName(w, "Tri-County School District");
        w->lblEdit->click();
        // The other station's change lands after Edit, that is, after the boxes were filled.
        f.plant.exec(
            "UPDATE CLIENT SET City = 'Linden Falls', Zip = '45013' "
            "WHERE ClientID = 'TRICOUNT'");
        w->txtCustomer[1]->setText("901 Education Way");
        w->lblPostChange->click();
        QCOMPARE(messages(), QStringList());
        // Addr1 comes from the user while City and Zip are the other station's values, so the post
        // did not write back the boxes the user left alone.
        QCOMPARE(f.plant.column("SELECT Addr1 || '|' || City || '|' || Zip FROM CLIENT "
                                "WHERE ClientID = 'TRICOUNT'"),
                 QStringList{"901 Education Way|Linden Falls|45013"});

        // The first post closed its window, so a fresh one is shown for the conflict case.
        w = firstpaint::showFilled<frmCustomer>();
        chooseName(w, "Tri-County School District");
        w->lblEdit->click();
        // The other station changes the same column that the user then retypes.
        f.plant.exec("UPDATE CLIENT SET Addr1 = '5 Campus Drive' WHERE ClientID = 'TRICOUNT'");
        w->txtCustomer[1]->setText("903 Education Way");
        w->txtCustomer[6]->setText("555-000-0003");
        w->lblPostChange->click();
        // The message names each conflicting box with its value now on file.
        QCOMPARE(messages(),
                 QStringList{"Customer Tri-County School District was changed at another station "
                             "since it was shown:\r\nAddress is now 5 Campus Drive\r\n\r\n"
                             "Nothing was saved. The boxes now show the customer as it is: make "
                             "your changes again."});
        QVERIFY(w->isVisible() && w->lblPostChange->isVisible());
        // The box now shows the other station's value, and the main phone typed alongside was not
        // stored either.
        QCOMPARE(w->txtCustomer[1]->text(), QStringLiteral("5 Campus Drive"));
        QCOMPARE(f.plant.column("SELECT MainPhone FROM CUSTOMERS WHERE AcctNo = 'TRICOUNT'"),
                 QStringList{"(555) 390-1100"});
        MessageBox::clearShown();
        // The shown values now match the row, so the same retyping posts without a conflict.
        w->txtCustomer[1]->setText("903 Education Way");
        w->lblPostChange->click();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(f.plant.column("SELECT Addr1 FROM CLIENT WHERE ClientID = 'TRICOUNT'"),
                 QStringList{"903 Education Way"});
    }

    // Another program holds the database at Post Changes: the window says so and stays a clean
    // edit with the typing, and Post Changes after the hold stores the address alone.
    void aPostWhileTheDatabaseIsHeldIsStoredAfter() {
        Fixture<frmCustomer> f;
        QPointer<frmCustomer> w = f.open();
        chooseName(w, "Tri-County School District");
        // The snapshot is taken after choosing, just before the edit that is held.
        const QStringList before = everyCustomerRow(f.plant);
        press(w->lblEdit);
        heldsave::saveWhileHeldThenAfter(f.plant.databaseFile(), w->txtCustomer[1],
                                         "901 Education Way", [&w] {
                                             // The QPointer guard presses Post Changes only if the
                                             // window still exists and is still in its edit mode.
                                             if (w && buttons(w) == "dCX") press(w->lblPostChange);
                                         });
        QStringList expected = before;
        // Only values that are exactly '900 Education Way' between pipes are replaced; the comment
        // names the client row and its main address as the two rows.
        for (QString& row : expected)  // the client row and its main address
            row.replace("|'900 Education Way'|", "|'901 Education Way'|");
        // This proves the replacement matched at least one row, so the comparison below is not
        // trivially equal.
        QVERIFY(expected != before);
        QCOMPARE(everyCustomerRow(f.plant), expected);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // After the post went through the window was deleted, once deferred deletes ran.
        QVERIFY(w.isNull());
    }

    // A new customer posted while the database is held is stored whole after the hold, once.
    void aNewCustomerWhileTheDatabaseIsHeldIsStoredAfter() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        const QStringList before = everyCustomerRow(f.plant);
        typeNewCustomer(w, "Dockside Crepes", "DOCKSIDE");
        // The lambda presses Post Customer for the hold helper.
        heldsave::saveWhileHeldThenAfter(f.plant.databaseFile(), w->txtCustomer[1], "8 Dock Lane",
                                         [w] { press(w->lblPostNew); });
        QCOMPARE(f.plant.column("SELECT Name || '|' || Addr1 || '|' || Phone FROM CLIENT "
                                "WHERE ClientID = 'DOCKSIDE'"),
                 QStringList{"Dockside Crepes|8 Dock Lane|555-700-0002"});
        // A single CUSTOMERS row under the number shows the held post was not stored twice.
        QCOMPARE(f.plant.column("SELECT count(*) FROM CUSTOMERS WHERE AcctNo = 'DOCKSIDE'"),
                 QStringList{"1"});
        // Each of the four tables gains one row: customer, client, main address and the contact
        // typed with it.
        QCOMPARE(everyCustomerRow(f.plant).size(), before.size() + 4);  // one row per table
    }

    // The contact shown is written like the customer: only the boxes the user changed, while the
    // contact row still holds what they showed. So is a contact picked from the list during the
    // edit, which becomes the default contact. Zoë's Cell is Null and unlike the client row's
    // copy, which follows the default contact's; Yann's Cell is Null and his notes are longer
    // than a line.
    void aPostWritesOnlyTheContactBoxesTheUserChanged_data() {
        // An empty name keeps Zoë, the default contact.
        QTest::addColumn<QString>("picked");     // chosen in the contact list after Edit
        QTest::addColumn<QString>("elsewhere");  // run after Edit, before Post Changes
        QTest::addColumn<int>("box");            // txtCustomer index retyped, -1: untouched
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("contact");  // the default or picked contact's row
        // Quoted values joined as "cell|contact", in the form everyCustomerRow uses.
        QTest::addColumn<QString>("client");       // the client row's Cell and default contact
        const QString zoe = "Zoë O'Brien", yann = "Yann Le Goff";
        const QString email = "'zoe@quayside.example'|'Proofs by e-mail'";
        const QString yannRow =
            "'(555) 600-7000'|NULL|'yann@quayside.example'|'" + kLongNotes + "'";
        // The client row as addQuayside left it: Zoë's number as CellPhone and Zoë as Contact.
        const QString keptClient = "'(555) 771-1234'|'Zoë O''Brien'";
        // Yann as default, with the client row's CellPhone following his Null Cell.
        const QString yannClient = "NULL|'Yann Le Goff'";
        // With nothing touched, Zoë's row stays exactly as inserted, Null Cell included.
        QTest::newRow("untouched")
            << ""
            << "" << -1 << ""
            << "" << QStringList{"'(555) 600-9000'|NULL|" + email} << keptClient;
        // The other station's Email and Notes remain beside the user's new phone.
        QTest::newRow("other columns kept")
            << ""
            << "UPDATE CONTACTS SET Email = 'zoe@new.example', Notes = 'Call first' "
               "WHERE Name = 'Zoë O''Brien'"
            << 12 << "(555) 600-9111"
            << "" << QStringList{"'(555) 600-9111'|NULL|'zoe@new.example'|'Call first'"}
            << keptClient;
        // A cell typed in box 7 goes to Zoë's row, and, because she is the default, to the client
        // row's CellPhone.
        QTest::newRow("the contact's Cell, not the client row's")
            << ""
            << "" << 7 << "(555) 771-5555"
            << "" << QStringList{"'(555) 600-9000'|'(555) 771-5555'|" + email}
            << "'(555) 771-5555'|'Zoë O''Brien'";
        // A change to the same column elsewhere refuses the post and keeps the other station's
        // phone.
        QTest::newRow("same column told")
            << ""
            << "UPDATE CONTACTS SET Phone = '(555) 600-9222' WHERE Name = 'Zoë O''Brien'" << 12
            << "(555) 600-9111"
            << "Customer Quayside Prints was changed at another station since it was shown:\r\n"
               "Contact's Phone is now (555) 600-9222\r\n\r\nNothing was saved. The boxes now "
               "show the customer as it is: make your changes again."
            << QStringList{"'(555) 600-9222'|NULL|" + email} << keptClient;
        // A contact deleted elsewhere refuses the post and leaves no row.
        QTest::newRow("deleted meanwhile")
            << ""
            << "DELETE FROM CONTACTS WHERE Name = 'Zoë O''Brien'" << 12 << "(555) 600-9111"
            << "Contact Zoë O'Brien is no longer on file: another station deleted it. Nothing "
               "was saved."
            << QStringList() << keptClient;
        // Picking Yann makes him the default contact even though nothing is typed, so the client
        // row's contact and cell change.
        QTest::newRow("picked, untouched") << yann << "" << -1 << ""
                                           << "" << QStringList{yannRow} << yannClient;
        QTest::newRow("picked, other columns kept")
            << yann
            << "UPDATE CONTACTS SET Email = 'yann@new.example', Notes = 'Mornings only' "
               "WHERE Name = 'Yann Le Goff'"
            << 12 << "(555) 600-7111"
            << "" << QStringList{"'(555) 600-7111'|NULL|'yann@new.example'|'Mornings only'"}
            << yannClient;
        // A refused post also leaves the client row as it was, so the change of default contact is
        // not stored either.
        QTest::newRow("picked, same column told")
            << yann << "UPDATE CONTACTS SET Phone = '(555) 600-7222' WHERE Name = 'Yann Le Goff'"
            << 12 << "(555) 600-7111"
            << "Customer Quayside Prints was changed at another station since it was shown:\r\n"
               "Contact's Phone is now (555) 600-7222\r\n\r\nNothing was saved. The boxes now "
               "show the customer as it is: make your changes again."
            << QStringList{"'(555) 600-7222'|NULL|'yann@quayside.example'|'" + kLongNotes + "'"}
            << keptClient;
        QTest::newRow("picked, deleted meanwhile")
            << yann << "DELETE FROM CONTACTS WHERE Name = 'Yann Le Goff'" << 12 << "(555) 600-7111"
            << "Contact Yann Le Goff is no longer on file: another station deleted it. Nothing "
               "was saved."
            << QStringList() << keptClient;
    }
    void aPostWritesOnlyTheContactBoxesTheUserChanged() {
        QFETCH(QString, picked);
        QFETCH(QString, elsewhere);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, contact);
        QFETCH(QString, client);
        Fixture<frmCustomer> f;
        addQuayside(f.plant);
        const QStringList before = everyCustomerRow(f.plant);
        QPointer<frmCustomer> w = f.open();
        chooseName(w, "Tri-County School District");
        // Tri-County is chosen first to show that none of its contact's boxes carry over.
        chooseName(w, "Quayside Prints");  // nothing of Tri-County's contact stays
        // Zoë's Null Cell shows empty even though the client row holds a cell number.
        QCOMPARE(w->txtCustomer[7]->text(), QString());
        QCOMPARE(w->txtCustomer[12]->text(), QStringLiteral("(555) 600-9000"));
        press(w->lblEdit);
        if (!picked.isEmpty()) {
            QVERIFY(choose(w->cboContact, picked));
            QCOMPARE(w->txtContact->text(), picked);
            // Yann's notes show whole, over several lines.
            QCOMPARE(w->txtNotes->toPlainText(), kLongNotes);
        }
        // This runs after Edit, standing for another station's change.
        if (!elsewhere.isEmpty()) f.plant.exec(elsewhere);
        if (box >= 0) retype(w->txtCustomer[box], typed);
        press(w->lblPostChange);
        QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
        // quote() gives NULL for Null values, and a deleted contact gives an empty list.
        QCOMPARE(f.plant.column("SELECT quote(Phone) || '|' || quote(Cell) || '|' || "
                                "quote(Email) || '|' || quote(Notes) FROM CONTACTS "
                                "WHERE CustomerID = 40 AND Name = ?",
                                {picked.isEmpty() ? QStringLiteral("Zoë O'Brien") : picked}),
                 contact);
        QCOMPARE(f.plant.column("SELECT quote(CellPhone) || '|' || quote(Contact) FROM CLIENT "
                                "WHERE ClientID = 'QUAYSIDE'"),
                 QStringList{client});
        // Only the untouched row with the default contact may leave every table as it was.
        if (box < 0 && picked.isEmpty()) QCOMPARE(everyCustomerRow(f.plant), before);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A post that went through closes and deletes the window; a refused one leaves it open.
        QCOMPARE(w.isNull(), message.isEmpty());  // a refused post stays open
    }

    // A Post Changes refused because another station changed the same box leaves a clean edit:
    // the customer list out of reach, only the edit's buttons, a contact still chosen from its
    // list, and the next Post Changes writes.
    void aRefusedPostLeavesACleanEdit() {
        Fixture<frmCustomer> f;
        addQuayside(f.plant);
        QPointer<frmCustomer> w = f.open();
        chooseName(w, "Quayside Prints");
        press(w->lblEdit);
        // The other station changes the main phone after Edit, before the user retypes it.
        f.plant.exec("UPDATE CUSTOMERS SET MainPhone = '(555) 600-2222' WHERE CustomerID = 40");
        retype(w->txtCustomer[6], "(555) 600-1111");
        press(w->lblPostChange);
        QCOMPARE(messages().size(), 1);
        const auto cleanEdit = [&w] {
            // The customer list is out of reach and the main phone stays writable.
            return buttons(w) == "dCX" && !w->cboName->isVisible() &&
                   !w->txtCustomer[6]->isReadOnly();
        };
        QVERIFY(cleanEdit());
        // After the refusal the box shows the value now on file.
        QCOMPARE(w->txtCustomer[6]->text(), QStringLiteral("(555) 600-2222"));
        // Picking another contact must not leave the clean edit.
        QVERIFY(choose(w->cboContact, "Yann Le Goff"));
        QVERIFY(cleanEdit());
        MessageBox::clearShown();
        retype(w->txtCustomer[6], "(555) 600-3333");
        press(w->lblPostChange);
        QCOMPARE(messages(), QStringList());
        QCOMPARE(f.plant.column("SELECT MainPhone FROM CUSTOMERS WHERE CustomerID = 40"),
                 QStringList{"(555) 600-3333"});
        // The next post stores the new phone and makes the picked contact the default.
        QCOMPARE(f.plant.column("SELECT Contact FROM CLIENT WHERE ClientID = 'QUAYSIDE'"),
                 QStringList{"Yann Le Goff"});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
    }

    // Tab from Notes in a new contact goes round the window through controls a user sees and
    // can use, none lying under another; what was typed stays.
    void tabFromANewContactsNotesReachesOnlyVisibleControls() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        QVERIFY(activate(w));
        chooseName(w, "Maple Street Realty");
        press(w->lblNewCon);
        // Focus lands on the contact name once New contact is pressed.
        QTRY_COMPARE(w->focusWidget(), w->txtContact);
        QTest::keyClicks(w->txtContact, "Ines Varga");
        w->txtNotes->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w->txtNotes, "Mornings");
        QList<QWidget*> reached;
        // At most 100 Tab presses are made, so focus that never comes back to Notes ends the loop
        // instead of hanging.
        for (QWidget* at = w->txtNotes; reached.size() < 100;) {
            QTest::keyClick(at, Qt::Key_Tab);
            at = w->focusWidget();
            // Focus is back at Notes, which ends the round.
            if (at == w->txtNotes) break;
            QVERIFY2(at->isVisible() && at->isEnabled(), qPrintable(at->objectName()));
            // A widget that is visible and enabled but fully hidden by a sibling still fails.
            QVERIFY2(!coveredBySibling(at), qPrintable(at->objectName()));
            reached << at;
        }
        // The first stop after Notes is Post Contact.
        QCOMPARE(reached.value(0), w->lblPostNewCon);
        QCOMPARE(w->focusWidget(), w->txtNotes);
        QCOMPARE(w->txtContact->text(), QStringLiteral("Ines Varga"));
        QCOMPARE(w->txtNotes->toPlainText(), QStringLiteral("Mornings"));
    }

    void postChangesRefusesABlankName() {
        Fixture<frmCustomer> f;
        const QStringList before = everyCustomerRow(f.plant);
        frmCustomer* w = f.open();
        chooseName(w, "Cobalt Brewing Company");
        w->lblEdit->click();
        // A name of blanks only counts as no name. It is refused, the edit stays open, and no row
        // changes.
        w->txtCustomer[0]->setText("  ");
        w->lblPostChange->click();
        QCOMPARE(messages(), QStringList{"You Cannot Post a Null Name!"});
        QVERIFY(w->isVisible() && w->lblPostChange->isVisible());
        QCOMPARE(everyCustomerRow(f.plant), before);
    }

    void aNewCustomerKeepsItsPhonesWholeAndItsSalesPerson() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        chooseName(w, "Cobalt Brewing Company");
        QVERIFY(!w->cboSales->currentText().isEmpty());
        // Starting a new customer clears the sales person that Cobalt showed.
        typeNewCustomer(w, "Straße Druck GmbH", " ");
        QCOMPARE(w->cboSales->currentText(), QString());
        // The sales list holds every SALESMEN name, in rowid order.
        QCOMPARE(items(w->cboSales), f.plant.column("SELECT SLSNAME FROM SALESMEN ORDER BY rowid"));
        w->txtCustomer[6]->setText("(555) 700-0001");
        w->txtCustomer[12]->setText("(555) 700-0002");
        w->txtCustomer[7]->setText("(555) 771-0003");
        // Ana Beltran is stored as AB in both CUSTOMERS.SalesManID and CLIENT.CSR.
        QVERIFY(choose(w->cboSales, "Ana Beltran"));
        w->lblPostNew->click();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(f.plant.column("SELECT MainPhone || '|' || SalesManID FROM CUSTOMERS "
                                "WHERE AcctNo = 'STRAEDRU'"),
                 QStringList{"(555) 700-0001|AB"});
        QCOMPARE(f.plant.column("SELECT Phone || '|' || CellPhone || '|' || CSR FROM CLIENT "
                                "WHERE ClientID = 'STRAEDRU'"),
                 QStringList{"(555) 700-0002|(555) 771-0003|AB"});
        // An account number of a single blank counts as none, so one is derived from the name:
        // STRAEDRU.
        QCOMPARE(w->txtCustomer[9]->text(), QStringLiteral("STRAEDRU"));
        QCOMPARE(w->cboSales->currentText(), QStringLiteral("Ana Beltran"));

        // A contact phone typed without a contact name stays with the client row, shown again.
        w->lblNew->click();
        w->txtCustomer[0]->setText("Nameless Contact Co");
        w->txtCustomer[12]->setText("(555) 700-0009");
        // Each New clears the sales person again.
        QCOMPARE(w->cboSales->currentText(), QString());
        w->lblPostNew->click();
        QCOMPARE(f.plant.column("SELECT Phone FROM CLIENT WHERE ClientID = 'NAMELESS'"),
                 QStringList{"(555) 700-0009"});
        QCOMPARE(w->txtCustomer[12]->text(), QStringLiteral("(555) 700-0009"));

        w->lblExitNew->click();
        // Exit no Change leaves the sales person blank as well.
        QCOMPARE(w->cboSales->currentText(), QString());
    }

    void accountNumbersCompareTrimmedAndWithoutCase() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        QVERIFY(activate(w));
        typeNewCustomer(w, "Acme Inks", "ACME ");
        w->lblPostNew->click();
        QCOMPARE(f.plant.column("SELECT AcctNo FROM CUSTOMERS WHERE AcctName = 'Acme Inks'"),
                 QStringList{"ACME"});
        QCOMPARE(f.plant.column("SELECT ClientID FROM CLIENT WHERE Name = 'Acme Inks'"),
                 QStringList{"ACME"});
        typeNewCustomer(w, "Acme Paper", " acme");
        // " acme" is trimmed and matched without case against ACME.
        enterAndLeave(w->txtCustomer[9], w->txtCustomer[1]);
        QCOMPARE(messages(), QStringList{"Sorry but this Account Number Exists! Try Again.\r\n"
                                         "acme is held by Acme Inks."});
        MessageBox::clearShown();
        w->txtCustomer[9]->setText("Acme  ");
        w->lblPostNew->click();
        // "Acme  " is refused again at Post Customer, with one message, and Acme Paper is not
        // stored.
        QCOMPARE(messages().size(), 1);
        QCOMPARE(f.plant.column("SELECT 1 FROM CUSTOMERS WHERE AcctName = 'Acme Paper'").size(), 0);

        // A number stored with a blank by another program still finds its client row.
        f.plant.exec("UPDATE CUSTOMERS SET AcctNo = 'acme ' WHERE AcctName = 'Acme Inks'");
        // The Acme Paper typing is still there, so leaving asks first.
        MessageBox::setNextAnswer(QMessageBox::Yes);  // the typing goes
        w->lblExitNew->click();
        chooseName(w, "Acme Inks");
        // The client row is found by the number trimmed and without case: 'acme ' still reaches
        // ClientID ACME, whose address came from typeNewCustomer.
        QCOMPARE(w->txtCustomer[1]->text(), QStringLiteral("8 Dock Lane"));
    }

    void aDeletedCustomersNumberStaysWithItsJobs() {
        Fixture<frmCustomer> f;
        // trim(Job) with ORDER BY 1 gives a list that can be compared before and after the
        // deletion.
        const QString jobsOf = "SELECT trim(Job) FROM JOBLOG WHERE AcctNo = 'COBALTBR' ORDER BY 1";
        const QStringList jobs = f.plant.column(jobsOf);
        const QString open =
            f.plant.column("SELECT count(*) FROM JOBLOG WHERE AcctNo = 'COBALTBR' AND Status = 0")
                .value(0);
        // This guards the premise: Cobalt has jobs, more than one of them open (Status = 0).
        QVERIFY(!jobs.isEmpty() && open.toInt() > 1);
        frmCustomer* w = f.open();
        chooseName(w, "Cobalt Brewing Company");
        MessageBox::setNextAnswer(QMessageBox::Yes);
        // Yes to the first question, No to the one about open jobs, so Cobalt stays.
        MessageBox::setNextAnswer(QMessageBox::No);
        w->lblDelete->click();
        // The open-jobs question counts the open jobs and names the account number.
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Cobalt Brewing Company still has %1 open jobs under account "
                                "COBALTBR. The jobs keep the account number, and no new customer "
                                "can take it while they carry it.\r\nDelete this customer anyway?")
                     .arg(open));
        QCOMPARE(f.plant.column("SELECT 1 FROM CUSTOMERS WHERE AcctNo = 'COBALTBR'").size(), 1);

        chooseName(w, "Cobalt Brewing Company");
        MessageBox::setNextAnswer(QMessageBox::Yes);
        // With both answers Yes the customer row goes and the sales person is cleared.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->lblDelete->click();
        QCOMPARE(f.plant.column("SELECT 1 FROM CUSTOMERS WHERE AcctNo = 'COBALTBR'").size(), 0);
        QCOMPARE(w->cboSales->currentText(), QString());
        // The client row stays for the jobs (the archive lists its number), so do the jobs.
        QCOMPARE(f.plant.column("SELECT 1 FROM CLIENT WHERE ClientID = 'COBALTBR'").size(), 1);
        QCOMPARE(f.plant.column(jobsOf), jobs);

        MessageBox::clearShown();
        // The number, given in lowercase with a blank, is still taken by the jobs, so a new
        // customer cannot use it.
        typeNewCustomer(w, "Cobalt Revival", "cobaltbr ");
        w->lblPostNew->click();
        QCOMPARE(messages().size(), 1);
        QVERIFY2(messages()[0].startsWith("Sorry but this Account Number Exists! Try Again.\r\n"
                                          "cobaltbr is still carried by jobs " +
                                          jobs.first()),
                 qPrintable(messages()[0]));
        QCOMPARE(f.plant.column("SELECT 1 FROM CUSTOMERS WHERE AcctName = 'Cobalt Revival'").size(),
                 0);
    }

    void aPostedContactIsTheOneShownAndDeleted() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        chooseName(w, "Maple Street Realty");
        w->lblNewCon->click();
        w->txtContact->setText("Zed Quinn");
        w->txtCustomer[12]->setText("(555) 260-7799");
        w->lblPostNewCon->click();
        // The posted contact becomes the one shown, with the phone typed for it.
        QCOMPARE(w->txtContact->text(), QStringLiteral("Zed Quinn"));
        QCOMPARE(w->txtCustomer[12]->text(), QStringLiteral("(555) 260-7799"));
        QVERIFY(w->lblDelCon->isEnabled());
        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->lblDelCon->click();
        // Customer 4 keeps Derek Moss and Paula Jennings, so the Del Contact press took Zed Quinn,
        // the contact shown.
        QCOMPARE(f.plant.column("SELECT Name FROM CONTACTS WHERE CustomerID = 4 ORDER BY Name"),
                 (QStringList{"Derek Moss", "Paula Jennings"}));
    }

    void theColoursFollowTheMode() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        QVERIFY(activate(w));
        const QColor white(255, 255, 255), lightCyan(192, 255, 255);
        chooseName(w, "Maple Street Realty");
        // A read-only contact box in browse is drawn light cyan.
        QCOMPARE(drawnColour(w->txtContact), lightCyan);
        w->lblEdit->click();
        // Edit and New draw their writable boxes white.
        QCOMPARE(drawnColour(w->txtNotes), white);
        QCOMPARE(drawnColour(w->txtContact), white);
        QCOMPARE(drawnColour(w->txtCustomer[0]), white);
        w->lblExitNew->click();
        // Exit no Change turns the contact box back to light cyan.
        QCOMPARE(drawnColour(w->txtContact), lightCyan);
        w->lblNew->click();
        QCOMPARE(drawnColour(w->txtNotes), white);
        QCOMPARE(drawnColour(w->txtContact), white);
        QCOMPARE(drawnColour(w->txtCustomer[9]), white);
    }
};

// QTEST_MAIN makes the application object and runs each private slot as a test. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFrmCustomer)
#include "test_frm_customer.moc"
