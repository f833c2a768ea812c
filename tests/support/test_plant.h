#pragma once
// A fresh plant for each test: a temporary program folder holding Data/ with a new database
// built from the project's schema, a fixed clock, and message boxes that never block.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

class TestPlant {
public:
    // `demo`: also load the demo plant's rows.
    explicit TestPlant(bool demo = false);
    ~TestPlant();

    QString programFolder() const { return dir_.path(); }
    QString dataFolder() const;
    QString databaseFile() const;
    QString file(const QString& name) const;  // a file in Data/

    // Runs one statement with bound values on the plant database; fails the test on error.
    void exec(const QString& sql, const QVariantList& values = {}) const;
    // The first column of every row of a query, as text.
    QStringList column(const QString& sql, const QVariantList& values = {}) const;
    // The number of rows in one of the schema's tables (a fixed name, never input).
    int rowCount(const QString& table) const;

    QByteArray read(const QString& name) const;
    void write(const QString& name, const QByteArray& content) const;

    static const QDateTime kNow;  // the fixed clock's time

    // A file of the checkout (e.g. "data/schema.sql"); the build's tool that writes the demo
    // postings' monthly files. Kept out of the headers so that the build folder's place is compiled
    // into one file only.
    static QString sourceFile(const QString& relative);
    static QString demoMonthFilesProgram();

private:
    QTemporaryDir dir_;
};
