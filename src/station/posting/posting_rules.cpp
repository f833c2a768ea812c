#include "station/posting/posting_rules.h"

namespace posting {
namespace {

const char* const kEmployeePlaceholder = "xxxxx xxxxxx ";
const char* const kPlaceholderStart = "xxxxx";

Decision refused(Decision::Kind kind, const QString& warning = {}) {
    Decision decision;
    decision.kind = kind;
    decision.warning = warning;
    return decision;
}

QString missingPart(const Display& shown) {
    if (shown.department.isEmpty()) return QStringLiteral("You Are Missing the Department!!!");
    if (shown.operation.isEmpty()) return QStringLiteral("You Are Missing the Operation!!!");
    if (shown.employeeCode.isEmpty() || shown.employee.isEmpty() ||
        PostingLine::nameField(shown.employee) == QLatin1String(kEmployeePlaceholder))
        return QString::fromLatin1(kMissingEmployee);
    return {};
}

bool showsPlaceholder(const Display& shown) {
    const QLatin1String placeholder(kPlaceholderStart);
    return shown.operation.startsWith(placeholder) || shown.department.startsWith(placeholder);
}

// The shift-information job number (and any of the same value) ends a shift, lunch or break
// posting.
bool isShiftInformation(const QString& job, const QString& shiftInformationCode) {
    bool jobIsNumber = false;
    bool codeIsNumber = false;
    const qlonglong jobValue = job.trimmed().toLongLong(&jobIsNumber);
    const qlonglong codeValue = shiftInformationCode.trimmed().toLongLong(&codeIsNumber);
    return jobIsNumber && codeIsNumber && jobValue == codeValue;
}

}  // namespace

QString notActiveWarning(const QString& job) {
    return QStringLiteral("Sorry, %1 Is Not Active.").arg(job);
}

QString unknownOperationWarning(const QString& code) {
    return QStringLiteral("Sorry, Operation %1 Not Found.").arg(code);
}

Decision decide(const Display& shown, const PlantChecks& plant) {
    // Typed into the job box, a worn work order's number may carry extra digits: cut to its last
    // eight it would post to another job.
    if (shown.job.size() > PostingLine::kJobLength) return refused(Decision::Kind::NotAJobNumber);
    if (const QString missing = missingPart(shown); !missing.isEmpty())
        return refused(Decision::Kind::MissingPart, missing);
    const QString job = PostingLine::jobNumber(shown.job);
    if (!shown.shiftEvent && job != QLatin1String(kReservedJob) && !plant.jobIsOpen(job)) {
        Decision decision = refused(Decision::Kind::NotActive, notActiveWarning(job));
        decision.job = job;
        return decision;
    }
    if (showsPlaceholder(shown)) return refused(Decision::Kind::Placeholder);
    // Whatever the display shows, only a whole operation code the plant holds reaches the rows.
    if (shown.operationCode.size() != 5)
        return refused(Decision::Kind::MissingPart,
                       QStringLiteral("You Are Missing the Operation!!!"));
    if (!plant.operationExists(shown.operationCode))
        return refused(Decision::Kind::UnknownOperation,
                       unknownOperationWarning(shown.operationCode));
    Decision decision;
    decision.job = job;
    decision.parts = {job, shown.employee,     shown.department, shown.operation,
                      {},  shown.operationCode};
    decision.endsShift = isShiftInformation(job, plant.shiftInformationCode);
    return decision;
}

}  // namespace posting
