// A list from data (an inbox-like row: title and detail) of 1,000 rows against one of 20: open the table, scroll
// it end to end a screen at a time (painting each step), reload it. Cells are reused by identifier, so the live
// cells and the memory of the long list stay near those of the short one; the same long list with a kept cell per
// row is shown for comparison. Memory: the heap the open list holds (mallinfo2) and the resident-set growth of one
// second open/scroll/reload in a fresh process.
//
// Then the real screens against a fake service on loopback, each in a fresh process: the waybill list
// (TNOrderListViewController, 20 orders a page through its paged list) with 1,000 orders over 50 pages and with
// 10,000 over 500, and the contacts book (TNContactListViewController, one answer) with 1,000 contacts. Open
// (first rows painted), scroll end to end a screen at a time (the list loading each page as its end comes into
// view), pull-down reload; live cells against rows on screen, the UI thread's CPU time of opening beyond a bare
// repaint of the same window, and the resident and heap growth with every row loaded (also per loaded row, and
// per order beyond the first 1,000). Each screen runs TARN_BENCH_RUNS times (5 when unset); the summary gives
// minimum, median and maximum. --benchmark_filter=NONE leaves out the synthetic lists; --screen=waybills:10000:open
// runs one open alone (for a profiler).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <ctime>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/TNAPICurrentUserManager.h"
#include "model/TNMember.h"
#include "orders/TNOrderListViewController.h"
#include "ordering/TNContactListViewController.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Animation.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Window.h"
#include "support/FakeService.h"
#include "support/TestSupport.h"
#include "ui/TNUIUtils.h"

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

// ---- The real screens -------------------------------------------------------------------------------------------

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct ScreenRun
{
    double openMs = 0, openCpuMs = 0, bareRepaintCpuMs = 0, scrollMs = 0, reloadMs = 0, reloadCpuMs = 0;
    double heldRepaintCpuMs = 0; // reload and repaint of the table with every row held, less a bare repaint
    int rows = 0, requests = 0, liveCells = 0, rowsOnScreen = 0;
    long rssKb = 0;      // resident growth with every row loaded, against before the screen was made
    long heapKb = 0;     // heap in use with every row loaded, against before the screen was made
    long reloadedHeapKb = 0; // the same after the pull-down, the list back to one page: heapKb less this is
                             // what the rows beyond it held (not the requests' traces around them)
};

QVariantMap orderJson(int i)
{
    static const qint64 statuses[] = {128, 512, 4096, 268435456};
    const qint64 status = statuses[i % 4];
    return {{"id", QStringLiteral("YD%1").arg(20160301000000LL + i)},
            {"outer_status", status},
            {"outer_status_name", QStringLiteral("待付款")},
            {"sender", QVariantMap{{"city", "武汉市"}}},
            {"receiver", QVariantMap{{"city", "广州市"}}},
            {"price", 1234.5 + i},
            {"payAmount", 100 + i % 7},
            {"logisticsInfo", QVariantMap{{"expected_arrive_time", 48}}},
            {"cargos", QVariantList{QVariantMap{{"name", QStringLiteral("纯棉布匹 %1").arg(i)}, {"format_no", "0"},
                                                {"weight", 12.7}, {"count", 40}, {"type_name", "纺织品"}}}}};
}

QVariantMap contactJson(int i)
{
    return {{"id", QString::number(1000 + i)}, {"name", QStringLiteral("联系人 %1").arg(i)},
            {"phone", QStringLiteral("1380013%1").arg(i % 10000, 4, 10, QLatin1Char('0'))},
            {"company", "武汉顺达物流有限公司"}, {"province", "湖北省"}, {"city", "武汉市"},
            {"address", QStringLiteral("洪山区珞喻路 %1 号").arg(i)}, {"type", i % 2 ? "1" : "0"}};
}

// The service's pages, made by the service's thread as they are asked, so the UI thread holds no order the
// list has not loaded.
struct Pages
{
    explicit Pages(int orders) : orders(orders) {}
    tarn::test::Reply page(int p) const
    {
        const int pages = (orders + 19) / 20;
        QVariantList rows;
        for (int i = std::max(p - 1, 0) * 20; p >= 1 && i < std::min(orders, p * 20); ++i)
            rows << orderJson(i);
        return tarn::test::Reply::ok(QVariantMap{{"total", pages}, {"page", p}, {"records", orders}, {"rows", rows}});
    }
    int orders;
};

// The screen under measure and how to ask it what it holds.
struct OpenScreen
{
    TNOrderListViewController *waybills = nullptr;
    TNContactListViewController *book = nullptr;
    std::function<bool()> loading;
    std::function<int()> count;
    tk::TableView *table() const { return waybills ? waybills->tableView() : book->tableView(); }
};

// Open: the screen made, pushed, its first answer taken and its first rows painted.
Q_NEVER_INLINE OpenScreen openScreen(const QString &kind, tk::Window &window, tk::NavigationController *nav)
{
    OpenScreen s;
    if (kind == QLatin1String("waybills")) {
        auto *waybills = new TNOrderListViewController;
        s.waybills = waybills;
        s.loading = [waybills] { return waybills->orders().isLoading() || !waybills->orders().isLoaded(); };
        s.count = [waybills] { return waybills->orders().count(); };
        nav->pushViewController(waybills, false);
    } else {
        auto *book = new TNContactListViewController;
        s.book = book;
        s.loading = [book] { return book->contactListAPIManager()->isLoading() || book->rawItems().isEmpty(); };
        s.count = [book] { return int(book->items().size()); };
        nav->pushViewController(book, false);
    }
    tarn::test::waitUntil([&] { return !s.loading(); }, 60000);
    s.table()->layoutIfNeeded();
    window.repaint();
    return s;
}

// One screen opened in a window, scrolled end to end and reloaded; `kind` "waybills" or "contacts". Memory is
// taken with every row loaded, against before the screen was made. `openOnly`: nothing after the open (to profile it).
ScreenRun runScreen(const QString &kind, int rows, bool openOnly = false)
{
    ScreenRun out;
    tarn::test::FakeService service;
    fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());
    const Pages pages(kind == QLatin1String("waybills") ? rows : 0);
    service.on("order/my.do", [&pages](const tarn::test::RecordedRequest &r) {
        return pages.page(r.form.value("page").toInt());
    });
    QVariantList contacts;
    if (kind == QLatin1String("contacts"))
        for (int i = 0; i < rows; ++i)
            contacts << contactJson(i);
    service.on("contactInfo/query.do", tarn::test::Reply::ok(contacts));

    tk::Window window;
    window.resize(375, 667);
    window.setRootViewController(new tk::NavigationController(new tk::ViewController));
    window.makeKeyAndVisible();
    window.repaint();
    tk::NavigationController *nav = qobject_cast<tk::NavigationController *>(window.rootViewController());
    for (int turn = 0; turn < 4; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const long rssBefore = residentKb();
    const long heapBefore = heapInUseKb();

    QElapsedTimer clock;
    clock.start();
    double cpu = threadCpuMs();
    const OpenScreen screen = openScreen(kind, window, nav);
    out.openCpuMs = threadCpuMs() - cpu;
    out.openMs = clock.nsecsElapsed() / 1e6;
    TNOrderListViewController *waybills = screen.waybills;
    tk::TableView *table = screen.table();
    // A bare repaint of the same window, nothing changed: the floor of any frame.
    cpu = threadCpuMs();
    for (int i = 0; i < 5; ++i)
        window.repaint();
    out.bareRepaintCpuMs = (threadCpuMs() - cpu) / 5;
    if (openOnly)
        return out;

    // Scroll end to end; the waybill list's footer asks each next page as the end comes into view.
    clock.restart();
    QScrollBar *bar = table->verticalScrollBar();
    int stuck = 0;
    for (int y = 0;; y += table->viewport()->height()) {
        bar->setValue(std::min(y, bar->maximum()));
        table->layoutIfNeeded();
        window.repaint();
        out.liveCells = std::max(out.liveCells, table->liveCellCount());
        out.rowsOnScreen = std::max(out.rowsOnScreen, int(table->indexPathsForVisibleRows().size()));
        if (waybills && waybills->orders().isLoading()) {
            tarn::test::waitUntil([&] { return !waybills->orders().isLoading(); }, 60000);
            continue;
        }
        if (bar->value() >= bar->maximum() && !(waybills && waybills->orders().hasMore()))
            break;
        // At the end with more to come but nothing asked: the footer did not see its end; tap it as a person would.
        if (bar->value() >= bar->maximum() && waybills && !waybills->orders().isLoading()) {
            if (++stuck > 3)
                break;
            waybills->loadMoreFooter()->beginRefreshing();
        }
    }
    out.scrollMs = clock.nsecsElapsed() / 1e6;
    out.rows = screen.count();
    // The fake service's records of the requests so far are the harness's, not the screen's: counted and let go.
    const int asked = service.count();
    service.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    out.rssKb = residentKb() - rssBefore;
    out.heapKb = heapInUseKb() - heapBefore;

    // Every row held: the table reloaded and painted, less a bare repaint.
    cpu = threadCpuMs();
    table->reloadData();
    table->layoutIfNeeded();
    window.repaint();
    out.heldRepaintCpuMs = threadCpuMs() - cpu - out.bareRepaintCpuMs;

    // Reload: the pull-down (page 1 again) or the book asked again.
    clock.restart();
    cpu = threadCpuMs();
    if (waybills)
        waybills->refreshHeader()->beginRefreshing();
    else
        screen.book->didSaveContactInfo(nullptr);
    tarn::test::waitUntil([&] {
        return service.count() > 0 && !screen.loading() && !(waybills && waybills->orders().count() > 20);
    }, 60000);
    table->layoutIfNeeded();
    window.repaint();
    out.reloadCpuMs = threadCpuMs() - cpu;
    out.reloadMs = clock.nsecsElapsed() / 1e6;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    out.reloadedHeapKb = heapInUseKb() - heapBefore;
    out.liveCells = std::max(out.liveCells, table->liveCellCount());
    out.requests = asked + service.count();
    return out;
}

// The measured run, apart from the warm-up's (valgrind --tool=callgrind --toggle-collect='*measuredRun*').
Q_NEVER_INLINE ScreenRun measuredRun(const QString &kind, int rows, bool openOnly)
{
    return runScreen(kind, rows, openOnly);
}

// The fresh process's run: a small warm-up of the same screen (Qt's and the screen's first-use costs), then the
// measured one.
int screenMain(const QString &kind, int rows, bool openOnly)
{
    fd::Reachability::useSystemMonitor(false);
    fd::SecureStore::useMemoryBackend();
    TNUIUtils::setUpDefaults();
    tk::Animation::setInstantForTesting(true);
    auto user = std::make_shared<TNMember>();
    user->setPhone(QStringLiteral("13800138000"));
    TNAPICurrentUserManager::instance()->setCurrentUser(user);
    TNAPICurrentUserManager::instance()->setLogined(true);
    runScreen(kind, 20);
    for (int turn = 0; turn < 4; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const ScreenRun r = measuredRun(kind, rows, openOnly);
    std::printf("%f %f %f %f %f %f %f %d %d %d %d %ld %ld %ld\n", r.openMs, r.openCpuMs, r.bareRepaintCpuMs,
                r.scrollMs, r.reloadMs, r.reloadCpuMs, r.heldRepaintCpuMs, r.rows, r.requests, r.liveCells,
                r.rowsOnScreen, r.rssKb, r.heapKb, r.reloadedHeapKb);
    return 0;
}

bool screenInFreshProcess(const char *self, const QString &kind, int rows, ScreenRun &r)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QString::fromLocal8Bit(self), {QStringLiteral("--screen=%1:%2").arg(kind).arg(rows)});
    if (!child.waitForFinished(900000))
        return false;
    const QStringList f = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(' ');
    if (f.size() != 14)
        return false;
    r = {f[0].toDouble(), f[1].toDouble(),  f[2].toDouble(),  f[3].toDouble(),  f[4].toDouble(),
         f[5].toDouble(), f[6].toDouble(),  f[7].toInt(),     f[8].toInt(),     f[9].toInt(),
         f[10].toInt(),   f[11].toLong(),   f[12].toLong(),   f[13].toLong()};
    return true;
}

// Minimum, median and maximum of a figure over the runs.
struct Spread
{
    double min = 0, median = 0, max = 0;
};

Spread spreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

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
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    // The screens keep their defaults in a home of their own, gone with the run.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tarn-bench-XXXXXX"));
    fd::Settings::set("TARN_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarn"));
    if (argc == 2 && QByteArray(argv[1]).startsWith("--screen=")) {
        const QList<QByteArray> what = QByteArray(argv[1]).mid(9).split(':');
        return screenMain(QString::fromLatin1(what.value(0)), what.value(1).toInt(), what.value(2) == "open");
    }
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
    if (!g_last.empty()) {
        std::printf("\n%-14s %9s %10s %10s %11s %9s %15s\n", "list", "open ms", "scroll ms", "reload ms",
                    "live cells", "heap KB", "RSS growth KB");
        for (const auto &[name, p] : g_last) {
            const auto slash = name.find('/');
            const long rss = rssGrowthInFreshProcess(argv[0], QString::fromStdString(name.substr(0, slash)),
                                                     std::stoi(name.substr(slash + 1)));
            std::printf("%-14s %9.2f %10.2f %10.2f %11d %9ld %15ld\n", name.c_str(), p.openMs, p.scrollMs,
                        p.reloadMs, p.liveCells, p.heapKb, rss);
        }
        const auto shortList = g_last.find("reused/20");
        const auto longList = g_last.find("reused/1000");
        if (shortList != g_last.end() && longList != g_last.end() && shortList->second.liveCells > 0)
            std::printf("1,000 rows against 20: live cells x%.2f, open time x%.2f\n",
                        double(longList->second.liveCells) / shortList->second.liveCells,
                        longList->second.openMs / std::max(shortList->second.openMs, 1e-9));
    }
    benchmark::Shutdown();

    // The real screens, each run in a fresh process, TARN_BENCH_RUNS times (5 when unset).
    const int runs = std::max(1, qEnvironmentVariableIntValue("TARN_BENCH_RUNS") > 0
                                     ? qEnvironmentVariableIntValue("TARN_BENCH_RUNS")
                                     : 5);
    struct Screen
    {
        const char *name;
        QString kind;
        int rows;
        std::vector<ScreenRun> runs;
    };
    std::vector<Screen> screens{{"contacts/1000", QStringLiteral("contacts"), 1000, {}},
                                {"waybills/1000", QStringLiteral("waybills"), 1000, {}},
                                {"waybills/10000", QStringLiteral("waybills"), 10000, {}}};
    std::printf("\nThe real screens, %d fresh process(es) each; per run:\n", runs);
    std::printf("%-16s %6s %5s %8s %9s %10s %9s %10s %12s %11s %9s %10s %10s\n", "screen", "rows", "reqs", "open ms",
                "open CPU", "bare paint", "scroll ms", "reload ms", "held paint", "live cells", "on screen", "RSS KB",
                "heap KB");
    for (Screen &s : screens) {
        for (int i = 0; i < runs; ++i) {
            ScreenRun r;
            if (!screenInFreshProcess(argv[0], s.kind, s.rows, r)) {
                std::printf("%-16s (no figures: the run failed)\n", s.name);
                continue;
            }
            s.runs.push_back(r);
            std::printf("%-16s %6d %5d %8.2f %9.2f %10.2f %9.1f %10.2f %12.2f %11d %9d %10ld %10ld\n", s.name, r.rows,
                        r.requests, r.openMs, r.openCpuMs, r.bareRepaintCpuMs, r.scrollMs, r.reloadMs,
                        r.heldRepaintCpuMs, r.liveCells, r.rowsOnScreen, r.rssKb, r.heapKb);
            std::fflush(stdout);
        }
    }

    // The summary: min / median / max over the runs of each screen.
    const auto figure = [](const Screen &s, const std::function<double(const ScreenRun &)> &of) {
        std::vector<double> values;
        for (const ScreenRun &r : s.runs)
            values.push_back(of(r));
        return spreadOf(values);
    };
    const auto line = [](const char *what, const Spread &v, const char *format) {
        std::printf("  %-44s ", what);
        std::printf(format, v.min);
        std::printf(" / ");
        std::printf(format, v.median);
        std::printf(" / ");
        std::printf(format, v.max);
        std::printf("\n");
    };
    std::printf("\nSummary, min / median / max of %d runs:\n", runs);
    for (const Screen &s : screens) {
        if (s.runs.empty())
            continue;
        std::printf("%s (%d rows loaded)\n", s.name, s.runs.front().rows);
        line("open, UI-thread CPU ms", figure(s, [](const ScreenRun &r) { return r.openCpuMs; }), "%.2f");
        line("open, UI-thread CPU beyond a bare repaint ms",
             figure(s, [](const ScreenRun &r) { return r.openCpuMs - r.bareRepaintCpuMs; }), "%.2f");
        line("live cells", figure(s, [](const ScreenRun &r) { return r.liveCells; }), "%.0f");
        line("rows on screen", figure(s, [](const ScreenRun &r) { return r.rowsOnScreen; }), "%.0f");
        line("resident growth, every row loaded KB", figure(s, [](const ScreenRun &r) { return r.rssKb; }), "%.0f");
        line("heap growth, every row loaded KB", figure(s, [](const ScreenRun &r) { return r.heapKb; }), "%.0f");
        line("resident growth per loaded row B",
             figure(s, [](const ScreenRun &r) { return r.rows ? 1024.0 * r.rssKb / r.rows : 0; }), "%.0f");
        line("heap growth per loaded row B",
             figure(s, [](const ScreenRun &r) { return r.rows ? 1024.0 * r.heapKb / r.rows : 0; }), "%.0f");
        // Only a paged list drops to one page on the pull-down (the book answers every contact again).
        if (s.kind == QLatin1String("waybills"))
            line("heap the rows beyond page 1 held, per row B", figure(s, [](const ScreenRun &r) {
                     return r.rows > 20 ? 1024.0 * (r.heapKb - r.reloadedHeapKb) / (r.rows - 20) : 0;
                 }), "%.0f");
        line("scroll end to end ms", figure(s, [](const ScreenRun &r) { return r.scrollMs; }), "%.0f");
    }
    // What one more loaded order costs: the 10,000-order list against the 1,000-order one, median against median.
    const Screen &w1 = screens[1];
    const Screen &w10 = screens[2];
    if (!w1.runs.empty() && !w10.runs.empty()) {
        const auto median = [&figure](const Screen &s, const std::function<double(const ScreenRun &)> &of) {
            return figure(s, of).median;
        };
        const double extra = median(w10, [](const ScreenRun &r) { return r.rows; }) -
                             median(w1, [](const ScreenRun &r) { return r.rows; });
        if (extra > 0) {
            std::printf("waybills, each order beyond 1,000 (medians): resident %.0f B, heap %.0f B\n",
                        1024.0 * (median(w10, [](const ScreenRun &r) { return r.rssKb; }) -
                                  median(w1, [](const ScreenRun &r) { return r.rssKb; })) / extra,
                        1024.0 * (median(w10, [](const ScreenRun &r) { return r.heapKb; }) -
                                  median(w1, [](const ScreenRun &r) { return r.heapKb; })) / extra);
        }
        std::printf("waybills, live cells / rows on screen (medians): x%.2f (1,000 orders), x%.2f (10,000)\n",
                    median(w1, [](const ScreenRun &r) { return r.liveCells; }) /
                        std::max(1.0, median(w1, [](const ScreenRun &r) { return r.rowsOnScreen; })),
                    median(w10, [](const ScreenRun &r) { return r.liveCells; }) /
                        std::max(1.0, median(w10, [](const ScreenRun &r) { return r.rowsOnScreen; })));
        std::printf("open of 10,000 orders: %.2f ms median of UI-thread work beyond a bare repaint (a frame: 16 ms)\n",
                    median(w10, [](const ScreenRun &r) { return r.openCpuMs - r.bareRepaintCpuMs; }));
    }
    return 0;
}
