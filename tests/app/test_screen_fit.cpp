// The tallest windows on a small screen at a large scale (1.5 times, as set for this test): each
// window fits the screen and every control the keyboard reaches is scrolled into view by Tab.

#include <QScreen>
#include <QTest>

#include "../setup/master_windows_support.h"
#include "common/file_dialog.h"
#include "import/frm_qb_cust_import.h"
#include "setup/sheets/frm_badge.h"

using mastertest::Fixture;

namespace {

// The controls Tab reaches that were not in the window's shown part when reached.
QStringList tabStopsOutOfView(QWidget* window) {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return {QStringLiteral("the window is not active")};
    QStringList outOfView;
    QList<QWidget*> seen;
    for (QWidget* at = QApplication::focusWidget(); at && !seen.contains(at);
         at = QApplication::focusWidget()) {
        seen << at;
        QApplication::processEvents();
        const QRect shown(at->mapTo(window, QPoint()), at->size());
        if (!window->rect().intersects(shown)) outOfView << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
    }
    if (seen.size() < 3) outOfView << QStringLiteral("Tab reached %1 controls").arg(seen.size());
    return outOfView;
}

bool fitsTheScreen(const QWidget* window) {
    return window->screen()->availableGeometry().contains(window->geometry());
}

}  // namespace

class TestScreenFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
        if (room.height() > 600) QSKIP("needs a screen smaller than the windows tested");
    }

    void theBadgesWindowFitsAndScrollsToEachControl() {
        Fixture<frmBadge> f;
        frmBadge* w = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY2(fitsTheScreen(w),
                 qPrintable(QStringLiteral("%1x%2").arg(w->width()).arg(w->height())));
        const QStringList outOfView = tabStopsOutOfView(w);
        QVERIFY2(outOfView.isEmpty(), qPrintable(outOfView.join(u' ')));
        QVERIFY(w->Command2->isVisibleTo(w) && w->lstBadges->isVisibleTo(w));
    }

    // Grown by a file's rows and the rows not imported, it still fits, as the user reaches each.
    void theImportWindowFitsAsItGrows() {
        Fixture<frmQBCustImport> f;
        OpenFileDialog::setTestMode(true);
        f.plant.write("Cust.iif",
                      "!CUST\tNAME\tREFNUM\tTIMESTAMP\tBADDR1\tBADDR2\r\n"
                      "CUST\tWhole\t1\t0\tWhole Ltd\t1 Quay\r\n"
                      "CUST\tCut\t2\t0\tCut Ltd\r\n");
        frmQBCustImport* w = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        OpenFileDialog::setNextAnswer(f.plant.file("Cust.iif"));
        w->Command1->click();
        w->cmdStart->click();
        QVERIFY(w->lstFailed->isVisibleTo(w));
        QVERIFY2(fitsTheScreen(w),
                 qPrintable(QStringLiteral("%1x%2").arg(w->width()).arg(w->height())));
        const QStringList outOfView = tabStopsOutOfView(w);
        QVERIFY2(outOfView.isEmpty(), qPrintable(outOfView.join(u' ')));
    }
};

QTEST_MAIN(TestScreenFit)
#include "test_screen_fit.moc"
