#pragma once
// The station: every decision a scan makes, without a window. It reads what a code means, keeps
// what the display shows (department, operation, employee), refuses what it cannot take and says
// why, posts or keeps the posting, takes shift events, holds what the pickers list and the break
// codes, and reads again at the clock tick what start-up could not read yet. The station window
// hands it the keys and the choices its users make and shows what it holds; what needs a person
// (a beep, a message, a shift dialog) it asks of its `StationView`.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "station/defaults_chosen.h"
#include "station/open_postings_list.h"
#include "station/pickers.h"
#include "station/posting/pending_postings.h"
#include "station/posting/station_lookups.h"
#include "station/shift_event_flow.h"
#include "station/station_kept.h"
#include "station/station_lists.h"
#include "station/station_title.h"

class Database;
struct DbError;

namespace posting {
struct Display;
struct Result;
class ScanQuestions;
}  // namespace posting

namespace station {

enum class MessageKind { Plain, Warning, Critical };

// What start-up found that keeps the station from working as it should (start_up.h), or the
// clock tick when it did what start-up could not. Logged when found; the window shows its message
// in a box that waits for nobody, the title its caption.
struct Finding {
    QString message;  // empty: an earlier message said what to do, and this follows from it
    QString title;    // the message's
    MessageKind kind = MessageKind::Warning;
    QString caption;  // the station's title, in a refusal's colour, until a posting is saved
    bool choosePlantFolder = false;  // the plant's folder is wrong: the path window opens
};

// What the station asks of the window that shows it.
class StationView {
public:
    virtual void beep(int times) = 0;
    // A message a person must read before going on.
    virtual void tell(const QString& text, const QString& title, MessageKind kind) = 0;
    // A shift button's code was scanned (cmdAction index): its dialog opens.
    virtual void openShiftDialog(int button) = 0;
    // The display, the title or the open postings changed.
    virtual void changed() = 0;
    // The pickers' lists were read again.
    virtual void listsChanged() = 0;
    // A posting was recorded or the open postings cleaned: the station's clock runs again.
    virtual void resumeClock() = 0;
    // Something start-up, or the tick after it, found: told without waiting for anyone.
    virtual void found(const Finding& finding) = 0;

protected:
    ~StationView() = default;
};

// What start-up found and could not do yet, owned by the station and handed to its start
// (start_up.h), which the clock tick carries on.
struct StartUpState {
    QList<Finding> findings;      // in the order found
    bool versionHeldOff = false;  // the upgrade and the plant check wait for the database
    Unread unread;                // read again at the tick until read
};

// The folders File > Path chose: the plant's data folder and the station's own.
struct Folders {
    QString data, station;
};

// The station service. Its areas are classes of their own, each deciding its own rules: the
// title and the refusals it shows (station_title.h), the display (station_shown.h), the lists as
// read and the break codes (station_lists.h), the shift events (shift_event_flow.h), the kept
// postings (station_kept.h), the defaults (defaults_chosen.h), the open postings
// (open_postings_list.h) and start-up's state; what is left here sequences them and the
// database for each verb.
class Station {
public:
    // A station shown in no window until one shows it.
    Station();
    explicit Station(StationView& view);
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    // The window that shows the station from now on; `leaving` a window that goes.
    void showIn(StationView& view) { view_ = &view; }
    void leave(const StationView& leaving);
    // The view the station is shown in: one that shows nothing while no window does.
    StationView& view() const { return *view_; }

    // ---- what is shown ----
    const Display& display() const { return display_; }
    const Defaults& defaults() const { return defaults_.chosen(); }
    const Title& title() const { return title_.title(); }
    // The refusal scrolling through the title, as long as one scrolls.
    const QString& warning() const { return title_.warning(); }
    bool warningScrolls() const { return title_.warningScrolls(); }
    // The scrolling warning turned one character further, as the title shows it next; one beep
    // each time it has come round.
    QString turnWarning();
    // The warning stops scrolling where it stands; the title keeps it.
    void stopWarningScroll() { title_.stopWarningScroll(); }
    const QStringList& openPostings() const { return openPostings_.lines(); }
    // The pickers' lists, as last read.
    const QStringList& openJobs() const { return lists_.openJobs(); }
    const QStringList& departments() const { return lists_.departments(); }
    const QList<pickers::EmployeeEntry>& employees() const { return lists_.employees(); }
    // The operations of the department shown or chosen, in the table's order.
    const QList<lookups::Operation>& operations() const { return lists_.operations(); }
    int keptPostings() const { return kept_.count(); }

    // ---- scans and picks ----
    // A code ended by Enter in the scan box.
    void scan(const QString& code);
    // Esc in the scan box: the defaults into the display.
    void escapeToDefaults();
    // A job (or a short code) chosen in the job picker.
    void pickJob(const QString& picked);
    // F1: the shown employee logs off, the employee's open postings go.
    void logOff();
    // A posting line in the open-postings list, deleted on a person's word (empty: none chosen).
    // A line whose name the station's files hold for two employees is refused, as their badges
    // are: false, and nothing changes.
    bool mayDeletePosting(const QString& line);
    void deletePosting(const QString& line);
    // Drops the open postings' records that hold no posting (JobList).
    void dropRecordsWithoutPosting();

    // ---- shift events ----
    // A shift button pressed: its dialog is about to open for the event `shiftEvent` names
    // ("Start", "End", "Lunch" or "Break").
    void shiftButtonPressed(const QString& shiftEvent);
    // The event of the shift button pressed last (gBreak).
    QString pressedShiftEvent() const { return shift_.pressedEvent(); }
    // A shift event is under way, from its button until it is posted or given up (gShiftFlag).
    bool shiftEventUnderWay() const { return shift_.underWay(); }
    // A number confirmed in the event's dialog. An employee's code is noted in Pending.Dat at
    // once, as a scan's posting is, with the time of the Enter, then handed over: posted at the
    // next clock tick, or before anything else reads or changes the display, recorded from the
    // note. Any other number is refused in the title and the log.
    void shiftEntered(const QString& shiftEvent, const QString& entry);
    // The event handed over and not yet posted.
    const std::optional<ShiftEvent>& handedOverEvent() const { return shift_.handedOver(); }
    // The dialog closed without a confirmation.
    void shiftDialogClosed() { shift_.dialogClosed(); }
    pickers::BreakCodes breakCodes() const { return lists_.breakCodes(); }
    // The job number shift events post to.
    QString shiftJob() const { return lists_.shiftJob(); }

    // ---- the defaults frame ----
    void chooseDefaultDepartment(int entry);
    // false: the department chosen has no such operation (refused with a beep).
    bool chooseDefaultOperation(const QString& description);
    void chooseDefaultEmployee(int entry);
    // Names typed into the frame's pickers rather than chosen: they are the defaults too.
    void takeTypedDefaults(const QString& department, const QString& operation,
                           const QString& employee);
    // The frame closes: an empty display takes the defaults.
    void defaultsClosed();

    // ---- the folders and the mode ----
    // Where the station posts (the plant's data folder) and keeps its own files. The program
    // state follows them, for the office windows.
    const Folders& folders() const { return folders_; }
    void useFolders(const Folders& folders);
    // The plant database in the data folder.
    QString databaseFile() const;

    // Individual: one person at a desk. Otherwise Global Dedicated: a scanner for everyone, the
    // station taking the focus back at each tick and its pickers read again by their clock.
    bool individual() const { return individual_; }
    void setIndividual(bool individual) { individual_ = individual; }

    // ---- start-up and the clock ----
    // Reads the break codes; the error of the reading (busy: read again at the clock tick).
    DbError readBreakCodes();
    // The pickers read again; a database held by another station keeps the lists as they are.
    void RefreshJobs();
    void RefreshDept();
    void RefreshEmpl();
    // The three pickers read again without waiting for another station's lock (HalJobs).
    void refreshPickersWithoutWaiting();
    // File > Path chose other folders: the station leaves its own (leaveFolders), then posts,
    // keeps, lists and checks in the chosen ones, taking the plant as a start does (brought up to
    // this version and checked, a wrong folder said at once). A job-tracking folder that is not
    // there cannot hold the station's files: the station keeps its own until a start finds it.
    void moveTo(const Folders& chosen);
    // The station was pointed at other folders (`moveTo`): what it knew of the plant it left
    // goes, and it takes the new one's break codes, lists, open and kept postings as a start does.
    void takeNewFolders();
    // Kept postings recorded, waiting at most `lockWaitMs` for the database. `justNoted`: a
    // posting noted a moment ago (a shift event's), never kept: its saving is no kept posting's.
    void recordKeptPostings(int lockWaitMs,
                            const std::optional<pending::Entry>& justNoted = std::nullopt);
    // Once a second: what start-up could not read or check, kept postings, a shift event handed
    // over.
    void tick();
    // The station ends (its window closes, the program is told to end): a shift event handed
    // over is posted now, recorded or kept.
    void end() { settle(); }
    // File > Path is about to point the station at other folders: the shift event handed over
    // is posted and the kept postings recorded at the plant they belong to; what still waits
    // follows the station to its new folder of its own.
    void leaveFolders(const QString& stationFolder);
    // What start-up found and could not do yet: handed to the start (start_up.h).
    StartUpState& startUpState() { return startUp_; }
    // The open postings as start-up read them.
    void takeOpenPostings(const QStringList& records) { openPostings_.take(records); }
    // What start-up could not read yet, for tests and the log.
    bool hasUnread() const { return startUp_.unread.any(); }
    // The plant's version is still to be checked (another program held the database).
    bool versionHeldOff() const { return startUp_.versionHeldOff; }
    // What start-up and the ticks after it found, in the order found.
    const QList<Finding>& findings() const { return startUp_.findings; }
    // Logged already: noted, shown in the title, told to the view.
    void found(const Finding& finding);
    // The title back to the station's caption; the scrolling refusal stops.
    void clearWarning();
    void showStationTitle();

private:
    // A shift event handed over is posted before anything else: every verb settles it first.
    void settle();
    // The display to change: only after the shift event handed over is posted, whichever step
    // changes it.
    Display& shown();

    void employeeScan(const QString& code);
    // The employee of a badge shown, their open postings closed, or the badge refused
    // (EmployeeLookup).
    void showEmployeeOrRefuse(const QString& code);
    Found<lookups::Employee> findEmployee(const QString& code);
    // An operation's code shows its department and operation, or is refused (OpCode).
    void takeOperationScan(const QString& code);
    void takeProvisionalOperation(const QString& code,
                                  const Found<lookups::DepartmentOperations>& found);
    // `event`: the shift event whose job this is, posted at the time of its Enter; none for a
    // scan, posted at the clock's time.
    void postJob(const QString& scanned, const ShiftEvent* event = nullptr);
    // A posting was saved: the display and the title start again.
    void afterPosting();
    // Whether `code` is an employee's, for a shift dialog: the database says, or while another
    // program holds it the employee list as last read, as a badge scan is answered. failed()
    // when neither can say.
    Found<Present> knowsEmployee(const QString& code);
    void postShiftEvent(const ShiftEvent& event);
    // The event's note in Pending.Dat, and its posting recorded from there.
    void noteShiftEvent(const ShiftEvent& event);
    void dropShiftNote(const std::optional<pending::Entry>& note);
    void recordShiftNote();
    void refuseShiftEntry(const QString& shiftEvent, const QString& entry,
                          ShiftEvents::Verdict why = ShiftEvents::Verdict::NotAnEmployee);
    posting::Display shownForPosting(const QString& job);
    bool isOpenJob(posting::ScanQuestions& questions, const QString& job);
    bool operationExists(posting::ScanQuestions& questions, const QString& code) const;
    bool recordPosting(const QString& line, const QDateTime& at, const ShiftEvent* event);
    bool refuseNamesakes(const QString& name, const QString& code);
    void refuseUnknownOperation(QString code);
    void returnToDefaults();
    QString defaultEmployeeCode() const;
    Operation defaultOperationNamed(const QString& description) const;
    std::optional<QString> readDefaultDepartment(const QString& name);
    void takeTypedDepartment(const QString& typed);
    void takeTypedEmployee(const QString& typed);
    void refuseDefault(const QString& what, const QString& typed);
    int lookupWaitMs() const;
    void noteLookup(const DbError& error);
    // Whether the shown employee has an open posting (FindEmplPosting).
    bool employeeHasOpenPosting();
    // Every open posting of the shown employee goes, and every record holding none
    // (RemovePostings).
    void dropPostingsOfShownEmployee();
    void cutEmployeeDisplay();
    void tellRebuildFailed(const std::optional<int>& error);
    void readAgainWhatStartUpCouldNot();
    // The employees read again after a start under a lock, keeping the default chosen since.
    void readEmployeesKeepingDefault();
    void keepDefaultEmployee(int entry);
    void keepListsAsRead();
    void takeListsAsLastRead();
    bool readSetAside();  // true when it changed
    // The plant the station posts to, as its files name it: its identity as last read from that
    // database (empty until read), and the database's path.
    pending::Plant plant() const;
    void knowPlant(Database& db, const QString& databaseFile);
    // The plant's identity asked of its database while it is not known, without waiting for it.
    void knowPlantWithoutWaiting();
    void checkVersionHeldOff();

    StationView* view_;
    Display display_;  // inside the service, read and changed only through shown()
    DefaultsChosen defaults_;
    StationTitle title_;
    OpenPostings openPostings_;
    StationLists lists_;
    ShiftEvents shift_;
    KeptPostings kept_;
    StartUpState startUp_;
    bool databaseBusy_ = false;  // the last step found the database held
    Folders folders_;
    bool individual_ = false;
    // Each plant database's identity as last read, by its path: a plant held when the station
    // comes back to it is still known.
    QHash<QString, QString> plantIds_;
};

// The longest a scan, or the station's start, stands still for another program's lock. Keys
// typed meanwhile are noted nowhere until the wait ends, and a station killed during it loses
// them: what cannot be done within it is kept (a posting) or read again at the clock tick (a
// list, the break codes, the schema's upgrade). Long enough for another station's commit.
inline constexpr int kLongestScanWaitMs = 1000;
// That, or the busy timeout when it is shorter.
int scanWaitMs();

}  // namespace station
