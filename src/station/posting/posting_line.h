#pragma once
// The fixed-column posting line every posting is written as, and the monthly activity line
// built from it.
//
// Columns (from 1): 1-8 job, 10-22 employee name field, 24-43 location, 45-52 time
// "hh:mm:ss", 58-62 operation code; blanks between.

#include <QDateTime>
#include <QString>

class PostingLine {
public:
    static constexpr int kLength = 62;
    static constexpr int kNameLength = 13;

    struct Parts {
        QString job;            // at most 8 characters: brought to 8
        QString employee;       // the shown name
        QString department;     // the shown department name
        QString operation;      // the shown operation description
        QTime time;             // the clock at the posting
        QString operationCode;  // taken unchanged (5 characters in every shop table)
    };

    static QString build(const Parts& parts);

    // A job number in its 8-character form: "0" in front up to 8. A longer text is no job number
    // (the posting rules refuse it) and comes back whole, never cut to another job's number.
    static constexpr int kJobLength = 8;
    static QString jobNumber(const QString& text);
    // A name in its 13-character form: trimmed, cut to 13, blanks added up to 13.
    static QString nameField(const QString& name);
    // The name field as the station's files hold it, in their code page: a letter the code page
    // lacks reads back as "?". Two employees with one stored field cannot be told apart there.
    static QString storedNameField(const QString& name);
    // The first 9 characters of the department, ", ", the operation; 20 characters.
    static QString location(const QString& department, const QString& operation);

    // The fields the readers take back from a built line.
    static QString jobOf(const QString& line) { return line.left(8); }
    static QString nameFieldOf(const QString& line) { return line.mid(9, kNameLength); }
    static QString minuteOf(const QString& line) { return line.mid(44, 5); }  // "hh:mm"
    static QString operationCodeOf(const QString& line) { return line.right(5); }
};

// One line of the monthly activity file: the day "dd", a blank, the posting line.
QString MonthlyActivityLine(const QDate& date, const QString& postingLine);
