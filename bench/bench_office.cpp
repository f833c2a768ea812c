// The office windows at plant scale: opening order entry, the permanent archive and the job data
// browser; choosing a job in order entry; archiving 1,000 jobs; printing the location report of
// every job to PDF.
//
// Run: JT_BENCH_PLANT=<folder written by make_plant> bench_office [benchmark options]
// The plant's database is copied into JT_BENCH_DIR (default: the system's temporary folder):
// the archive run and the settings files the station writes never touch the shared plant.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <cstdio>

#include "app/composition.h"
#include "archive/archive_job.h"
#include "archive/archive_tables.h"
#include "archive/archive_windows.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/message_box.h"
#include "common/printer.h"
#include "common/ui_services.h"
#include "orders/frm_job_data.h"
#include "orders/lookup_pair.h"
#include "orders/oe_input.h"
#include "reports/location/location_names.h"
#include "reports/location/location_report_data.h"
#include "reports/location/location_report_pages.h"
#include "station/window/wexbury1.h"
#include "window_benchmarks.h"

namespace {

QString workingPlant() {
    return benchplant::workingPlant(QStringLiteral("office-plant"));
}

using benchplant::seconds;

QString workingDatabase() {
    return QDir(workingPlant()).filePath(QStringLiteral("Data/DOVovu.dud"));
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window created, filled and shown as the gate opens it, then closed.
template <class W>
void OpenWindow(benchmark::State& state) {
    benchplant::openWindow<W>(state, workingPlant());
}

// A job chosen from order entry's job list, as a clerk picks one after another.
void ChooseJobInOrderEntry(benchmark::State& state) {
    Wexbury1 station(workingPlant());
    station.startUp();
    OEInput* window = ui::showWindow<OEInput>();
    QComboBox* jobs = window->jobPair->list;
    const int count = jobs->count();
    if (count == 0) {
        state.SkipWithError("order entry lists no jobs");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const int index = int((qint64(i++) * 7919) % count);
        QElapsedTimer timer;
        timer.start();
        jobs->setCurrentIndex(index);
        Q_EMIT jobs->activated(index);
        QCoreApplication::processEvents();
        state.SetIterationTime(seconds(timer));
    }
    state.counters["jobs listed"] = count;
    window->close();
    station.close();
    settle();
}

// The permanent archive of 1,000 closed jobs on one connection, one transaction each, as the
// archive window's run does.
void ArchiveThousandJobs(benchmark::State& state) {
    Database db = Database::open(workingDatabase());
    QStringList jobs;
    auto rows = db.select(QStringLiteral("SELECT Job FROM JOBLOG WHERE Status = 1 ORDER BY Job"));
    while (rows && rows->next()) jobs << rows->value(0).toString();
    rows.reset();
    qsizetype next = 0;
    for (auto _ : state) {
        if (next + 1000 > jobs.size()) {
            state.SkipWithError("too few closed jobs left");
            return;
        }
        QElapsedTimer timer;
        timer.start();
        if (!archive::CreateJobArchive(db) || !archive::CreateJobDetailArchive(db)) {
            state.SkipWithError("no archive tables");
            return;
        }
        archive::addLaterColumns(db);
        const archive::KeptJournal journal(db);
        for (qsizetype end = next + 1000; next < end; ++next)
            if (!archive::ArchiveJob(db, jobs[next]).isEmpty()) {
                state.SkipWithError("a job was not archived");
                return;
            }
        state.SetIterationTime(seconds(timer));
    }
}

// The location report of every job printed into a PDF file.
void LocationReportPdf(benchmark::State& state) {
    const QString folder = QDir(workingPlant()).filePath(QStringLiteral("Printouts"));
    Printer::instance().usePdfFolder(folder);
    Database db = Database::open(workingDatabase());
    auto jobs = location::loadReportJobs(db, Clock::now().date());
    const auto names = location::LocationNames::load(db);
    if (!jobs || !names) {
        state.SkipWithError("the plant's tables cannot be read");
        return;
    }
    location::resolveLocationTexts(*jobs, *names);
    qsizetype pages = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        pages = location::printJobReport(Printer::instance(), location::ReportKind::Location, *jobs,
                                         Clock::now());
        state.SetIterationTime(seconds(timer));
        state.counters["pages per second"] = double(pages) / seconds(timer);
    }
    state.counters["pages"] = double(pages);
    QDir(folder).removeRecursively();
}

void timed(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

BENCHMARK(OpenWindow<OEInput>)->Name("OpenWindow/OEInput")->Apply(timed);
BENCHMARK(ChooseJobInOrderEntry)->Apply(timed);
BENCHMARK(OpenWindow<frmArchive>)->Name("OpenWindow/frmArchive")->Apply(timed);
BENCHMARK(OpenWindow<frmJobData>)->Name("OpenWindow/frmJobData")->Apply(timed);
BENCHMARK(ArchiveThousandJobs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LocationReportPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return benchplant::runWindowBenchmarks(argc, argv);
}
