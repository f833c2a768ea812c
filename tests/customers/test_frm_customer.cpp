#include <QTest>

#include "../setup/master_windows_support.h"
#include "common/text_rules.h"
#include "customers/frm_customer.h"
#include "setup/frm_code.h"

using namespace mastertest;

namespace {

// Chooses a customer by its place in the name list (namesakes share a text).
void chooseAt(frmCustomer* w, int index) {
    w->cboName->setCurrentIndex(index);
    Q_EMIT w->cboName->activated(index);
}

void chooseName(frmCustomer* w, const QString& name) {
    const int index = w->cboName->findText(name, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(name));
    chooseAt(w, index);
}

// Which buttons are shown (capital: and enabled): "Delete Name" D, "Edit" E, "New" N, "Quit" Q,
// "Post Customer" P, "Post Changes" C, customer "Exit no Change" X, contact "New" n,
// "Del Contact" d, "Post Contact" p, contact "Exit no Change" x.
QString buttons(frmCustomer* w) {
    const std::pair<QPushButton*, char> all[] = {
        {w->lblDelete, 'D'},  {w->lblEdit, 'E'},       {w->lblNew, 'N'},        {w->lblExit, 'Q'},
        {w->lblPostNew, 'P'}, {w->lblPostChange, 'C'}, {w->lblExitNew, 'X'},    {w->lblNewCon, 'n'},
        {w->lblDelCon, 'd'},  {w->lblPostNewCon, 'p'}, {w->lblExitNewCon, 'x'},
    };
    QString out;
    for (const auto& [button, letter] : all) {
        if (!button->isVisibleTo(w)) continue;
        const QChar c = QChar::fromLatin1(letter);
        if (letter >= 'a')
            out += QString(c) + (button->isEnabled() ? u'+' : u'-');
        else
            out += button->isEnabled() ? c : c.toLower();
    }
    return out;
}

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
    void theGateOpensTheWindowOverThePausedStation() {
        Fixture<frmCustomer> f;
        f.station.startUp();
        QVERIFY(frmCode::hasAreaOpener(frmCode::Customers));
        f.station.Timer1->setEnabled(false);
        frmCustomer* w = f.open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Customers & Contacts"));
        QCOMPARE(w->cboName->count(), 12);
        w->lblExit->click();
        QVERIFY(f.station.Timer1->isEnabled());
    }

    void eachModeShowsItsButtons() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        QCOMPARE(buttons(w), QStringLiteral("deNQn-d-"));  // browse, opened
        chooseName(w, "Maple Street Realty");
        QCOMPARE(buttons(w), QStringLiteral("DENQn+d-"));  // browse, customer shown
        QVERIFY(w->txtCustomer[0]->isReadOnly());
        w->cboContact->setEditText("Derek Moss");
        QCOMPARE(buttons(w), QStringLiteral("DENQn+d+"));
        w->lblEdit->click();
        QCOMPARE(buttons(w), QStringLiteral("dCX"));  // edit
        QVERIFY(!w->txtCustomer[0]->isReadOnly());
        QVERIFY(w->txtCustomer[9]->isReadOnly());
        QCOMPARE(w->lblDelete->x(), text::twipsToPixels(1440));
        w->lblExitNew->click();
        QCOMPARE(buttons(w), QStringLiteral("deNQn-d-"));
        w->lblNew->click();
        QCOMPARE(buttons(w), QStringLiteral("PX"));  // new customer
        QVERIFY(!w->txtCustomer[9]->isReadOnly());
        QVERIFY(w->txtName->isHidden());
        w->lblExitNew->click();
        chooseName(w, "Maple Street Realty");
        w->lblNewCon->click();
        // The contact frame's "Exit no Change" lies over its "New".
        QCOMPARE(buttons(w), QStringLiteral("n+p+x+"));  // new contact
        QVERIFY(w->txtCustomer[0]->isReadOnly());
        QVERIFY(!w->txtContact->isReadOnly());
    }

    void aChosenCustomerShowsItsDetailsAndContacts() {
        Fixture<frmCustomer> f;
        f.plant.exec(
            "INSERT INTO CUSTOMERS (CustomerID, AcctNo, AcctName) VALUES "
            "(30, 'MAPLE2', 'Maple Street Realty West'), (31, 'SEMI', 'Semi;;;Colon'), "
            "(32, 'MAPLE3', 'Maple Street Realty')");
        frmCustomer* w = f.open();
        const int maple = w->cboName->findText("Maple Street Realty");
        QCOMPARE(items(w->cboName).mid(maple, 3),
                 (QStringList{"Maple Street Realty", "Maple Street Realty",
                              "Maple Street Realty West"}));
        chooseAt(w, maple);  // the demo's one, listed before its later namesake
        QCOMPARE(w->txtCustomer[9]->text(), QStringLiteral("000102"));
        QCOMPARE(w->txtCustomer[1]->text(), QStringLiteral("45 Maple Street"));
        QCOMPARE(w->txtCustomer[6]->text(), QStringLiteral("555-260-7733"));
        QCOMPARE(w->cboSales->currentText(), QStringLiteral("Julie Sorensen"));
        QCOMPARE(items(w->cboContact), (QStringList{"Derek Moss", "Paula Jennings"}));
        QCOMPARE(w->txtContact->text(), QStringLiteral("Paula Jennings"));
        w->cboContact->setCurrentIndex(0);
        Q_EMIT w->cboContact->activated(0);
        QCOMPARE(w->txtCustomer[12]->text(), QStringLiteral("555-260-7740"));
        QCOMPARE(w->txtNotes->toPlainText(), QStringLiteral("Signs off on open-house flyers"));
        chooseAt(w, maple + 1);
        QCOMPARE(w->txtCustomer[9]->text(), QStringLiteral("MAPLE3"));
        QCOMPARE(w->txtCustomer[1]->text(), QString());
        chooseName(w, "Maple Street Realty West");
        QCOMPARE(w->txtCustomer[9]->text(), QStringLiteral("MAPLE2"));
        chooseName(w, "Semi;;;Colon");
        QCOMPARE(w->txtCustomer[0]->text(), QStringLiteral("Semi;;;Colon"));
        QCOMPARE(w->txtCustomer[9]->text(), QStringLiteral("SEMI"));
    }

    void aNewCustomerIsShownAndItsNextContactIsItsOwn() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        chooseName(w, "Cobalt Brewing Company");  // another customer shown before
        typeNewCustomer(w, "Dockside \"Crêpes\", Ltd.", "");
        w->lblPostNew->click();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(w->txtCustomer[9]->text(), QStringLiteral("DOCKSIDE"));
        QCOMPARE(w->cboName->count(), 13);
        QCOMPARE(buttons(w), QStringLiteral("DENQn+d-"));
        const QString id = f.plant
                               .column(
                                   "SELECT CustomerID FROM CUSTOMERS WHERE AcctNo = "
                                   "'DOCKSIDE'")
                               .value(0);
        QCOMPARE(f.plant.column("SELECT Phone FROM CLIENT WHERE ClientID = 'DOCKSIDE'"),
                 QStringList{"555-700-0001"});
        w->lblNewCon->click();
        w->txtContact->setText("Second Person");
        w->lblPostNewCon->click();
        QCOMPARE(f.plant.column("SELECT CustomerID FROM CONTACTS WHERE Name = 'Second Person'"),
                 QStringList{id});
        QCOMPARE(items(w->cboContact), (QStringList{"Second Person", "Ève Marchand"}));
        QCOMPARE(buttons(w), QStringLiteral("DENQn+d+"));
    }

    void newCustomerChecksWhenBoxesAreLeft() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        QVERIFY(activate(w));
        typeNewCustomer(w, "Harbor Two", "harborvi");
        enterAndLeave(w->txtCustomer[9], w->txtCustomer[1]);
        QCOMPARE(messages(), QStringList{"Sorry but this Account Number Exists! Try Again.\r\n"
                                         "harborvi is held by Harbor View Dental Group."});
        QCOMPARE(w->txtCustomer[9]->text(), QString());
        MessageBox::clearShown();
        w->txtCustomer[9]->setText("HARB2");
        w->txtCustomer[11]->setText("0");
        enterAndLeave(w->txtCustomer[11], w->txtCustomer[1]);
        QCOMPARE(messages(), QStringList());
        w->txtCustomer[11]->setText("ab");
        enterAndLeave(w->txtCustomer[11], w->txtCustomer[1]);
        QCOMPARE(messages(), QStringList{"Value Must be between -9% and 99% Only"});
        QCOMPARE(w->txtCustomer[11]->text(), QString());
        MessageBox::clearShown();
        w->txtCustomer[0]->clear();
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
        Q_EMIT w->cboSales->activated(2);
        w->txtCustomer[11]->setText("-");
        w->lblPostChange->click();
        QCOMPARE(messages(), QStringList{"Value of Penalty Must be between -9% and 99% Only"});
        QVERIFY(w->isVisible());
        MessageBox::clearShown();
        w->txtCustomer[11]->setText("0");
        f.plant.exec(
            "CREATE TRIGGER refuse BEFORE UPDATE ON ADDRESSES BEGIN "
            "SELECT RAISE(ABORT, 'locked by the office'); END");
        w->lblPostChange->click();
        QVERIFY(messages().value(0).startsWith("Nothing was saved: locked by the office"));
        QCOMPARE(f.plant.column("SELECT Addr1 FROM CLIENT WHERE ClientID = 'TRICOUNT'"),
                 QStringList{"900 Education Way"});
        QVERIFY(w->isVisible());
        MessageBox::clearShown();
        f.plant.exec("DROP TRIGGER refuse");
        w->lblPostChange->click();
        QCOMPARE(messages(), QStringList());
        QVERIFY(!w->isVisible());
        QCOMPARE(f.plant.column("SELECT Addr1||'|'||CSR||'|'||VV FROM CLIENT "
                                "WHERE ClientID = 'TRICOUNT'"),
                 QStringList{"901 Education Way|AB|0"});
    }

    void exitNoChangeLeavesANewContactUnposted() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        chooseName(w, "Harbor View Dental Group");
        w->lblNewCon->click();
        w->txtContact->setText("Nobody");
        w->lblExitNewCon->click();
        QCOMPARE(w->txtContact->text(), QStringLiteral("Linda Farrow"));
        QCOMPARE(buttons(w), QStringLiteral("DENQn+d-"));
        QCOMPARE(f.plant.column("SELECT 1 FROM CONTACTS WHERE Name = 'Nobody'").size(), 0);
    }

    void deletionsAskFirstAndTakeTheShownRows() {
        Fixture<frmCustomer> f;
        frmCustomer* w = f.open();
        w->lblDelete->setEnabled(true);
        w->lblDelete->click();
        QCOMPARE(messages(), QStringList{"You Must Have A Customer Displayed Before Deleting!"});
        MessageBox::clearShown();
        chooseName(w, "Maple Street Realty");
        w->cboContact->setEditText("Derek Moss");
        MessageBox::setNextAnswer(QMessageBox::No);
        w->lblDelCon->click();
        QCOMPARE(f.plant.column("SELECT 1 FROM CONTACTS WHERE Name = 'Derek Moss'").size(), 1);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->lblDelCon->click();
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Warning"));
        QCOMPARE(f.plant.column("SELECT 1 FROM CONTACTS WHERE Name = 'Derek Moss'").size(), 0);
        QCOMPARE(f.plant.column("SELECT Contact FROM CLIENT WHERE ClientID = '000102'"),
                 QStringList{"Paula Jennings"});
        QCOMPARE(buttons(w), QStringLiteral("deNQn-d-"));
        chooseName(w, "Maple Street Realty");
        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->lblDelete->click();
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Are you sure you want to Delete this customer?"));
        QCOMPARE(w->cboName->findText("Maple Street Realty"), -1);
        QCOMPARE(f.plant.rowCount("CUSTOMERS"), 11);
    }
};

QTEST_MAIN(TestFrmCustomer)
#include "test_frm_customer.moc"
