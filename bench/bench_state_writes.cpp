// What a state file's write costs on the disk the home is on: a cookie file of 1.5 KB written anew with the
// folder synced after the rename (as cookies, user defaults and the device identifier are) against the same write
// without it (as a cached picture is), the same bytes given again (not written), and a write into a folder of
// 2,000 cached pictures, whose names the write reads to remove what a cut-short write left. Wall time is what
// counts here (the syncs wait for the disk), so each figure is the median of its repetitions.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"

namespace {

using fd::Files;

// Two cookie files of the same size that differ, so that every write writes.
QByteArray cookies(char mark)
{
    return QByteArray(1536, mark);
}

QString g_home;

void BM_StateWriteFolderSynced(benchmark::State &state)
{
    const QString path = QDir(g_home).filePath("Cookies.json");
    int turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Files::writeAtomically(path, cookies(++turn % 2 ? 'a' : 'b')));
}

void BM_StateWriteFolderNotSynced(benchmark::State &state)
{
    const QString path = QDir(g_home).filePath("Cookies.json");
    int turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Files::writeAtomically(path, cookies(++turn % 2 ? 'a' : 'b'), Files::Durability::Cache));
}

void BM_StateWriteSameBytes(benchmark::State &state)
{
    const QString path = QDir(g_home).filePath("Cookies.json");
    Files::writeAtomically(path, cookies('s'));
    for (auto _ : state)
        benchmark::DoNotOptimize(Files::writeAtomically(path, cookies('s')));
}

void BM_CacheWriteAmong2000Files(benchmark::State &state)
{
    const QString folder = QDir(g_home).filePath("Library/Caches/images");
    QDir().mkpath(folder);
    for (int i = 0; i < 2000; ++i) {
        QFile file(QDir(folder).filePath(QString::number(i, 16).rightJustified(64, '0')));
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
    }
    const QString path = QDir(folder).filePath("picture");
    int turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Files::writeAtomically(path, cookies(++turn % 2 ? 'a' : 'b'), Files::Durability::Cache));
}

BENCHMARK(BM_StateWriteFolderSynced)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_StateWriteFolderNotSynced)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_StateWriteSameBytes)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_CacheWriteAmong2000Files)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

// Keeps the medians to print the cost of the folder's sync last.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> medians;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    // A home on the disk of the temporary folder (TMPDIR chooses another), gone with the run.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tarn-bench-XXXXXX"));
    g_home = home.path();
    fd::Settings::set("TARN_HOME", g_home.toUtf8());
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double synced = reporter.medians["BM_StateWriteFolderSynced"];
    const double notSynced = reporter.medians["BM_StateWriteFolderNotSynced"];
    if (synced > 0 && notSynced > 0)
        std::printf("the folder's sync adds %.2f ms to a write of %.2f ms (median; ratio %.2f)\n", synced - notSynced,
                    notSynced, synced / notSynced);
    return 0;
}
