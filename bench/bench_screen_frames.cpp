// The UI thread's work for switching to each tab, and for opening the detail of an order of 30 cargo items, each
// against a bare repaint of the same window. Every run is a fresh process (each tab is shown for the first time,
// as after a start): the program's own start-up, logged in, against the fake service on loopback. A frame is the
// step, what it queued (layouts, zero timers) and a repaint of the window; the bare repaint is the same without
// the step. The service answers the tabs late (their answers are later frames); the detail's answer comes at once
// and is measured up to its 30 rows painted.
// Prints min / median / max of five runs of each step's UI-thread CPU time beyond the bare repaint, and last the
// largest median against the 16 ms frame.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

#include "ChildRuns.h"
#include "app/AppDelegate.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNMainTabController.h"
#include "orders/TNOrderDetailViewController.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "support/FakeService.h"
#include "ui/TNUIUtils.h"

namespace {

using tarn::test::FakeService;
using tarn::test::Reply;

const char kChildFlag[] = "--frames-child";
const char kOrderNo[] = "TN20261213000030";
constexpr int kCargoCount = 30;
constexpr double kFrameMs = 16.0;

long long threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs the event loop until `done` or the time-out (a benchmark may wait so; the program never does).
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QVariantMap orderOf30Cargos()
{
    QVariantList cargos;
    for (int i = 0; i < kCargoCount; ++i)
        cargos.append(QVariantMap{{"name", QStringLiteral("货物 %1").arg(i + 1)},
                                  {"type_name", i % 2 ? "纺织品" : "钢材"},
                                  {"format_no", i % 2 ? "1" : "0"},
                                  {i % 2 ? "volume" : "weight", 1 + i % 5},
                                  {"count", 1 + i}});
    return {
        {"id", kOrderNo},
        {"line", QVariantMap{{"id", "L1511"}, {"start_province", "上海市"}, {"start_city", "上海市"},
                             {"end_province", "广东省"}, {"end_city", "广州市"}, {"distance", 1468.7}}},
        {"sender", QVariantMap{{"name", "王建国"}, {"phone", "13812345678"}, {"tel", "021-62345678"},
                               {"province", "上海市"}, {"city", "上海市"}, {"address", "普陀区真北路 1108 号"}}},
        {"receiver", QVariantMap{{"name", "陈晓梅"}, {"phone", "13923456789"}, {"province", "广东省"},
                                 {"city", "广州市"}, {"address", "白云区机场路 1633 号"}}},
        {"logisticsInfo", QVariantMap{{"expect_time", "2026-12-12 09:30:00"}, {"expected_arrive_time", 36}}},
        {"cargos", cargos},
        {"remark", "轻拿轻放"},
        {"pay_type", 1},
        {"pay_type_name", "月结"},
        {"price", 1234.5},
        {"outer_status", 4096},
        {"outer_status_name", "运输中"},
        {"order_time", "2026-12-11 18:20:00"},
    };
}

struct Frame
{
    long long wallUs = 0;
    long long cpuUs = 0;
};

// The step, what it queued, and a repaint of the window.
Frame frame(QWidget *window, const std::function<void()> &step)
{
    QElapsedTimer wall;
    wall.start();
    const long long cpu0 = threadCpuNs();
    step();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    window->repaint();
    return {wall.nsecsElapsed() / 1000, (threadCpuNs() - cpu0) / 1000};
}

void print(const char *name, const Frame &step, const Frame &bare)
{
    std::printf("frame %s %lld %lld %lld %lld\n", name, step.wallUs, step.cpuUs, bare.wallUs, bare.cpuUs);
}

int runChild(int argc, char **argv)
{
    TNUIUtils::setUpDefaults();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarn"));
    TNAPICurrentUserManager::instance();

    FakeService service;
    service.on("member/currentUser.do", Reply::ok(QVariantMap{{"id", "M1"}, {"phone", "13800000000"}, {"userType", "MEMBER"}}));
    service.on("conf/multiGet.do", Reply::ok(QVariantMap{{"tarn_tel_hotline", "400-1"}}));
    service.on("index/home.do", Reply::ok(QVariantMap{{"lineVos", QVariantList()}, {"adList", QVariantList()}}));
    service.on("order/get.do", Reply::ok(orderOf30Cargos()));
    // The tabs' answers come after their switch's frame.
    service.setFallback([](const tarn::test::RecordedRequest &) {
        Reply late = Reply::ok(QVariantMap{});
        late.delayMs = 400;
        return late;
    });
    fd::Settings::set("TARN_API_BASE_URL", service.baseUrl().toUtf8());

    // The program's launch and first activation, as its main runs them.
    tk::Application *application = tk::Application::shared();
    application->adoptDelegate(std::make_unique<AppDelegate>());
    application->launch({});
    application->becomeActive();
    auto *delegate = static_cast<AppDelegate *>(application->delegate());
    TNMainTabController *tabs = delegate->mainTabController();
    QWidget *window = delegate->window();
    if (!waitUntil([] { return TNAPICurrentUserManager::instance()->isLogined(); })
        || !waitUntil([&] { return service.count("index/home.do") > 0; }))
        return 2;
    settle(600);

    const struct
    {
        int tag;
        const char *name;
    } tabsInOrder[] = {{2, "tab-2-line-search"}, {3, "tab-3-waybills"}, {5, "tab-5-member"}, {1, "tab-1-home"}};
    for (const auto &tab : tabsInOrder) {
        const Frame step = frame(window, [&] { tabs->toTab(tab.tag, {}); });
        const Frame bare = frame(window, [] {});
        print(tab.name, step, bare);
        settle(700); // the tab's answers arrive
    }

    // The detail from the home's stack, as a waybill opens it.
    auto *detail = new TNOrderDetailViewController;
    detail->setOrderNo(QString::fromLatin1(kOrderNo));
    detail->setHidesBottomBarWhenPushed(true);
    tk::NavigationController *navigation = tabs->navigationControllerForTag(1);
    const long long openCpu0 = threadCpuNs();
    QElapsedTimer openWall;
    openWall.start();
    const Frame open = frame(window, [&] { navigation->pushViewController(detail, false); });
    if (!waitUntil([&] { return detail->orderInfo() != nullptr; }, 20000))
        return 3;
    frame(window, [] {}); // the 30 rows painted
    const Frame whole{openWall.nsecsElapsed() / 1000, (threadCpuNs() - openCpu0) / 1000};
    if (detail->tableView()->numberOfRowsInSection(TNOrderDetailViewController::CargoSection) != kCargoCount)
        return 4;
    const Frame bare = frame(window, [] {});
    print("detail-open", open, bare);
    print("detail-open-to-30-rows", whole, bare);
    std::fflush(stdout);
    std::_Exit(0);
}

// Per step: the runs' UI-thread CPU and wall time beyond the bare repaint, in ms.
std::map<std::string, std::vector<double>> g_cpuBeyond, g_wallBeyond;
std::vector<std::string> g_order;

void BM_ScreenFrames(benchmark::State &state)
{
    for (auto _ : state) {
        const QList<QByteArray> lines =
            childruns::run(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildFlag)}, QString());
        double total = 0;
        int frames = 0;
        for (const QByteArray &line : lines) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() != 6 || f[0] != "frame")
                continue;
            const std::string name = f[1].toStdString();
            if (!g_cpuBeyond.count(name))
                g_order.push_back(name);
            const double cpu = (f[3].toDouble() - f[5].toDouble()) / 1000.0;
            g_cpuBeyond[name].push_back(cpu);
            g_wallBeyond[name].push_back((f[2].toDouble() - f[4].toDouble()) / 1000.0);
            total += cpu;
            ++frames;
        }
        if (frames != 6) {
            state.SkipWithError("the run did not report every step");
            return;
        }
        state.SetIterationTime(total / 1000.0);
    }
}

BENCHMARK(BM_ScreenFrames)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0)
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_order.empty()) {
        benchmark::Shutdown();
        return 1;
    }
    std::printf("UI-thread work beyond the bare repaint, ms (min / median / max of %zu runs; CPU time of the UI "
                "thread, wall time beside it)\n",
                g_cpuBeyond[g_order.front()].size());
    double worst = 0;
    std::string worstName;
    for (const std::string &name : g_order) {
        const childruns::Spread cpu = childruns::spreadOf(g_cpuBeyond[name]);
        const childruns::Spread wall = childruns::spreadOf(g_wallBeyond[name]);
        std::printf("  %-26s CPU %6.2f / %6.2f / %6.2f   wall %6.2f / %6.2f / %6.2f\n", name.c_str(), cpu.min,
                    cpu.median, cpu.max, wall.min, wall.median, wall.max);
        if (cpu.median > worst) {
            worst = cpu.median;
            worstName = name;
        }
    }
    std::printf("ratio (largest median UI-thread work beyond the bare repaint / 16 ms frame): %.2f, %s (goal <= 1.0)\n",
                worst / kFrameMs, worstName.c_str());
    benchmark::Shutdown();
    return 0;
}
