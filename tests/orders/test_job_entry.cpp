/*
 * Checks the jobentry functions that turn the job window's typed texts into a JobRecord row and
 * back. Each test starts from filledOut, changes one or a few fields, and runs jobentry::check,
 * which gives either a record or a refusal text naming the box. The tests fix down several rules:
 * how dates, times, money and counts are read; which long texts are cut to their column and which
 * are refused; which five fields isFilledOut needs; and how a two-digit year depends on the Clock.
 * The last tests cover the helpers that turn stored values back into window text.
 */
#include <QTest>

#include "common/clock.h"
#include "orders/job_entry.h"

namespace {

// A job with every field the save needs, as the window would show it.
JobEntry filledOut() {
    // Dates mix two- and four-digit years, the bind date is blank and the cost carries a currency
    // sign and a thousands comma, so one record exercises several input forms that check must
    // accept.
    JobEntry e;
    e.job = "00001011";
    e.startDate = "12/14/26";
    e.pressDate = "12/18/2026";
    e.dueDate = "01/05/27";
    e.proofDate = "12/16/26";
    e.bindDate = "";
    e.dueTime = "5:00:00 PM";
    e.acctNo = "COBALTBR";
    e.acctName = "Cobalt Brewing Company";
    e.phone = "(555) 442-9015";
    e.prodCode = "03";
    e.quote = "Q26344";
    e.estHrs = "7.5";
    e.qty = "3000";
    e.cost = "$1,760.50";
    e.csrCode = "AB";
    e.stockId = "8020";
    e.description = "Tri-fold brochures";
    return e;
}

// On a refusal this returns an empty JobRecord rather than dereferencing the empty optional, so
// the caller's QCOMPARE fails with a visible difference; the warning prints the refusal text to
// explain it.
JobRecord checked(const JobEntry& e) {
    const jobentry::Checked c = jobentry::check(e);
    if (!c.record) qWarning("refused: %s", qPrintable(c.refusal));
    return c.record.value_or(JobRecord{});
}

}  // namespace

class TestJobEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theRowHoldsWhatTheWindowShows() {
        const JobRecord r = checked(filledOut());
        QCOMPARE(r.Job, QStringLiteral("00001011"));
        // Every date is stored as ISO year-month-day text whatever form was typed, while the blank
        // bind date becomes a null value rather than empty text.
        QCOMPARE(r.StartDate, QVariant("2026-12-14"));
        QCOMPARE(r.PressDate, QVariant("2026-12-18"));
        QCOMPARE(r.DueDate, QVariant("2027-01-05"));
        QCOMPARE(r.ProofDate, QVariant("2026-12-16"));
        QVERIFY(r.BindDate.isNull());
        // The 12-hour time with its PM suffix is stored as 24-hour text, and the cost loses its
        // currency sign and comma to become the number 1760.5.
        QCOMPARE(r.DueTime, QVariant("17:00:00"));
        QCOMPARE(r.EstCost.toDouble(), 1760.5);
        QCOMPARE(r.QTY.toLongLong(), 3000);
        QCOMPARE(r.EstHrs, QVariant("7.5"));
        QCOMPARE(r.Status, QVariant(0));
        QCOMPARE(r.DataEntry, QVariant(0));
        QCOMPARE(r.PrintStatus, QVariant(0));
        // The 18-character description fits within Desc's 47 characters, so the continuation
        // column holds empty text.
        QCOMPARE(r.Desc2, QVariant(QString()));
    }

    void aShortJobNumberIsPadded() {
        JobEntry e = filledOut();
        e.job = "1234";
        // A job number shorter than eight digits is padded with leading zeros, so 1234 becomes
        // 00001234.
        QCOMPARE(checked(e).Job, QStringLiteral("00001234"));
    }

    // Quantity accepts thousands commas and surrounding blanks and is stored as a 64-bit integer;
    // an empty box stores an invalid QVariant, that is no value.
    void quantityIsAWholeNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("thousands") << "2,500" << QVariant(2500LL);
        QTest::newRow("plain") << " 13 " << QVariant(13LL);
        QTest::newRow("empty") << "" << QVariant();
    }
    void quantityIsAWholeNumber() {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        JobEntry e = filledOut();
        e.qty = typed;
        QCOMPARE(checked(e).QTY, stored);
    }

    void longTextsAreCutAsTheRowKeepsThem() {
        JobEntry e = filledOut();
        QString description;
        // The letters cycle from A to Z, so each cut position yields a distinct slice and an
        // off-by-one cut fails the comparison.
        for (int i = 0; i < 300; ++i) description += QChar('A' + i % 26);
        e.description = description;
        e.acctName = QString(30, 'N');
        e.acctNo = "ACCOUNT-NUMBER";
        e.stockId = "8020";
        const JobRecord r = checked(e);
        // Desc keeps the first 47 characters, Desc2 the next 29 (positions 47 to 75) and
        // DESCRIPTION the first 255; longer text is cut, not refused.
        QCOMPARE(r.Desc, QVariant(description.left(47)));
        QCOMPARE(r.Desc2, QVariant(description.mid(47, 29)));
        QCOMPARE(r.DESCRIPTION, QVariant(description.left(255)));
        // The account name is cut to 25 characters and the account number to 10, while the
        // four-character stock id is kept; phone, quote, hours and stock id are refused by length
        // below instead of cut.
        QCOMPARE(r.AcctName, QVariant(QString(25, 'N')));
        QCOMPARE(r.AcctNo, QVariant("ACCOUNT-NU"));
        QCOMPARE(r.StockNo, QVariant("8020"));
    }

    // Each row names the JobEntry field to change, the text typed into it and the exact refusal
    // check must return; the refusal names the box as the window labels it.
    void aValueThatCannotBeStoredIsRefusedByName_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("due date")
            << "dueDate"
            << "13/45/26"
            << "Please correct the Due Date before saving: \"13/45/26\" is not a date.";
        // Blanks in the start date are refused as not a date, although isFilledOut counts a single
        // blank as filled.
        QTest::newRow("blank start date")
            << "startDate"
            << "  "
            << "Please correct the Start Date before saving: \"  \" is not a date.";
        QTest::newRow("bind date")
            << "bindDate"
            << "soon"
            << "Please correct the Bind Date before saving: \"soon\" is not a date.";
        QTest::newRow("time")
            << "dueTime"
            << "25:00"
            << "Please correct the Due Time before saving: \"25:00\" is not a time of day.";
        QTest::newRow("cost") << "cost"
                              << "about 12"
                              << "Please correct the Est Cost before saving: \"about 12\" is not a "
                                 "number from 0 to 99999999.";
        QTest::newRow("quantity")
            << "qty"
            << "12 boxes"
            << "Please correct the Qty before saving: \"12 boxes\" is not a whole number from 0 to "
               "99999999.";
        // 1.500 is not read as fifteen hundred but refused as a fraction, as is the exponent form
        // 1e3.
        QTest::newRow("quantity with a fraction")
            << "qty"
            << "1.500"
            << "Please correct the Qty before saving: \"1.500\" is not a whole number from 0 to "
               "99999999.";
        QTest::newRow("quantity with an exponent")
            << "qty"
            << "1e3"
            << "Please correct the Qty before saving: \"1e3\" is not a whole number from 0 to "
               "99999999.";
        // A comma is not taken as a decimal point: 1,5 and 1234,50 are refused, while grouped
        // thousands such as 2,500 are accepted above.
        QTest::newRow("cost with a decimal comma") << "cost"
                                                   << "1,5"
                                                   << "Please correct the Est Cost before saving: "
                                                      "\"1,5\" is not a number from 0 to 99999999.";
        QTest::newRow("cost with comma cents")
            << "cost"
            << "1234,50"
            << "Please correct the Est Cost before saving: \"1234,50\" is not a number from 0 to "
               "99999999.";
        QTest::newRow("huge quantity") << "qty"
                                       << "3000000000"
                                       << "Please correct the Qty before saving: \"3000000000\" is "
                                          "not a whole number from 0 to "
                                          "99999999.";
        QTest::newRow("phone")
            << "phone"
            << QString(256, '5')
            << "Please correct the Phone before saving: it holds 256 characters, at most 255 fit.";
        QTest::newRow("quote")
            << "quote"
            << "Q2026-0001"
            << "Please correct the Quote No before saving: it holds 10 characters, at most 8 fit.";
        // 12345.678 lies within the hours range, but its nine characters exceed the eight the
        // column takes, so the length refusal is expected.
        QTest::newRow("hours")
            << "estHrs"
            << "12345.678"
            << "Please correct the Est Hrs before saving: it holds 9 characters, at most 8 fit.";
        // Numbers a job cannot have: each box refuses what lies outside its range.
        const auto outside = [](const char* box, const char* typed) {
            // Builds the range refusal. Qty says whole number and the others number; Est Hrs tops
            // out at 99999 and the others at 99999999. Text that is no number at all gets the same
            // message as a number out of range.
            const bool quantity = QLatin1String(box) == "Qty";
            const QString highest = QLatin1String(box) == "Est Hrs" ? "99999" : "99999999";
            return QStringLiteral(
                       "Please correct the %1 before saving: \"%2\" is not a %3 from 0 "
                       "to %4.")
                .arg(box, typed, quantity ? "whole number" : "number", highest);
        };
        QTest::newRow("negative quantity") << "qty"
                                           << "-5" << outside("Qty", "-5");
        QTest::newRow("quantity past its box") << "qty"
                                               << "100,000,000" << outside("Qty", "100,000,000");
        QTest::newRow("negative cost") << "cost"
                                       << "-250" << outside("Est Cost", "-250");
        // A cost of 1e20 written out, the same value in exponent form, and inf are all refused by
        // the range check, so none of them reaches the row.
        QTest::newRow("cost of 1e20")
            << "cost"
            << "100000000000000000000" << outside("Est Cost", "100000000000000000000");
        QTest::newRow("cost with an exponent") << "cost"
                                               << "1e20" << outside("Est Cost", "1e20");
        QTest::newRow("cost of infinity") << "cost"
                                          << "inf" << outside("Est Cost", "inf");
        QTest::newRow("hours as text") << "estHrs"
                                       << "two days" << outside("Est Hrs", "two days");
        QTest::newRow("hours with an exponent") << "estHrs"
                                                << "1e300" << outside("Est Hrs", "1e300");
        QTest::newRow("negative hours") << "estHrs"
                                        << "-3" << outside("Est Hrs", "-3");
        QTest::newRow("hours past the range") << "estHrs"
                                              << "123456" << outside("Est Hrs", "123456");
        QTest::newRow("hours with a comma") << "estHrs"
                                            << "1,5" << outside("Est Hrs", "1,5");
        QTest::newRow("job") << "job"
                             << "123456789"
                             << "Please correct the Job No before saving: \"123456789\" is not a "
                                "job number of up to "
                                "8 digits.";
        QTest::newRow("job with letters")
            << "job"
            << "AB 12"
            << "Please correct the Job No before saving: \"AB 12\" is not a job number of up to 8 "
               "digits.";
        // Cutting 10015 to the column's four characters would give 1001, another stock code, so
        // the length is refused instead of cut.
        QTest::newRow("stock id that would become another item")
            << "stockId"
            << "10015"
            << "Please correct the Stock ID before saving: it holds 5 characters, at most 4 fit.";
    }
    void aValueThatCannotBeStoredIsRefusedByName() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        JobEntry e = filledOut();
        // Maps each row's field key to the member it sets in e; at() throws for a key that is not
        // listed, so a misspelt row cannot pass unnoticed.
        const std::map<QString, QString*> fields{
            {"dueDate", &e.dueDate}, {"startDate", &e.startDate}, {"bindDate", &e.bindDate},
            {"dueTime", &e.dueTime}, {"cost", &e.cost},           {"qty", &e.qty},
            {"phone", &e.phone},     {"quote", &e.quote},         {"estHrs", &e.estHrs},
            {"job", &e.job},         {"stockId", &e.stockId}};
        *fields.at(field) = typed;
        const jobentry::Checked c = jobentry::check(e);
        // A refused entry yields no record, and the refusal must match word for word, quotes
        // included.
        QVERIFY(!c.record);
        QCOMPARE(c.refusal, refusal);
    }

    void theFiveNeededTexts() {
        // isFilledOut checks only that the five needed texts are non-empty: clearing any one makes
        // it false, and a single blank makes it true again, leaving validity to check.
        QVERIFY(jobentry::isFilledOut(filledOut()));
        for (QString JobEntry::*needed : {&JobEntry::dueDate, &JobEntry::startDate, &JobEntry::job,
                                          &JobEntry::description, &JobEntry::acctName}) {
            JobEntry e = filledOut();
            e.*needed = QString();
            QVERIFY(!jobentry::isFilledOut(e));
            e.*needed = " ";
            QVERIFY(jobentry::isFilledOut(e));
        }
        JobEntry e = filledOut();
        e.phone.clear();
        e.cost.clear();
        QVERIFY(jobentry::isFilledOut(e));
    }

    // A null QDate marks a text that parseDate refuses, since value_or turns the empty optional
    // into one. Month/day with a two- or four-digit year and ISO are accepted; a day past its
    // month's end and a day-first text are refused.
    void datesAndTimesAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("stamp") << "12/14/26" << QDate(2026, 12, 14);
        QTest::newRow("short") << "1/5/2027" << QDate(2027, 1, 5);
        QTest::newRow("iso") << "2026-02-28" << QDate(2026, 2, 28);
        QTest::newRow("last century") << "7/4/76" << QDate(1976, 7, 4);
        QTest::newRow("no such day") << "2/30/26" << QDate();
        QTest::newRow("day first") << "14/12/26" << QDate();
    }
    void datesAndTimesAsTyped() {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QCOMPARE(jobentry::parseDate(typed).value_or(QDate()), date);
    }

    // Two-digit years slide with today: in 2030, "30" is this year and "99" the last century.
    void twoDigitYearsFollowTheClock() {
        // Pins the date Clock::today returns, as the stampText check below shows, so the expected
        // centuries do not depend on when the test runs.
        Clock::setFixed(QDateTime(QDate(2030, 1, 2), QTime(9, 0)));
        // With the clock in 2030, 30 and 79 fall in this century and 99 in the one before, so the
        // two-digit window reaches 49 years ahead and at least 31 back.
        QCOMPARE(jobentry::parseDate("01/02/30"), std::optional<QDate>(QDate(2030, 1, 2)));
        QCOMPARE(jobentry::parseDate("12/31/99"), std::optional<QDate>(QDate(1999, 12, 31)));
        QCOMPARE(jobentry::parseDate("6/1/79"), std::optional<QDate>(QDate(2079, 6, 1)));
        QCOMPARE(jobentry::stampText(Clock::today()), QStringLiteral("01/02/2030"));
        Clock::reset();
    }

    void storedNumbersShowWhole() {
        // Each stored double must read back exactly from its shown text. 16777217 is 2 to the 24th
        // plus one, which single precision cannot hold, and 0.1 and the tiny negative need enough
        // digits to round-trip.
        for (double cost : {123456.78, 2380.0, 0.1, -0.000123, 16777217.0})
            QCOMPARE(jobentry::shownValue(cost).value().toDouble(), cost);
        QCOMPARE(jobentry::shownValue(123456.78), std::optional<QString>("123456.78"));
    }

    void timesOfDay() {
        // parseTime accepts 12-hour time with seconds, 24-hour hours and minutes, a lowercase
        // suffix, and an hour alone with a suffix; 12:30 am is half past midnight.
        QCOMPARE(jobentry::parseTime("5:00:00 PM"), std::optional<QTime>(QTime(17, 0)));
        QCOMPARE(jobentry::parseTime("17:00"), std::optional<QTime>(QTime(17, 0)));
        QCOMPARE(jobentry::parseTime("12:30 am"), std::optional<QTime>(QTime(0, 30)));
        QCOMPARE(jobentry::parseTime("9 AM"), std::optional<QTime>(QTime(9, 0)));
        // Refused: an hour alone without a suffix, an hour over 12 with PM, minute 61 and a word.
        for (const char* wrong : {"17", "13:00 PM", "10:61", "noon"})
            QVERIFY2(!jobentry::parseTime(wrong), wrong);
        QCOMPARE(jobentry::timeText(QTime(17, 0)), QStringLiteral("5:00:00 PM"));
        // A null stored time shows as no text, and a stored ISO date shows as month/day/four-digit
        // year.
        QCOMPARE(jobentry::shownTime(QVariant()), std::nullopt);
        QCOMPARE(jobentry::shownDate(QVariant("2027-01-05")), std::optional<QString>("01/05/2027"));
    }
};

QTEST_MAIN(TestJobEntry)
#include "test_job_entry.moc"
