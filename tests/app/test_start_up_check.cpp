// The start-up check the run script asks the program for: nothing said on a whole plant, and
// what the user's run would show on a plant it cannot open.

#include <QDir>
#include <QTest>

#include "app/start_up_check.h"
#include "test_plant.h"

class TestStartUpCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholePlantSaysNothing() {
        TestPlant plant(true);
        QCOMPARE(app::startUpMessages(plant.programFolder()), QStringList{});
    }

    // The settings name a folder: one without a database, and one that does not exist.
    void plantWithoutDatabaseIsNamed_data() {
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("empty folder") << true;
        QTest::newRow("no folder") << false;
    }
    void plantWithoutDatabaseIsNamed() {
        QFETCH(bool, folderExists);
        TestPlant plant(true);
        const QString elsewhere = QDir(plant.programFolder()).filePath("elsewhere");
        if (folderExists) QVERIFY(QDir().mkpath(elsewhere));
        plant.write("qvhalck.dat", (elsewhere + "\r\n" + plant.dataFolder() + "\r\n").toUtf8());
        const QStringList said = app::startUpMessages(plant.programFolder());
        QVERIFY(!said.isEmpty());
        QVERIFY2(said.first().startsWith(QStringLiteral("Quorvane Plant Database: The plant "
                                                        "database %1 does not exist.")
                                             .arg(QDir(elsewhere).filePath("DOVovu.dud"))),
                 qPrintable(said.join('\n')));
    }
};

QTEST_MAIN(TestStartUpCheck)
#include "test_start_up_check.moc"
