// The one writer of whole files and appends: a write that fails (a disk run full, here the
// process's file size limit) leaves the file as it was and says so.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "common/file_writes.h"
#include "file_size_limit.h"

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList entries(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

const QByteArray kOld = QByteArray("the postings kept before\r\n").repeated(4);
const QByteArray kNew = QByteArray("the postings kept now, one more\r\n").repeated(8);

}  // namespace

class TestFileWrites : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Cut off mid-write, or with no room at all: the file keeps what it held (or stays missing),
    // no work file is left, and the caller is told.
    void aWholeWriteThatFailsLeavesTheFileAsItWas_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("limit");
        QTest::newRow("cut mid-write") << kOld << int(kNew.size() / 2);
        QTest::newRow("no room") << kOld << 0;
        QTest::newRow("a new file") << QByteArray() << int(kNew.size() / 2);
    }
    void aWholeWriteThatFailsLeavesTheFileAsItWas() {
        QFETCH(QByteArray, before);
        QFETCH(int, limit);
        QTemporaryDir dir;
        const QString path = dir.filePath("Pending.Dat");
        if (!before.isEmpty()) writeFile(path, before);
        files::Written written;
        {
            const FileSizeLimit full(static_cast<rlim_t>(limit));
            written = files::writeWhole(path, kNew);
        }
        QVERIFY(!written.ok);
        QVERIFY(!written.inTheWay);
        QVERIFY(!written.error.isEmpty());
        QCOMPARE(readAll(path), before.isEmpty() ? QByteArray("(missing)") : before);
        QCOMPARE(entries(dir), before.isEmpty() ? QStringList{} : QStringList{"Pending.Dat"});
    }

    void aWholeWriteReplacesTheFileAndKeepsItsModeAndLink() {
        QTemporaryDir dir;
        const QString path = dir.filePath("qvhalck.dat");
        writeFile(path, kOld);
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QFile::link(path, dir.filePath("link.dat")));
        QVERIFY(files::writeWhole(dir.filePath("link.dat"), kNew).ok);
        QCOMPARE(readAll(path), kNew);
        QVERIFY(QFileInfo(dir.filePath("link.dat")).isSymLink());
        QCOMPARE(modeOf(path), mode_t(0640));
        QCOMPARE(entries(dir), (QStringList{"link.dat", "qvhalck.dat"}));

        // Made anew: writable by its group, whatever the umask says of the group.
        const mode_t umask = ::umask(022);
        const bool made = files::writeWhole(dir.filePath("Interval.dat"), "1\r\n").ok;
        ::umask(umask);
        QVERIFY(made);
        QCOMPARE(modeOf(dir.filePath("Interval.dat")), mode_t(0664));
    }

    // A folder where the file goes is told apart from a failed write: nothing is written over it,
    // and the content prepared takes the file's place once the caller has moved it aside.
    void aFolderInTheWayIsToldAndTheWorkWaits() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Lists.Dat");
        QVERIFY(QDir(dir.path()).mkpath("Lists.Dat/inside"));
        files::WholeFile file(path);
        QVERIFY(file.prepare(kNew).ok);
        const files::Written refused = file.commit();
        QVERIFY(!refused.ok);
        QVERIFY(refused.inTheWay);
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QDir(dir.path()).rename("Lists.Dat", "Lists-replaced.Dat"));
        QVERIFY(file.commit().ok);
        QCOMPARE(readAll(path), kNew);
        QCOMPARE(entries(dir), (QStringList{"Lists-replaced.Dat", "Lists.Dat"}));
    }

    // A named work file: one left by an interrupted write is replaced, none stays after.
    void aNamedWorkFileIsReplacedAndGoes() {
        QTemporaryDir dir;
        writeFile(dir.filePath("LogTemp.Dat"), "left over");
        writeFile(dir.filePath("LogFile.Dat"), kOld);
        files::WholeFile file(dir.filePath("LogFile.Dat"));
        file.workFileNamed(dir.filePath("LogTemp.Dat"));
        QVERIFY(file.prepare(kNew).ok);
        QVERIFY(file.commit().ok);
        QCOMPARE(readAll(dir.filePath("LogFile.Dat")), kNew);
        QCOMPARE(entries(dir), QStringList{"LogFile.Dat"});
    }

    // A line appended whole or not at all: a part of it would join the next line. A file the
    // append made is not left behind empty.
    void anAppendThatFailsLeavesNoPart_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("to a file") << kOld;
        QTest::newRow("to a new file") << QByteArray();
    }
    void anAppendThatFailsLeavesNoPart() {
        QFETCH(QByteArray, before);
        QTemporaryDir dir;
        const QString path = dir.filePath("Refused.Dat");
        if (!before.isEmpty()) writeFile(path, before);
        files::Written appended;
        {
            FileSizeLimit full(rlim_t(before.size() + 10));
            appended = files::appendWhole(path, kNew);
        }
        QVERIFY(!appended.ok);
        QVERIFY(!appended.error.isEmpty());
        QCOMPARE(readAll(path), before.isEmpty() ? QByteArray("(missing)") : before);

        QVERIFY(files::appendWhole(path, kNew).ok);
        QCOMPARE(readAll(path), before + kNew);
    }

    // A shared file (the month's postings) appended to by several stations: this station's
    // append cut off, after another station's line came in since it opened the file, takes
    // back only its own part and leaves the other station's line whole.
    void anAppendThatFailsKeepsAnotherStationsLine_data() {
        QTest::addColumn<int>("room");  // bytes of this append that fit before the disk is full
        QTest::newRow("nothing written") << 0;
        QTest::newRow("a part written") << 7;
    }
    void anAppendThatFailsKeepsAnotherStationsLine() {
        QFETCH(int, room);
        QTemporaryDir dir;
        const QString path = dir.filePath("WX2612.dat");
        writeFile(path, kOld);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND);
        QVERIFY(fd >= 0);
        const QByteArray other("another station's posting\r\n");
        QVERIFY(files::appendWhole(path, other).ok);
        int error = 0;
        {
            FileSizeLimit full(rlim_t(kOld.size() + other.size() + room));
            error = files::appendAll(fd, kNew);
        }
        ::close(fd);
        QVERIFY(error != 0);
        QCOMPARE(readAll(path), kOld + other);
    }
};

QTEST_GUILESS_MAIN(TestFileWrites)
#include "test_file_writes.moc"
