#pragma once
// Another program holding the plant database: the sqlite3 shell in a process of its own, in a
// transaction begun as `begin` says ("BEGIN EXCLUSIVE", as a backup does, or "BEGIN IMMEDIATE",
// as an ordinary writer does), until released.

#include <QProcess>

class DatabaseHolder {
public:
    explicit DatabaseHolder(const QString& databaseFile,
                            const QByteArray& begin = QByteArrayLiteral("BEGIN EXCLUSIVE")) {
        shell_.setProcessChannelMode(QProcess::MergedChannels);
        shell_.start(QStringLiteral("sqlite3"), {databaseFile});
        shell_.write(begin + ";\nSELECT 'locked';\n");
        while (!shell_.readAll().contains("locked") && shell_.waitForReadyRead(10000)) {
        }
    }
    ~DatabaseHolder() { release(); }
    DatabaseHolder(const DatabaseHolder&) = delete;
    DatabaseHolder& operator=(const DatabaseHolder&) = delete;
    // Ends the transaction: committed, or rolled back as a writer that gives up does.
    void release(const QByteArray& end = QByteArrayLiteral("COMMIT")) {
        if (shell_.state() == QProcess::NotRunning) return;
        shell_.write(end + ";\n.quit\n");
        shell_.closeWriteChannel();
        shell_.waitForFinished(10000);
    }

private:
    QProcess shell_;
};
