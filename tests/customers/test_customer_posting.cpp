/*
 * Tests customer posting against test plant databases. It covers account numbers formed from
 * names, penalty range checks, a new customer written as CUSTOMERS, CLIENT, ADDRESSES and CONTACTS
 * rows, refusals that leave none of them behind, edits that rewrite the customer and its default
 * contact, contacts added or replaced by name, and deletes by key. postTyped plays the customer
 * window: it reads what the window would show, fills two RecordEdit objects with those values,
 * changes chosen boxes by column name, can run a change made at another station, then posts
 * through postChanges. Each post answers with a PostResult whose ok and message the tests check,
 * along with acctNo, customerId or customerGone where they apply.
 */
#include <QTest>
#include <functional>

#include "common/database.h"
#include "customers/customer_posting.h"
#include "test_plant.h"

using namespace customers;

namespace {

// A form full of awkward text: quotes, an accented letter, semicolons and an ampersand in the
// name, an extension in the phone, an apostrophe and an umlaut in the contact, and a penalty with
// a leading blank. The stored rows then show whether each value arrives unchanged.
CustomerForm harbourForm() {
    CustomerForm f;
    f.acctName = QStringLiteral("Quayside \"Café\" Prints;;; & Co.");
    f.addr1 = QStringLiteral("12 Wharf Road");
    f.addr2 = QStringLiteral("Unit 4");
    f.city = QStringLiteral("Fairhaven");
    f.state = QStringLiteral("OH");
    f.zip = QStringLiteral("45011");
    f.phone = QStringLiteral("(555) 600-1234 x12");
    f.taxCode = QStringLiteral("3");
    f.penalty = QStringLiteral(" 5");
    f.salesManId = QStringLiteral("JS");
    f.contact = {QStringLiteral("Zoë O'Brien"), QStringLiteral("555-600-9000"),
                 QStringLiteral("555-771-123456"), QStringLiteral("zoe@quayside.example"),
                 QStringLiteral("Proofs by e-mail")};
    return f;
}

// Joins the rows of a one-column query with newlines, so a one-row result compares as a single
// string and an empty result as an empty one.
QString row(const TestPlant& plant, const QString& sql, const QVariantList& values = {}) {
    return plant.column(sql, values).join(u'\n');
}

// Gives the text each box would show, one per column of the edit, through RecordEdit::boxText.
// QList::value yields an invalid QVariant for a column past the end of values.
QStringList textsOf(const RecordEdit& edit, const QVariantList& values) {
    QStringList texts;
    for (qsizetype i = 0; i < edit.columns().size(); ++i)
        texts << RecordEdit::boxText(values.value(i), edit.columns()[i]);
    return texts;
}

// The customer window's edit of a customer: its boxes shown from the rows as stored (the default
// contact's own row when it has one), `elsewhere` run, then the `typed` boxes (by column)
// changed and posted.
PostResult postTyped(Database& db, const CustomerEntry& entry,
                     const QList<std::pair<QString, QString>>& typed,
                     const std::function<void()>& elsewhere = {}) {
    // clientContact's first value is taken as the default contact's name and looked up among the
    // stored contacts.
    const ShownCustomer shown = readShownCustomer(db, entry);
    // When a contact row of that name is stored, its own values fill the contact boxes and its id
    // is posted. Otherwise the client row's contact fields are shown and the id is 0.
    const auto stored =
        findStoredContact(db, entry.customerId, shown.clientContact.value(0).toString());
    const QVariantList contactValues = stored ? stored->values : shown.clientContact;
    // The boxes are shown and then put into edit, in that order, as the window does before the
    // user types.
    RecordEdit customer(customerColumns()), contact(contactColumns());
    QStringList customerTexts = textsOf(customer, shown.customer);
    QStringList contactTexts = textsOf(contact, contactValues);
    customer.show(shown.customer, customerTexts);
    contact.show(contactValues, contactTexts);
    customer.beginEdit();
    contact.beginEdit();
    // Each typed pair goes into every box of either edit whose column has that name, so a name
    // shared by both edits would change both.
    for (const auto& [column, text] : typed) {
        for (const auto& [edit, texts] :
             {std::pair{&customer, &customerTexts}, std::pair{&contact, &contactTexts}})
            for (qsizetype i = 0; i < edit->columns().size(); ++i)
                if (edit->columns()[i].name == column) (*texts)[i] = text;
    }
    // Runs after the boxes were read and before the post, standing for another station changing
    // rows in between.
    if (elsewhere) elsewhere();
    const qint64 contactId = stored ? stored->contactId : 0;
    // The customer id, account number and client row come from what was shown, and the same
    // contactId fills both of the last two places.
    return postChanges(db, {entry.customerId, entry.acctNo, shown.clientRow, &customer,
                            customerTexts, &contact, contactTexts, contactId, contactId});
}

}  // namespace

class TestCustomerPosting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Letters only, upper-cased and at most eight. The sharp-s row reads S, T, R, A, skips ß, then
    // takes E, D, R, U to give STRAEDRU. Digits, blanks and punctuation are skipped, a name with
    // no letter gives an empty number, and é and Ü are dropped rather than spelt in ASCII.
    void accountNumbersAreFormedFromTheLettersOfTheName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::newRow("three words, comma, stop") << "Smith, Jones & Co. Ltd"
                                                  << "SMITHJON";
        QTest::newRow("digits then a word") << "123 Acmes"
                                            << "ACMES";
        QTest::newRow("no letter") << "1234 - 56"
                                   << "";
        QTest::newRow("accented letters dropped") << "Café Ünter"
                                                  << "CAFNTER";
        QTest::newRow("sharp s dropped, not spelt SS") << "Straße Druck GmbH"
                                                       << "STRAEDRU";
        QTest::newRow("short") << "ab"
                               << "AB";
    }
    // Each data row runs through formAccountNumber once and must match exactly.
    void accountNumbersAreFormedFromTheLettersOfTheName() {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QCOMPARE(formAccountNumber(name), number);
    }

    // Accepted: empty text, or a whole number from -9 to 99, with a leading blank allowed.
    // Refused: -10, a lone minus sign, and letters.
    void penaltiesFromMinusNineToNinetyNinePass_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("blank digit") << " 5" << true;
        QTest::newRow("lowest") << "-9" << true;
        QTest::newRow("highest") << "99" << true;
        QTest::newRow("below") << "-10" << false;
        QTest::newRow("lone sign") << "-" << false;
        QTest::newRow("letters") << "ab" << false;
    }
    void penaltiesFromMinusNineToNinetyNinePass() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(penaltyAccepted(text), accepted);
    }

    // Starts from a plant with no customers, so listCustomers afterwards must find exactly the one
    // posted.
    void aNewCustomerWritesItsFourRowsTogether() {
        TestPlant plant;
        Database db = Database::open(plant.databaseFile());
        CustomerForm form = harbourForm();
        const PostResult r = postNewCustomer(db, form);
        QVERIFY2(r.ok, qPrintable(r.message));
        // The number is formed from the name, QUAYSIDE here, since the form left acctNo unset.
        QCOMPARE(r.acctNo, QStringLiteral("QUAYSIDE"));
        const QVariantList id{r.customerId};
        // MainEmail and Notes take the contact's e-mail and notes, MainFax is a single blank, URL
        // is empty, TermID and Tax are 0, and VV keeps the penalty as typed, leading blank and
        // all. The last two columns are joined without a separator.
        QCOMPARE(row(plant,
                     "SELECT AcctNo||'|'||AcctName||'|'||MainPhone||'|'||MainEmail||'|'||MainFax||"
                     "'|'||URL||'|'||TermID||'|'||SalesManID||'|'||Notes||'|'||TAXCODEID||'|'||"
                     "Tax||'|'||VV||'|'||Pastdue30||Added FROM CUSTOMERS WHERE CustomerID = ?",
                     id),
                 QStringLiteral("QUAYSIDE|Quayside \"Café\" Prints;;; & Co.|(555) 600-1234 x12|"
                                "zoe@quayside.example| ||0|JS|Proofs by e-mail|3|0| 5|0.00.0"));
        // The client row keeps the contact's phones, whole.
        QCOMPARE(row(plant,
                     "SELECT Name||'|'||Addr1||'|'||Addr2||'|'||Addr3||'|'||City||'|'||State||'|'||"
                     "Zip||'|'||Phone||'|'||CellPhone||'|'||Email||'|'||Contact||'|'||CSR||'|'||"
                     "TAXCODE||'|'||Tax||'|'||VV FROM CLIENT WHERE ClientID = 'QUAYSIDE'"),
                 QStringLiteral("Quayside \"Café\" Prints;;; & Co.|12 Wharf Road|Unit 4||Fairhaven|"
                                "OH|45011|555-600-9000|555-771-123456|zoe@quayside.example|"
                                "Zoë O'Brien|JS|3|0| 5"));
        // One address row: type and name together read MMain, STREET1 and ZIP come from the form,
        // and MAINADDRESS holds -1.
        QCOMPARE(row(plant,
                     "SELECT ADDRESSTYPEID||ADDRESSNAME||'|'||STREET1||'|'||ZIP||'|'||MAINADDRESS "
                     "FROM ADDRESSES WHERE CustomerID = ?",
                     id),
                 QStringLiteral("MMain|12 Wharf Road|45011|-1"));
        // The contact row keeps both phones and the notes whole, like the client row.
        QCOMPARE(row(plant,
                     "SELECT Name||'|'||Phone||'|'||Cell||'|'||Notes FROM CONTACTS "
                     "WHERE CustomerID = ?",
                     id),
                 QStringLiteral("Zoë O'Brien|555-600-9000|555-771-123456|Proofs by e-mail"));
        // What order entry reads when the account is typed there.
        QCOMPARE(row(plant, "SELECT AcctName||'|'||MainPhone FROM CUSTOMERS WHERE AcctNo = ?",
                     {"quayside"}),
                 QStringLiteral("Quayside \"Café\" Prints;;; & Co.|(555) 600-1234 x12"));
        // listCustomers returns an optional-like list, checked as set before its one entry is
        // read.
        const auto listed = listCustomers(db);
        QVERIFY(listed && listed->size() == 1 && listed->first().acctNo == "QUAYSIDE");
    }

    // Starts from the demo plant, so every refusal below has stored customers to clash with.
    void aMissingOrTakenAccountNumberIsRefused() {
        TestPlant plant(true);
        Database db = Database::open(plant.databaseFile());
        CustomerForm form = harbourForm();
        // A name without letters forms an empty number, which is refused with the blank-number
        // message.
        form.acctName = QStringLiteral("1999 - 2000");
        PostResult r = postNewCustomer(db, form);
        QVERIFY(!r.ok);
        QVERIFY(r.message.startsWith("The Account Number Cannot be blank!"));
        // The typed number clashes with the stored COBALTBR regardless of case. The message, split
        // by CRLF, repeats the number as typed and names the account that holds it.
        form.acctName = QStringLiteral("Cobalt Brewery Annex");
        form.acctNo = QStringLiteral("cobaltbr");
        r = postNewCustomer(db, form);
        QVERIFY(!r.ok);
        QCOMPARE(r.message, QStringLiteral("Sorry but this Account Number Exists! Try Again.\r\n"
                                           "cobaltbr is held by Cobalt Brewing Company."));
        // A number left behind in CLIENT only is taken too.
        plant.exec("INSERT INTO CLIENT (ClientID, Name) VALUES ('OLDONE', 'Old One Inc')");
        form.acctNo = QStringLiteral("OLDONE");
        QVERIFY(!postNewCustomer(db, form).ok);
        // So is a number that only an archived job still carries.
        plant.exec("CREATE TABLE JOBARCH (JOB TEXT, ACCTNO TEXT, CSRCODE TEXT)");
        plant.exec("INSERT INTO JOBARCH (JOB, ACCTNO) VALUES ('20001   ', 'GoneAway')");
        // The number is trimmed and matched regardless of case against JOBARCH, and the job is
        // named without its trailing blanks.
        form.acctNo = QStringLiteral(" goneaway ");
        r = postNewCustomer(db, form);
        QVERIFY(r.message.endsWith("\r\ngoneaway is still carried by job 20001."));
        // None of the refused posts added a row: the twelve customers the demo plant starts with
        // remain.
        QCOMPARE(plant.rowCount("CUSTOMERS"), 12);
    }

    // The trigger aborts every address insert, so the database refuses a row partway through the
    // customer's writes.
    void aRefusedRowLeavesNothingBehind() {
        TestPlant plant;
        plant.exec(
            "CREATE TRIGGER refuse AFTER INSERT ON ADDRESSES BEGIN "
            "SELECT RAISE(ABORT, 'CHECK constraint failed: length(STREET1) <= 255'); END");
        Database db = Database::open(plant.databaseFile());
        const PostResult r = postNewCustomer(db, harbourForm());
        QVERIFY(!r.ok);
        // The message names the row the database refused.
        QVERIFY2(r.message.contains("the database refused the Address"), qPrintable(r.message));
        // None of the four tables keeps a row, so what was written before the refusal is undone
        // with it.
        for (const char* table : {"CUSTOMERS", "CLIENT", "ADDRESSES", "CONTACTS"})
            QCOMPARE(plant.rowCount(table), 0);
        // With the trigger gone, an eleven-character account number is refused by the database and
        // the message names the Acct No column.
        plant.exec("DROP TRIGGER refuse");
        CustomerForm tooLong = harbourForm();
        tooLong.acctNo = QStringLiteral("ELEVENCHARS");
        QVERIFY(postNewCustomer(db, tooLong).message.contains("the database refused the Acct No"));
        QCOMPARE(plant.rowCount("CUSTOMERS"), 0);
    }

    // Another contact named in the contact box becomes the default contact and takes the boxes
    // the user changed; what the user left alone stays as that contact keeps it.
    void changesRewriteTheCustomerAndItsDefaultContact() {
        TestPlant plant(true);
        Database db = Database::open(plant.databaseFile());
        // The entry gives the customer id, the account number that keys its client row (000102)
        // and the name.
        const CustomerEntry maple{4, "000102", "Maple Street Realty"};
        // The named contact's e-mail and notes before the post, so the test can show the post left
        // them alone.
        const QString derekBefore =
            row(plant, "SELECT Email||'|'||Notes FROM CONTACTS WHERE Name = 'Derek Moss'");
        const PostResult r = postTyped(db, maple,
                                       {{"AcctName", "Quayside \"Café\" Prints;;; & Co."},
                                        {"Addr1", "12 Wharf Road"},
                                        {"MainPhone", "(555) 600-1234 x12"},
                                        {"VV", "5"},
                                        {"Name", "Derek Moss"},
                                        {"Phone", "555-600-9000"},
                                        {"Cell", "555-771-123456"}});
        QVERIFY2(r.ok, qPrintable(r.message));
        // The client row takes the typed name and cell and the contact's name, while its Phone
        // keeps 555-260-7733 although 555-600-9000 was typed into the Phone box.
        QCOMPARE(row(plant,
                     "SELECT Name||'|'||Phone||'|'||CellPhone||'|'||Contact||'|'||CSR||'|'||VV "
                     "FROM CLIENT WHERE ClientID = '000102'"),
                 QStringLiteral("Quayside \"Café\" Prints;;; & Co.|555-260-7733|"
                                "555-771-123456|Derek Moss|JS|5"));  // the contact's phone stays
        // SalesManID stays JS because no box for it was typed.
        QCOMPARE(row(plant,
                     "SELECT AcctName||'|'||MainPhone||'|'||SalesManID||'|'||VV FROM CUSTOMERS "
                     "WHERE CustomerID = 4"),
                 QStringLiteral("Quayside \"Café\" Prints;;; & Co.|(555) 600-1234 x12|JS|5"));
        // The typed Addr1 reaches the customer's address row.
        QCOMPARE(row(plant, "SELECT STREET1 FROM ADDRESSES WHERE CustomerID = 4"),
                 QStringLiteral("12 Wharf Road"));
        // The contact of that name is changed where the user changed it, not added twice.
        QCOMPARE(row(plant,
                     "SELECT count(*)||'|'||max(Phone)||'|'||max(Cell) FROM CONTACTS "
                     "WHERE CustomerID = 4 AND Name = 'Derek Moss'"),
                 QStringLiteral("1|555-600-9000|555-771-123456"));
        // The contact's e-mail and notes, which no box changed, are as they were before the post.
        QCOMPARE(row(plant, "SELECT Email||'|'||Notes FROM CONTACTS WHERE Name = 'Derek Moss'"),
                 derekBefore);
        // No contact named: the default contact stays.
        QVERIFY(postTyped(db, maple, {{"Name", ""}}).ok);
        QCOMPARE(row(plant, "SELECT Contact FROM CLIENT WHERE ClientID = '000102'"),
                 QStringLiteral("Derek Moss"));
    }

    // The client row and the addresses are deleted first, so the customer is shown without them.
    void changesToALostOrHalfKeptCustomer() {
        TestPlant plant(true);
        Database db = Database::open(plant.databaseFile());
        plant.exec("DELETE FROM CLIENT WHERE ClientID = 'TRICOUNT'");
        plant.exec("DELETE FROM ADDRESSES WHERE CustomerID = 5");
        const CustomerEntry triCounty{5, "TRICOUNT", "Tri-County School District"};
        // The client row was already missing when it was shown, so the post writes it again from
        // the boxes, but no address row is made.
        QVERIFY(postTyped(db, triCounty, {{"Addr1", "12 Wharf Road"}}).ok);
        QCOMPARE(row(plant, "SELECT Addr1 FROM CLIENT WHERE ClientID = 'TRICOUNT'"),
                 QStringLiteral("12 Wharf Road"));
        QCOMPARE(plant.column("SELECT 1 FROM ADDRESSES WHERE CustomerID = 5").size(), 0);
        // A client row shown and deleted meanwhile is told, not made again.
        const PostResult clientGone = postTyped(db, triCounty, {{"City", "Fairhaven"}}, [&] {
            plant.exec("DELETE FROM CLIENT WHERE ClientID = 'TRICOUNT'");
        });
        // Here the client row was there when it was shown and was deleted before the post, so the
        // post fails and leaves it absent.
        QVERIFY(!clientGone.ok);
        QVERIFY2(clientGone.message.contains("no longer on file"), qPrintable(clientGone.message));
        QVERIFY(plant.column("SELECT 1 FROM CLIENT WHERE ClientID = 'TRICOUNT'").isEmpty());
        // The customer row itself deleted before the post sets customerGone, and the message names
        // the customer as it was shown.
        const PostResult r = postTyped(db, triCounty, {{"AcctName", "Tri-County Schools"}}, [&] {
            plant.exec("DELETE FROM CUSTOMERS WHERE CustomerID = 5");
        });
        QVERIFY(!r.ok && r.customerGone);
        QCOMPARE(r.message, QStringLiteral("Customer Tri-County School District is no longer on "
                                           "file: another station deleted it. Nothing was saved."));
    }

    // A second post under the same name, quotes included, replaces phone, cell, e-mail and notes
    // in order instead of adding a row. Customer 3 then lists two contacts.
    void contactsAreAddedAndReplacedByName() {
        TestPlant plant(true);
        Database db = Database::open(plant.databaseFile());
        QVERIFY(postContact(db, 3, {"Ana \"Kiki\" Ruiz", "1", "2", "3", "4"}).ok);
        QVERIFY(postContact(db, 3, {"Ana \"Kiki\" Ruiz", "5", "6", "7", "8"}).ok);
        QCOMPARE(plant.column("SELECT Phone||Cell||Email||Notes FROM CONTACTS WHERE CustomerID = 3 "
                              "AND Name = 'Ana \"Kiki\" Ruiz'"),
                 QStringList{"5678"});
        QCOMPARE(contactsOf(db, 3).size(), 2);
    }

    void aCustomerIsDeletedByItsKeyAlone() {
        TestPlant plant(true);
        // Customer 20 shares customer 3's account name and customer 21 shares its account number,
        // so a delete that matched on either would take them too.
        plant.exec(
            "INSERT INTO CUSTOMERS (CustomerID, AcctNo, AcctName) VALUES "
            "(20, 'COBALT2', 'Cobalt Brewing Company'), (21, 'COBALTBR', 'Cobalt Annex')");
        Database db = Database::open(plant.databaseFile());
        // The jobs carrying COBALTBR before the delete, which must be the same after it.
        const QStringList jobs = plant.column("SELECT Job FROM JOBLOG WHERE AcctNo = 'COBALTBR'");
        // Renamed since it was listed: still deleted, its namesake and number-sharer stay.
        plant.exec("UPDATE CUSTOMERS SET AcctName = 'Cobalt Brewing Co' WHERE CustomerID = 3");
        // Deleted by id 3 although its name changed after it was listed. The client row of
        // COBALTBR stays, while the contacts and addresses of customer 3 go with it.
        QVERIFY(deleteCustomer(db, 3, "COBALTBR").ok);
        QCOMPARE(plant.column("SELECT CustomerID FROM CUSTOMERS WHERE AcctName LIKE 'Cobalt%' "
                              "ORDER BY CustomerID"),
                 (QStringList{"20", "21"}));
        QCOMPARE(plant.column("SELECT 1 FROM CLIENT WHERE ClientID = 'COBALTBR'").size(), 1);
        QCOMPARE(plant.column("SELECT 1 FROM CONTACTS WHERE CustomerID = 3").size(), 0);
        QCOMPARE(plant.column("SELECT 1 FROM ADDRESSES WHERE CustomerID = 3").size(), 0);
        // The jobs list must not be empty, or the comparison that follows would prove nothing.
        QVERIFY(!jobs.isEmpty());
        QCOMPARE(plant.column("SELECT Job FROM JOBLOG WHERE AcctNo = 'COBALTBR'"), jobs);
        // The last account of a number takes its client row with it, unless jobs carry the number.
        QVERIFY(plant.column("SELECT 1 FROM JOBLOG WHERE AcctNo = 'LINDENFA'").isEmpty());
        // The number passed with a trailing blank still finds and removes the LINDENFA client row,
        // which no job carries.
        QVERIFY(deleteCustomer(db, 6, "LINDENFA ").ok);
        QCOMPARE(plant.column("SELECT 1 FROM CLIENT WHERE ClientID = 'LINDENFA'").size(), 0);
        // Jobs carry HARBORVI, so its client row stays.
        QVERIFY(deleteCustomer(db, 1, "HARBORVI").ok);
        QCOMPARE(plant.column("SELECT 1 FROM CLIENT WHERE ClientID = 'HARBORVI'").size(), 1);
    }

    // Deleting the contact named in the client row moves the client's contact and cell to the
    // other contact, while the client's Phone stays.
    void deletingTheDefaultContactEmptiesItsClientFields() {
        TestPlant plant(true);
        Database db = Database::open(plant.databaseFile());
        const auto derek = findContact(db, 4, "Derek Moss");
        QVERIFY(derek);
        QVERIFY(deleteContact(db, derek->contactId, "000102", "Derek Moss").ok);
        QCOMPARE(row(plant,
                     "SELECT Contact||'|'||CellPhone||'|'||Phone FROM CLIENT "
                     "WHERE ClientID = '000102'"),
                 QStringLiteral("Paula Jennings|555-771-2256|555-260-7733"));
        // With the last contact deleted, the client's contact, cell and e-mail are empty and its
        // notes a single blank, and Phone is still kept.
        const auto paula = findContact(db, 4, "Paula Jennings");
        QVERIFY(deleteContact(db, paula->contactId, "000102", "Paula Jennings").ok);
        QCOMPARE(row(plant,
                     "SELECT Contact||'|'||CellPhone||'|'||Email||'|'||Notes||'|'||Phone "
                     "FROM CLIENT WHERE ClientID = '000102'"),
                 QStringLiteral("||| |555-260-7733"));
        QCOMPARE(contactsOf(db, 4).size(), 0);
    }
};

// Runs the slots above as a Qt test program, with the moc code included below.
QTEST_MAIN(TestCustomerPosting)
#include "test_customer_posting.moc"
