/*
 * Builds each plant from a template database that is made once per run and kept in a temporary
 * folder, copies it into the plant's own temporary Data folder, and gives the copy a fresh
 * PlantID. It then resets the program state, clock, busy timeout, printer and, in widget builds,
 * the message boxes, so every test starts alike. The destructor deletes the top-level windows left
 * open and resets the clock. Each query helper opens its own connection to the plant database.
 */
#include "test_plant.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSqlError>
#include <QTest>
#include <QUuid>

#include "common/clock.h"
#include "common/database.h"
#include "common/printer.h"
#include "common/program_state.h"
// The support of the tests of core code is built without widgets, so that such a test cannot
// reach one.
#ifndef JT_TESTSUPPORT_CORE
#include <QApplication>

#include "common/message_box.h"
#include "common/printer_ui.h"
#include "common/ui_services.h"
#endif

const QDateTime TestPlant::kNow(QDate(2026, 12, 14), QTime(9, 30, 15));

QString TestPlant::sourceFile(const QString& relative) {
    return QStringLiteral(JT_SOURCE_DIR "/") + relative;
}

QString TestPlant::demoMonthFilesProgram() { return QStringLiteral(JT_DEMO_MONTH_FILES); }

namespace {

// Builds the database once per test run from the schema (and the demo rows), then copies it.
QString templateDatabase(bool demo) {
    // Static, so the built files outlive every plant and each kind, demo or empty, is built only
    // once in a run.
    static QTemporaryDir cache;
    const QString path = cache.filePath(demo ? "demo.dud" : "empty.dud");
    // An existing file means this kind was already built; scripts run only on the first call.
    if (QFile::exists(path)) return path;
    QStringList scripts{TestPlant::sourceFile(QStringLiteral("data/schema.sql"))};
    if (demo) scripts << TestPlant::sourceFile(QStringLiteral("data/demo.sql"));
    for (const QString& script : scripts) {
        QProcess sqlite;
        sqlite.setStandardInputFile(script);
        // The sqlite3 command-line tool reads the script on standard input; the demo script runs
        // after the schema, into the same file.
        sqlite.start(QStringLiteral("sqlite3"), {path});
        // A build still running after a minute, or one the tool rejects, aborts the whole run.
        if (!sqlite.waitForFinished(60000) || sqlite.exitCode() != 0)
            qFatal("building the test database failed: %s", sqlite.readAllStandardError().data());
    }
    return path;
}

}  // namespace

TestPlant::TestPlant(bool demo) {
    QDir(dir_.path()).mkpath(QStringLiteral("Data"));
    QFile::copy(templateDatabase(demo), databaseFile());
    QFile(databaseFile()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // A plant of its own: copies of one template would share its identity.
    Database::open(databaseFile())
        .execute(QStringLiteral("UPDATE PLANT SET PlantID = ?"),
                 {QUuid::createUuid().toString(QUuid::WithoutBraces)});
    // Defaults first, so nothing a previous test set on the shared state survives.
    programState() = ProgramState{};
    programState().programFolder = dir_.path();
    Clock::setFixed(kNow);
    Database::setBusyTimeoutMs(200);
    // No test reaches a real printer: pages land as PDF files in the plant.
    Printer::instance().usePdfFolder(QDir(dir_.path()).filePath(QStringLiteral("Printouts")));
#ifndef JT_TESTSUPPORT_CORE
    MessageBox::setTestMode(true);
    MessageBox::clearShown();
    ui::resetBeepCount();
    PrinterDialog::setTestMode(true);
#endif
}

TestPlant::~TestPlant() {
#ifndef JT_TESTSUPPORT_CORE
    // Guarded pointers, because deleting one window can delete another listed later; that one then
    // reads as null, and deleting null does nothing.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget()) windows << w;
    for (const QPointer<QWidget>& w : windows) delete w.data();
#endif
    Clock::reset();
}

QString TestPlant::dataFolder() const {
    return QDir(dir_.path()).filePath(QStringLiteral("Data"));
}
QString TestPlant::databaseFile() const {
    return file(QStringLiteral("DOVovu.dud"));
}
QString TestPlant::file(const QString& name) const {
    return QDir(dataFolder()).filePath(name);
}

void TestPlant::exec(const QString& sql, const QVariantList& values) const {
    Database db = Database::open(databaseFile());
    if (!db.execute(sql, values))
        QFAIL(qPrintable(QStringLiteral("%1: %2").arg(sql, db.error().text)));
}

QStringList TestPlant::column(const QString& sql, const QVariantList& values) const {
    Database db = Database::open(databaseFile());
    QStringList out;
    auto rows = db.select(sql, values);
    // A failing query only warns and yields an empty list; unlike exec, it does not fail the test.
    if (!rows) qWarning("%s: %s", qPrintable(sql), qPrintable(db.error().text));
    while (rows && rows->next()) out << rows->value(0).toString();
    return out;
}

int TestPlant::rowCount(const QString& table) const {
    // With no row, value(0) gives an empty string, which reads as 0.
    return column(QStringLiteral("SELECT count(*) FROM ") + table).value(0).toInt();
}

QByteArray TestPlant::read(const QString& name) const {
    QFile f(file(name));
    // A missing or unreadable file reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestPlant::write(const QString& name, const QByteArray& content) const {
    QFile f(file(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}
