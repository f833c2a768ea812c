#pragma once
// The lists a station answers from, as it last read them: the pickers' lists (open jobs,
// departments, employees, the operations of the department shown), the shop codes scans are
// answered from while another program holds the database, and the break codes. Kept in the
// station's folder as read (lists_as_read.h) for a start during another program's lock.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "station/pickers.h"
#include "station/posting/pending_postings.h"
#include "station/posting/station_lookups.h"

struct DbError;

namespace station {

// What could not be read because another program held the database: read again at the clock
// tick until it is read.
struct Unread {
    bool breakCodes = false, jobs = false, departments = false, employees = false;
    bool any() const { return breakCodes || jobs || departments || employees; }
    // `flag` set as `error` says; the log told once when found, once when mended.
    static void note(bool& flag, const DbError& error, const char* what);
};

class StationLists {
public:
    const QStringList& openJobs() const { return openJobs_; }
    const QStringList& departments() const { return departments_; }
    const QList<pickers::EmployeeEntry>& employees() const { return employees_; }
    // The operations of the department shown or chosen, in the table's order.
    const QList<lookups::Operation>& operations() const { return operations_; }
    void showOperations(const QList<lookups::Operation>& operations) { operations_ = operations; }
    void addOperation(const lookups::Operation& operation) { operations_.append(operation); }
    const std::optional<lookups::ShopCodes>& shopCodes() const { return shopCodes_; }

    // A job the database holds open that the list missed: added in order. false: listed already.
    bool addOpenJob(const QString& job);
    // The employee of `code` in the list, with the codes of others of that name.
    std::optional<lookups::Employee> employeeFromList(const QString& code) const;
    // The codes of the employees whose name the station's files hold as `name`'s.
    QStringList codesNamedAs(const QString& name) const;
    // A name the display takes without a badge (a default, a posting line's) that the station's
    // files hold for two employees is refused as their badges are, naming `code` first when it is
    // one of theirs: their open postings could not be told apart. Empty when it is nobody's
    // twice.
    QString namesakeRefusal(const QString& name, const QString& code) const;

    pickers::BreakCodes breakCodes() const;
    // The job number shift events post to, and the shift information code.
    const QString& shiftJob() const { return shiftJob_; }
    const QString& shiftInfoCode() const { return shiftInfoCode_; }
    // The break code of a shift event ("Start", "End", "Lunch", anything else a break).
    QString breakCodeOf(const QString& shiftEvent) const;
    // A code the source lacks leaves the one the station posts now.
    void takeBreakCodes(const pickers::BreakCodes& codes);
    // The break codes were read from the plant at `path`.
    void readFrom(const QString& path) { plantRead_ = path; }

    // The lists read from the plant database `file`. A database held by another program keeps the
    // list as it is (emptied, it would refuse every job as not active until the next refresh):
    // false then, true when the list was taken.
    bool readJobs(const QString& file, Unread& unread);
    bool readDepartments(const QString& file, Unread& unread);
    bool readEmployees(const QString& file, Unread& unread);

    // The lists the scans are answered from, kept in `folder` for a start during another
    // program's lock; written only when they changed, never while any is unread.
    void keepAsRead(const QString& folder, const pending::Plant& plant, const Unread& unread);
    // Only the station's own folder changed: the lists as read go with it to `folder`.
    void keepInNewFolder(const QString& folder, const pending::Plant& plant, const Unread& unread);
    // A station started while another program holds the database answers from the lists it
    // kept at its last run, until they are read; looked for once. true when taken.
    bool takeAsLastRead(const QString& folder, const pending::Plant& plant, const Unread& unread);

    // The station points at another plant: nothing of the old one is answered from.
    void forget();

private:
    QStringList openJobs_, departments_;
    QList<pickers::EmployeeEntry> employees_;
    QList<lookups::Operation> operations_;
    std::optional<lookups::ShopCodes> shopCodes_;  // as read with the pickers
    // Lunch, break, start and end of shift, the shift information code, and the job number
    // shift events post to.
    QString lunchCode_, breakCode_, startShiftCode_, endShiftCode_, shiftInfoCode_, shiftJob_;
    QByteArray listsKept_;            // as last written to the station's folder
    bool listsTakenAtStart_ = false;  // the lists kept at the last run were looked for
    QString plantRead_;               // the plant the lists were read from
};

}  // namespace station
