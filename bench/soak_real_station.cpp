#include "soak_real_station.h"

#include <signal.h>
#include <sys/types.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <memory>

namespace soak {
namespace {

// A tool run on the station's display to its end (at most 20 s).
std::unique_ptr<QProcess> runOn(const QString& display, const QString& program,
                                const QStringList& args) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    process->setProcessEnvironment(env);
    process->start(program, args);
    if (!process->waitForFinished(20000)) {
        process->kill();
        process->waitForFinished();
    }
    return process;
}

int run(const QString& display, const QString& program, const QStringList& args) {
    const auto process = runOn(display, program, args);
    return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
}

QString output(const QString& display, const QString& program, const QStringList& args) {
    return QString::fromLatin1(runOn(display, program, args)->readAllStandardOutput())
        .section(u'\n', 0, 0)
        .trimmed();
}

}  // namespace

// A display of the station's own: the X server takes a free display number itself and says
// which (-displayfd), so that no one else's session is typed into.
bool startDisplay(RealStation& station) {
    station.xvfb = new QProcess;
    station.xvfb->start(
        QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
         QStringLiteral("tcp")});
    QByteArray said;
    while (!said.contains('\n') && station.xvfb->waitForReadyRead(30000))
        said += station.xvfb->readAllStandardOutput();
    const QByteArray number = said.trimmed();
    if (number.isEmpty() || number.toInt() < 0) return false;
    station.display = QStringLiteral(":") + QString::fromLatin1(number);
    return run(station.display, QStringLiteral("xdpyinfo"), {}) == 0;
}

namespace {

QString stationLog(const RealStation& station) {
    return QDir(station.folder).filePath(QStringLiteral("Data/JobTracking.log"));
}

// Whether the station's employees come from the database since its start, not from the lists it
// kept: a start while the database is held reads them again once it is free, and that reading
// drops a default employee chosen meanwhile, as every reading of the list does.
bool employeesRead(const RealStation& station) {
    QFile log(stationLog(station));
    if (!log.open(QIODevice::ReadOnly) || !log.seek(station.logAtStart)) return true;
    const QByteArray since = log.readAll();
    return !since.contains("the employees are read again when it is free") ||
           since.contains("The employees were read.");
}

}  // namespace

void startProgram(RealStation& station, qint64 now) {
    station.program = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), station.display);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    station.program->setProcessEnvironment(env);
    station.program->setWorkingDirectory(station.folder);
    station.program->setStandardOutputFile(QDir(station.folder).filePath("program.out"),
                                           QIODevice::Append);
    station.program->setStandardErrorFile(QDir(station.folder).filePath("program.out"),
                                          QIODevice::Append);
    station.logAtStart = QFileInfo(stationLog(station)).size();
    station.program->start(QDir(station.folder).filePath(QStringLiteral("jobtracking")), {});
    station.program->waitForStarted();
    station.startedAt = now;
    station.ready = false;
}

void killProgram(RealStation& station) {
    ::kill(pid_t(station.program->processId()), SIGKILL);
    station.program->waitForFinished();
    delete station.program;
    station.program = nullptr;
}

namespace {

// A visible window of that title on the station's display, or empty.
QString windowNamed(const RealStation& station, const QString& title) {
    return output(station.display, QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--name"), title});
}

// The window of that title once it shows (at most `ms`), with the keyboard; empty if it never did.
QString focusWhenShown(const RealStation& station, const QString& title, qint64 ms) {
    QElapsedTimer shown;
    shown.start();
    QString window;
    while ((window = windowNamed(station, title)).isEmpty() && shown.elapsed() < ms)
        QThread::msleep(100);
    if (!window.isEmpty())
        run(station.display, QStringLiteral("xdotool"),
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    return window;
}

void pressKeys(const RealStation& station, const QStringList& keys) {
    run(station.display, QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys);
}

// A station a person keeps defaults on, as after each start of the program: Individual mode (its
// warning answered), then in the defaults frame the first department, its first operation and
// the first employee, each taken from its list with the arrow keys (Down then Up lands on the
// first entry whatever was shown); the employee's choice closes the frame, Esc shows them.
bool takeDefaults(RealStation& station) {
    const QString mainWindow = QStringLiteral("Job Tracking");
    pressKeys(station, {QStringLiteral("alt+f"), QStringLiteral("t"), QStringLiteral("i")});
    if (focusWhenShown(station, QStringLiteral("Individual Usage"), 5000).isEmpty()) return false;
    pressKeys(station, {QStringLiteral("Return")});
    if (focusWhenShown(station, mainWindow + QStringLiteral(" .Individual."), 5000).isEmpty())
        return false;
    pressKeys(station, {QStringLiteral("alt+d"), QStringLiteral("Down"), QStringLiteral("Up"),
                        QStringLiteral("Tab"), QStringLiteral("Down"), QStringLiteral("Up"),
                        QStringLiteral("Tab"), QStringLiteral("Down"), QStringLiteral("Escape")});
    return true;
}

}  // namespace

// The station window is up and has the keyboard: a scanner's keys reach it.
bool makeReady(RealStation& station) {
    const QString window = output(station.display, QStringLiteral("xdotool"),
                                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--name"), QStringLiteral("Job Tracking")});
    if (window.isEmpty() || (station.withDefaults && !employeesRead(station))) return false;
    run(station.display, QStringLiteral("xdotool"),
        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    station.ready = !station.withDefaults || takeDefaults(station);
    return station.ready;
}

// A code as a keyboard-wedge scanner sends it: its characters, then Enter.
void typeCode(const RealStation& station, const QString& code) {
    run(station.display, QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("12"), code});
    run(station.display, QStringLiteral("xdotool"),
        {QStringLiteral("key"), QStringLiteral("Return")});
}

namespace {

constexpr qint64 kShiftCountdownMs = 7000;  // the dialog closes by itself, posting nothing

// The F-key pressed or its code scanned as text; the event's dialog once it shows, or empty.
QString openShiftDialog(RealStation& station, const ShiftKey& shift) {
    if (pick(0, 1) == 0)
        typeCode(station, QString::fromLatin1(shift.key));
    else
        run(station.display, QStringLiteral("xdotool"),
            {QStringLiteral("key"), QString::fromLatin1(shift.key)});
    station.ready = false;  // the station window takes the keyboard back afterwards
    return focusWhenShown(station, QString::fromLatin1(shift.title), 5000);
}

}  // namespace

// A number of no one typed into the event's dialog: refused, the dialog closes at once, so the
// next person's badge goes to the station, not into the dialog. Waits (at most 2 s) for it to go.
void refuseInShiftDialog(RealStation& station, const ShiftKey& shift) {
    if (openShiftDialog(station, shift).isEmpty()) return;
    typeCode(station, QStringLiteral("77"));
    QElapsedTimer gone;
    gone.start();
    bool open = true;
    while ((open = !windowNamed(station, QString::fromLatin1(shift.title)).isEmpty()) &&
           gone.elapsed() < 2000)
        QThread::msleep(100);
    if (!open) makeReady(station);  // else the scanner types on where the keyboard is
}

// A shift event as an employee makes it: the dialog opened, the employee's own number confirmed.
// True when it was confirmed well within the dialog's countdown.
bool enterShiftEvent(RealStation& station, const ShiftKey& shift) {
    QElapsedTimer shown;
    shown.start();
    if (openShiftDialog(station, shift).isEmpty()) return false;
    typeCode(station, station.employee.code);
    return shown.elapsed() < kShiftCountdownMs / 2;
}

}  // namespace soak
