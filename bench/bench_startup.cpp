// Start-up of the program against a bare Qt Widgets window of the same size, offscreen, each side in a process of
// its own started afresh for every run (a fresh home folder each time): the time from the spawn to the end of the
// first paint that shows the home tab's rows laid out (the program's own start-up, as its main runs it), and the
// resident memory then. The service the program is pointed at takes connections and never answers, so the home is
// painted before any answer arrives. The bare side is a separate program linked with Qt Widgets only; the program
// side (bench_startup_program) is the program's own main, built as the program is, with the probe added.
// Prints min / median / max of five runs of each side, and the ratios of the medians last. For comparison only,
// it also runs the bare window with one line of text: a window that draws text pays for the font set-up, which the
// plain bare window never starts.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ChildRuns.h"
#include "platform/ui/Screen.h"

namespace {

// A loopback port that takes connections (the kernel completes them) and never answers.
class SilentService
{
public:
    SilentService()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), size) != 0 || ::listen(m_fd, 128) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~SilentService()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

struct Sample
{
    double ms = 0;
    double residentMiB = 0;
};

SilentService *g_service = nullptr;
std::map<std::string, std::vector<Sample>> g_samples;

// Runs one side once; false when it did not report.
bool runOnce(const QString &program, const QStringList &arguments, Sample &sample)
{
    const QList<QByteArray> lines =
        childruns::run(program, arguments, QStringLiteral("http://127.0.0.1:%1").arg(g_service->port()));
    const QList<QByteArray> fields = lines.value(lines.size() - 1).split(' ');
    if (fields.size() != 3 || fields[0] != "startup" || fields[1].toLongLong() <= 0)
        return false;
    sample.ms = fields[1].toDouble() / 1000.0;
    sample.residentMiB = fields[2].toDouble() / 1024.0;
    return true;
}

QString size() { return QStringLiteral("%1x%2").arg(tk::Screen::bounds().width()).arg(tk::Screen::bounds().height()); }

QString bareProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/bench_startup_bare"); }

QString programSide() { return QCoreApplication::applicationDirPath() + QStringLiteral("/bench_startup_program"); }

void runSide(benchmark::State &state, const char *side, const QString &program, const QStringList &arguments)
{
    for (auto _ : state) {
        Sample sample;
        if (!runOnce(program, arguments, sample)) {
            state.SkipWithError("the start-up did not report its first paint");
            return;
        }
        state.SetIterationTime(sample.ms / 1000.0);
        state.counters["resident_MiB"] = sample.residentMiB;
        g_samples[side].push_back(sample);
    }
}

void BM_BareWindow(benchmark::State &state) { runSide(state, "bare", bareProgram(), {size()}); }

// Not a goal: the bare window with one line of text, the floor of any window that draws text.
void BM_BareWindowWithText(benchmark::State &state)
{
    runSide(state, "text", bareProgram(), {size(), QStringLiteral("text")});
}

void BM_ProgramHome(benchmark::State &state)
{
    runSide(state, "tarn", programSide(), {});
}

BENCHMARK(BM_BareWindow)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowWithText)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramHome)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

childruns::Spread spreadOf(const std::vector<Sample> &samples, double Sample::*field)
{
    std::vector<double> values;
    for (const Sample &s : samples)
        values.push_back(s.*field);
    return childruns::spreadOf(values);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SilentService service;
    g_service = &service;
    if (service.port() == 0) {
        std::fprintf(stderr, "no loopback port\n");
        return 1;
    }
    // One run of each side first, unmeasured: the libraries and fonts come into the page cache.
    Sample warm;
    if (!runOnce(bareProgram(), {size()}, warm) || !runOnce(bareProgram(), {size(), QStringLiteral("text")}, warm)
        || !runOnce(programSide(), {}, warm)) {
        std::fprintf(stderr, "a side did not start (are %s and %s built?)\n", qPrintable(bareProgram()),
                     qPrintable(programSide()));
        return 1;
    }

    // The two sides' runs interleaved, so that both meet the same load of a shared machine.
    std::vector<char *> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int argCount = static_cast<int>(args.size());
    benchmark::Initialize(&argCount, args.data());
    benchmark::RunSpecifiedBenchmarks();

    const std::vector<Sample> &bare = g_samples["bare"];
    const std::vector<Sample> &tarn = g_samples["tarn"];
    const std::vector<Sample> &text = g_samples["text"];
    if (bare.empty() || tarn.empty() || text.empty()) {
        benchmark::Shutdown();
        return 1;
    }
    const childruns::Spread bareMs = spreadOf(bare, &Sample::ms), tarnMs = spreadOf(tarn, &Sample::ms);
    const childruns::Spread bareMiB = spreadOf(bare, &Sample::residentMiB), tarnMiB = spreadOf(tarn, &Sample::residentMiB);
    std::printf("start-up to the first paint, ms (min / median / max of %zu / %zu runs): bare window %.1f / %.1f / "
                "%.1f, program's home %.1f / %.1f / %.1f\n",
                bare.size(), tarn.size(), bareMs.min, bareMs.median, bareMs.max, tarnMs.min, tarnMs.median,
                tarnMs.max);
    std::printf("resident memory then, MiB (min / median / max): bare window %.1f / %.1f / %.1f, program's home "
                "%.1f / %.1f / %.1f\n",
                bareMiB.min, bareMiB.median, bareMiB.max, tarnMiB.min, tarnMiB.median, tarnMiB.max);
    const childruns::Spread textMs = spreadOf(text, &Sample::ms), textMiB = spreadOf(text, &Sample::residentMiB);
    std::printf("for comparison, the bare window with one line of text (min / median / max): %.1f / %.1f / %.1f ms, "
                "%.1f / %.1f / %.1f MiB; its ratios to the bare window: start-up %.2f, resident memory %.2f\n",
                textMs.min, textMs.median, textMs.max, textMiB.min, textMiB.median, textMiB.max,
                textMs.median / bareMs.median, textMiB.median / bareMiB.median);
    std::printf("ratio (median, program's home / bare window): start-up %.2f (goal <= 1.5), resident memory %.2f "
                "(goal <= 1.5)\n",
                tarnMs.median / bareMs.median, tarnMiB.median / bareMiB.median);
    benchmark::Shutdown();
    return 0;
}
