// A list from data (an inbox-like row: title and detail) of 1,000 rows against one of 20: open the table, scroll
// it end to end a screen at a time (painting each step), reload it. Cells are reused by identifier, so the live
// cells and the memory of the long list stay near those of the short one; the same long list with a kept cell per
// row is shown for comparison. Memory: the heap the open list holds (mallinfo2) and the resident-set growth of one
// second open/scroll/reload in a fresh process.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"

namespace {

using Reuse = tk::TableView::CellReuse;

long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

class MessageRows : public tk::TableViewDataSource
{
public:
    explicit MessageRows(int rows) : rows(rows) {}
    int numberOfRowsInSection(tk::TableView *, int) override { return rows; }
    tk::TableViewCell *cellForRowAtIndexPath(tk::TableView *table, const tk::IndexPath &p) override
    {
        tk::TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("message"), p);
        cell->textLabel()->setText(QStringLiteral("运单 YD2016030100%1 已签收").arg(p.row(), 4, 10, QLatin1Char('0')));
        cell->detailTextLabel()->setText(QStringLiteral("武汉市 → 上海市 · 第 %1 次提醒").arg(generation));
        cell->setAccessoryType(p.row() % 3 ? tk::TableViewCell::AccessoryType::None
                                           : tk::TableViewCell::AccessoryType::DisclosureIndicator);
        return cell;
    }
    int rows;
    int generation = 1;
};

long heapInUseKb() { return long(mallinfo2().uordblks / 1024); }

struct Phases
{
    double openMs = 0, scrollMs = 0, reloadMs = 0;
    int liveCells = 0;
    long heapKb = 0; // heap held by the open list after scrolling end to end
};

// One open, scroll end to end, reload; the peak live cells and resident growth of this list.
Phases runOnce(int rows, Reuse reuse)
{
    Phases out;
    const long before = heapInUseKb();
    QElapsedTimer clock;
    clock.start();
    MessageRows data(rows);
    auto table = std::make_unique<tk::TableView>();
    table->setCellReuse(reuse);
    table->registerFactory(QStringLiteral("message"), [] { return new tk::TableViewCell(tk::TableViewCell::Style::Subtitle, QString()); });
    table->resize(375, 603);
    table->setDataSource(&data);
    table->show();
    table->layoutIfNeeded();
    table->repaint();
    out.openMs = clock.nsecsElapsed() / 1e6;

    clock.restart();
    QScrollBar *bar = table->verticalScrollBar();
    const int step = table->viewport()->height();
    for (int y = step;; y += step) {
        bar->setValue(std::min(y, bar->maximum()));
        table->layoutIfNeeded();
        table->repaint();
        out.liveCells = std::max(out.liveCells, table->liveCellCount());
        if (bar->value() >= bar->maximum())
            break;
    }
    out.scrollMs = clock.nsecsElapsed() / 1e6;
    out.heapKb = heapInUseKb() - before;

    clock.restart();
    data.generation = 2;
    table->reloadData();
    table->repaint();
    out.reloadMs = clock.nsecsElapsed() / 1e6;
    out.liveCells = std::max(out.liveCells, table->liveCellCount());
    return out;
}

std::map<std::string, Phases> g_last;

void BM_List(benchmark::State &state, Reuse reuse, const char *name)
{
    const int rows = int(state.range(0));
    Phases sum;
    Phases peak;
    for (auto _ : state) {
        const Phases p = runOnce(rows, reuse);
        sum.openMs += p.openMs;
        sum.scrollMs += p.scrollMs;
        sum.reloadMs += p.reloadMs;
        peak.liveCells = std::max(peak.liveCells, p.liveCells);
        peak.heapKb = std::max(peak.heapKb, p.heapKb);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the cells the table let go
    }
    const double n = double(state.iterations());
    state.counters["open_ms"] = sum.openMs / n;
    state.counters["scroll_ms"] = sum.scrollMs / n;
    state.counters["reload_ms"] = sum.reloadMs / n;
    state.counters["live_cells"] = peak.liveCells;
    state.counters["heap_kb"] = double(peak.heapKb);
    g_last[std::string(name) + "/" + std::to_string(rows)] =
        Phases{sum.openMs / n, sum.scrollMs / n, sum.reloadMs / n, peak.liveCells, peak.heapKb};
}

BENCHMARK_CAPTURE(BM_List, reused, Reuse::ByIdentifier, "reused")->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_List, kept, Reuse::Kept, "kept")->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

// The resident-set growth of one open/scroll/reload in a fresh process (this program run with --rss=<kind>:<rows>),
// so earlier runs' freed memory does not hide it; -1 when it could not be measured.
long rssGrowthInFreshProcess(const char *self, const QString &kind, int rows)
{
    QProcess child;
    child.start(QString::fromLocal8Bit(self), {QStringLiteral("--rss=%1:%2").arg(kind).arg(rows)});
    if (!child.waitForFinished(120000))
        return -1;
    bool ok = false;
    const long kb = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toLong(&ok);
    return ok ? kb : -1;
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QApplication app(argc, argv);
    if (argc == 2 && QByteArray(argv[1]).startsWith("--rss=")) {
        const QList<QByteArray> what = QByteArray(argv[1]).mid(6).split(':');
        const Reuse reuse = what.value(0) == "kept" ? Reuse::Kept : Reuse::ByIdentifier;
        runOnce(1, reuse); // a one-row list pays for Qt's own first-use set-up (fonts, styles)
        const long before = residentKb();
        runOnce(what.value(1).toInt(), reuse);
        std::printf("%ld\n", residentKb() - before);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%-14s %9s %10s %10s %11s %9s %15s\n", "list", "open ms", "scroll ms", "reload ms", "live cells",
                "heap KB", "RSS growth KB");
    for (const auto &[name, p] : g_last) {
        const auto slash = name.find('/');
        const long rss = rssGrowthInFreshProcess(argv[0], QString::fromStdString(name.substr(0, slash)),
                                                 std::stoi(name.substr(slash + 1)));
        std::printf("%-14s %9.2f %10.2f %10.2f %11d %9ld %15ld\n", name.c_str(), p.openMs, p.scrollMs, p.reloadMs,
                    p.liveCells, p.heapKb, rss);
    }
    const auto shortList = g_last.find("reused/20");
    const auto longList = g_last.find("reused/1000");
    if (shortList != g_last.end() && longList != g_last.end() && shortList->second.liveCells > 0)
        std::printf("1,000 rows against 20: live cells x%.2f, open time x%.2f\n",
                    double(longList->second.liveCells) / shortList->second.liveCells,
                    longList->second.openMs / std::max(shortList->second.openMs, 1e-9));
    benchmark::Shutdown();
    return 0;
}
