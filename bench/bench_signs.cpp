// The sign a step a clerk starts gives within a tenth of a second of the click: an office Save
// while another program holds the database (the busy sign: the wait cursor and the station's
// title), and the Daily Activity window's list of a busy day (its "Reading the postings of ..."
// line). Each on the demo plant, built here from data/; the day's postings in a month's file
// written here.
//
// Run: bench_signs [benchmark options]; JT_BENCH_DIR names the folder for the plant (default: the
// system's temporary folder).

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "app/composition.h"
#include "app/running_station.h"
#include "common/database.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/user_step.h"
#include "database_holder.h"
#include "demo_plant.h"
#include "figures.h"
#include "first_paint.h"
#include "key_typing.h"
#include "orders/oe_input.h"
#include "reports/activity/frm_daily.h"
#include "setup/master/frm_departments.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/posting_line.h"
#include "station/window/wexbury1.h"
#include "user_choice.h"

namespace {

// The office windows closed, an entry left unsaved dropped, and gone before the next benchmark.
void closeWindows() {
    MessageBox::setNextAnswer(QMessageBox::Yes);
    ui::closeAllWindows(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QElapsedTimer g_click;
qint64 g_signNs = -1;

void recordSign(bool waiting) {
    if (waiting && g_signNs < 0) g_signNs = g_click.nsecsElapsed();
    Wexbury1::showBusySign(waiting);
}

// A Save clicked while another program holds the database, a few times over: the time from the
// click to the busy sign. `edit` opens the window and starts its entry; the Save is refused as
// busy and the entry stays, so the next click saves the same typing. With `from_press` 0 the
// sign's tenth of a second is counted from the wait's start, as it was before: the same run's
// figure to compare with.
void timeHeldSave(benchmark::State& state, const std::function<QAbstractButton*()>& edit) {
    const QString folder = benchenv::demoPlant(QStringLiteral("jt-signs-plant"));
    app::RunningStation running(folder);
    running.window().startUp();
    if (state.range(0) == 0) userstep::watch(false);
    Database::setBusySign(&recordSign);
    Database::setBusyTimeoutMs(300);  // the wait's length is not what is timed
    QAbstractButton* save = edit();
    std::vector<double> signs;
    for (auto _ : state) {
        DatabaseHolder holder(QDir(folder).filePath("Data/DOVovu.dud"));
        MessageBox::clearShown();
        g_signNs = -1;
        g_click.start();
        QTest::mouseClick(save, Qt::LeftButton);
        if (g_signNs < 0 || MessageBox::shown().size() != 1) {
            state.SkipWithError("the Save showed no busy sign, or not the one refusal");
            break;
        }
        state.SetIterationTime(double(g_signNs) / 1e9);
        signs.push_back(double(g_signNs) / 1e6);
    }
    state.counters["sign_ms"] = benchfigures::median(signs);
    state.counters["longest_sign_ms"] =
        signs.empty() ? 0 : *std::max_element(signs.begin(), signs.end());
    Database::setBusyTimeoutMs(5000);
    closeWindows();
}

void HeldSaveOrderEntry(benchmark::State& state) {
    timeHeldSave(state, [] {
        auto* w = firstpaint::showFilled<OEInput>(app::orderEntrySession());
        choose(w->cboJobNo, "00012345");
        w->Toolbar1->findChild<QToolButton*>("Cut")->click();
        retype(w->txtQty, "2500");
        return w->Toolbar1->findChild<QToolButton*>("Save");
    });
}

void HeldSaveDepartments(benchmark::State& state) {
    timeHeldSave(state, [] {
        auto* w = firstpaint::showFilled<frmDepartments>();
        choose(w->cboDeptID, "03");
        QTest::mouseClick(w->cmdEdit, Qt::LeftButton);
        retype(w->txtName, "Bindery & Mail");
        return w->cmdSave;
    });
}

// A month's file of `perDay` postings a day over 30 days, in posting order.
void writeMonth(const QString& dataFolder, const QDate& month, int perDay) {
    QFile file(QDir(dataFolder).filePath(monthly::fileName(month)));
    file.open(QIODevice::WriteOnly);
    for (int day = 0; day < 30; ++day) {
        QByteArray bytes;
        for (int i = 0; i < perDay; ++i)
            bytes += monthly::lineBytes(
                month.addDays(day),
                PostingLine::build({QString::number(10000 + i % 5000),
                                    "Employee " + QString::number(i % 100), "Press", "Running",
                                    QTime(6, 0).addMSecs(i * (57'600'000 / perDay)), "02002"}));
        file.write(bytes);
    }
}

// The time from the key that completes a day's date to the window's line saying it is reading
// the day (painted), and to the list filled.
class ReadingSign : public QObject {
public:
    explicit ReadingSign(QLabel* line) : line_(line) { line->installEventFilter(this); }
    qint64 paintedNs = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && paintedNs < 0 && line_->text().startsWith("Reading"))
            paintedNs = g_click.nsecsElapsed();
        return false;
    }

private:
    QLabel* line_;
};

void DailyListFill(benchmark::State& state) {
    const QString folder = benchenv::demoPlant(QStringLiteral("jt-signs-plant"));
    app::RunningStation running(folder);
    running.window().startUp();
    const QDate month(2026, 11, 1);
    writeMonth(programState().DataPath, month, int(state.range(0)));
    auto* w = ui::showWindow<frmDaily>();
    if (!QTest::qWaitForWindowExposed(w)) state.SkipWithError("the window was never shown");
    std::vector<double> signs;
    int day = 14;
    for (auto _ : state) {
        const QString date = QDate(2026, 11, day).toString(QStringLiteral("MM/dd/yyyy"));
        day = day == 14 ? 15 : 14;
        w->asStart->selectAll();
        QTest::keyClicks(w->asStart, date.chopped(1));
        ReadingSign sign(w->lblNoPostings);
        g_click.start();
        QTest::keyClick(w->asStart, date.back().toLatin1());
        state.SetIterationTime(benchfigures::seconds(g_click));
        if (sign.paintedNs < 0 || w->lvwList->topLevelItemCount() != state.range(0)) {
            state.SkipWithError("no reading sign, or not the day's postings");
            break;
        }
        signs.push_back(double(sign.paintedNs) / 1e6);
    }
    state.counters["sign_ms"] = benchfigures::median(signs);
    state.counters["longest_sign_ms"] =
        signs.empty() ? 0 : *std::max_element(signs.begin(), signs.end());
    closeWindows();
}

}  // namespace

void bothRules(benchmark::internal::Benchmark* b) {
    b->ArgName("from_press")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    b->Iterations(5);
}

BENCHMARK(HeldSaveOrderEntry)->Name("SignAfterClick/HeldSave/OEInput")->Apply(bothRules);
BENCHMARK(HeldSaveDepartments)->Name("SignAfterClick/HeldSave/frmDepartments")->Apply(bothRules);
BENCHMARK(DailyListFill)
    ->Name("SignAfterClick/DailyList")
    ->ArgName("postings_a_day")
    ->Arg(10000)
    ->Arg(30000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

int main(int argc, char** argv) {
    return benchenv::runOnDemoPlant(argc, argv);
}
