#pragma once
// Whether a scanned or picked job becomes a posting: the station's rules, on what the display
// shows at that moment, without a window.

#include <QString>
#include <functional>

#include "station/posting/posting_line.h"

namespace posting {

// The display as it stands when a job number is scanned or picked.
struct Display {
    QString job;              // as scanned or picked
    QString department;       // the shown department name
    QString operation;        // the shown operation description
    QString operationCode;    // the code of the shown operation
    QString employee;         // the shown employee name
    QString employeeCode;     // the shown employee's code
    bool shiftEvent = false;  // the second half of a shift, lunch or break event
};

// What the plant holds, asked only as far as the rules need it.
struct PlantChecks {
    std::function<bool(const QString& job)> jobIsOpen;  // an 8-character job number
    std::function<bool(const QString& code)> operationExists;
    QString shiftInformationCode;  // the break code that ends a shift, lunch or break posting
};

// The refusal of a job scanned while no employee is shown.
inline constexpr char kMissingEmployee[] = "You Are Missing the Employee!!!";

struct Decision {
    enum class Kind {
        Post,
        MissingPart,       // department, operation or employee not shown: `warning`
        NotActive,         // the job is not open: `warning`
        Placeholder,       // the display still shows the start-up placeholders: nothing said
        UnknownOperation,  // no such operation in the plant: `warning`
        NotAJobNumber,     // longer than a job number: refused as the scan box refuses it
    };
    Kind kind = Kind::Post;
    QString warning;
    QString job;               // in its 8-character form
    PostingLine::Parts parts;  // for Post, the time left to the recording
    bool endsShift = false;    // for Post: the display is emptied afterwards
};

Decision decide(const Display& shown, const PlantChecks& plant);

// The refusal of a job that is not open, at its scan or when its posting is recorded.
QString notActiveWarning(const QString& job);

// The refusal of an operation code the plant does not hold, at its scan or at the posting.
QString unknownOperationWarning(const QString& code);

// The job accepted without being an open job.
inline constexpr const char* kReservedJob = "00099999";

}  // namespace posting
