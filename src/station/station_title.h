#pragma once
// The station's title: its own caption, or what it must say instead (a refusal scrolling
// through it, a code taken without the database, postings kept or set aside, what start-up
// found). It owns the refusals at the scanner (their words, the log that keeps each once with
// what was typed, how many beeps go with it: the station rings them), the refusal that scrolls
// and the codes a busy refusal names.

#include <QString>
#include <QStringList>
#include <optional>

namespace station {

// How the title says what it says: the station's own caption, a refusal, postings kept.
enum class Tone { Plain, Refusal, Kept };

struct Title {
    QString caption;
    Tone tone = Tone::Plain;
    int warning = 0;  // the scan refusals shown so far: the same refusal again is news
};

// A caption with its tone, as the kept postings ask for it.
struct Caption {
    QString text;
    Tone tone = Tone::Plain;
};

// The station's title while no warning is shown.
inline constexpr const char* kStationTitle = "J O B   T R A C K I N G";

class StationTitle {
public:
    StationTitle();

    const Title& title() const { return title_; }
    // The refusal scrolling through the title, as long as one scrolls.
    const QString& warning() const { return warning_; }
    bool warningScrolls() const { return warningScrolls_; }

    struct Turn {
        QString shown;           // as the title shows it next
        bool cameRound = false;  // the warning has come round: one beep
    };
    // The scrolling warning turned one character further.
    Turn turnWarning();
    // The warning stops scrolling where it stands; the title keeps it.
    void stopWarningScroll() { warningScrolls_ = false; }
    // It stops, and starts from its beginning when one scrolls again.
    void endWarningScroll();

    // A refusal the user must notice scrolls through the title in a refusal's colour. A code
    // pasted or scanned with control characters is shown without them.
    void scroll(const QString& warning);
    // A scan refused because the database is held: the warning names every code refused so in a
    // row while it still scrolls, each to be scanned again.
    void scrollBusyRefusal(const QString& code);
    // The warning shown is a busy refusal, and (busyRefusalScrolls) it still scrolls.
    bool busyRefusalShown() const { return busyRefusalShown_; }
    bool busyRefusalScrolls() const { return busyRefusalShown_ && warningScrolls_; }
    // A part missing for a posting: the newest refusal, in the colour the title has.
    void showMissingPart(const QString& warning);

    // Refusals at the scanner, each in the log once with the code typed: the office can tell a
    // worn badge or a mistyped job from a fault of the station. Each returns the beeps that go
    // with it.
    [[nodiscard]] int refuseScan(const QString& warning, const QString& typed);
    // A text the station does not read (a length it has no meaning for, a character a scanner
    // does not send, or no value): the person at the scanner learns that it was not taken, and
    // why.
    [[nodiscard]] int refuseUnreadCode(const QString& code);
    // A scan refused because the database is held and nothing could answer it (`why`: its list
    // not yet read, say): no answer is not "not found".
    [[nodiscard]] int refuseWhileBusy(const QString& code,
                                      const QString& why = QStringLiteral("its list not yet read"));
    // A part missing for the posting of `job`: the newest refusal, the scroll stopped. An
    // employee missing because the badge was refused as busy is that refusal's: the job joins the
    // codes it names.
    [[nodiscard]] int warnMissingPart(const QString& warning, const QString& job);
    // A refusal logged already, or none of a scan's, scrolls: three beeps.
    [[nodiscard]] int scrollWarning(const QString& warning);
    static void logRefusal(const QString& refusal, const QString& typed);

    // A code taken without the database's word (`what`: "employee 46"): the database lacks it as
    // the station could read it, and checks it when the posting is saved. The log and the title
    // say so.
    void noteProvisional(const QString& what);

    void set(const QString& caption, Tone tone);
    // The station's caption; the scrolling refusal and a finding's caption go.
    void clear();
    // What start-up found stands in the title until a posting is saved or the title cleared.
    void keepFindingCaption(const QString& caption) { findingCaption_ = caption; }
    void dropFindingCaption() { findingCaption_.clear(); }
    // The title while nothing scrolls: postings waiting or set aside come first, then a
    // finding, then damaged lines set aside, then the station's own caption.
    void showStation(const std::optional<Caption>& waiting,
                     const std::optional<Caption>& damagedLines);
    // The warning forgotten (the station points at another plant).
    void forgetWarning();

private:
    Title title_;
    QString warning_;
    bool warningScrolls_ = false;
    int warningTurn_ = 0;            // characters the scrolling warning has turned
    bool busyRefusalShown_ = false;  // the warning is a scan refused while the database was busy
    QStringList busyRefused_;        // the codes it names
    QString findingCaption_;         // the title's until a posting is saved or it is cleared
};

}  // namespace station
