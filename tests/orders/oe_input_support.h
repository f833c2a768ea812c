#pragma once
// The order-entry window over the demo plant, and what its tests read back: the job's row, the
// counter, the page printed.

#include <QDir>
#include <QTest>

#include "office_support.h"
#include "orders/oe_input.h"
#include "printout_check.h"

namespace oetest {

using officetest::Office;

inline void press(OEInput* w, const char* key) {
    QToolButton* button = w->Toolbar1->findChild<QToolButton*>(QString::fromLatin1(key));
    QVERIFY2(button, key);
    button->click();
}

inline QStringList stored(const TestPlant& plant, const QString& job, const QString& columns) {
    return plant.column(QStringLiteral("SELECT %1 FROM JOBLOG WHERE Job = ?").arg(columns), {job});
}

inline QString maxJob(const TestPlant& plant) {
    return plant.column("SELECT JOB FROM MAXJOB").value(0);
}

inline bool isLocked(const OEInput* w) {
    for (const QLineEdit* box : {w->asDate.at(0), w->asDate.at(4), w->txtTime, w->txtAcctNo,
                                 w->txtAcctName, w->txtPhone, w->txtQty, w->txtCost, w->txtStockID})
        if (!box->isReadOnly()) return false;
    return w->txtJobDesc->isReadOnly() && !w->cboAcctNo->isEnabled() &&
           !w->cboStockID->isEnabled() && w->cboJobNo->isEnabled();
}

// Every column of a job's row, each with its type, so a Null, a number and a text stay apart.
inline QString wholeRow(const TestPlant& plant, const QString& job) {
    const QStringList columns = plant.column("SELECT name FROM pragma_table_info('JOBLOG')");
    QStringList quoted;
    for (const QString& column : columns) quoted << QStringLiteral("quote(\"%1\")").arg(column);
    return plant
        .column(
            QStringLiteral("SELECT %1 FROM JOBLOG WHERE Job = ?").arg(quoted.join(" || '|' || ")),
            {job})
        .value(0);
}

// New, then the account, product, CSR and stock every new job needs.
inline void startNewJob(OEInput* w) {
    press(w, "New");
    ::choose(w->cboAcctNo, "COBALTBR");
    ::choose(w->cboProdCodeID, "03");
    ::choose(w->cboCSRID, "AB");
    ::choose(w->cboStockID, "8020");
}

inline QString printedPage(const TestPlant& plant) {
    const QStringList pdfs = printout::pdfFiles(QDir(plant.programFolder()).filePath("Printouts"));
    return pdfs.isEmpty() ? QString() : pdfs.last();
}

// What order entry keeps for the run, new for each test as for each run.
inline OrderEntrySession runSession;

// The demo plant with its station paused by the gate, and the order-entry window opened.
struct OrderEntry : Office {
    OrderEntry() { window = open<OEInput>(runSession); }
    OEInput* window;
    void choose(const QString& job) { ::choose(window->cboJobNo, job); }
};

}  // namespace oetest
