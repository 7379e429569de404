// A page of 200 waybill rows (about 120 KB of JSON): from the answer's bytes to models, against the bare
// QJsonDocument parse of the same bytes. The answer is parsed once with simdjson and the models are filled
// straight from it; the goal is at most 0.35 of the bare parse. The older path (QVariant form, then the
// dictionary reader) is measured beside it. Ratios of the medians are printed last.
#include "model/TNJsonDocument.h"
#include "model/TNOrderListPageResult.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

QByteArray orderPage()
{
    QByteArray rows;
    for (int i = 0; i < 200; ++i) {
        if (i)
            rows += ',';
        rows += QStringLiteral(R"({"id":"YD2016030100%1","order_time":%2,"remark":"小心轻放",
"cargos":[{"name":"钢材","type_name":"金属","format_no":"0","format_name":"重货","weight":3,"count":10}],
"cargo_img":["/upload/2016/03/%1a.jpg"],
"line":{"id":"L1001","start_city":"武汉市","end_city":"上海市","start_Latitude":30.5,"start_longitude":114.3,
"end_Latitude":31.23,"end_longitude":121.47,"distance":839},
"logisticsInfo":{"expect_time":"2016-03-02 00:00:00","expected_arrive_time":48},
"pay_type":1,"pay_type_name":"月结","price":435.5,"status":3,"outer_status":128,"outer_status_name":"待付款"})")
                    .arg(i, 4, 10, QLatin1Char('0'))
                    .arg(1456792200000LL + i * 60000LL)
                    .toUtf8();
    }
    return R"({"status":"QZ00000","desc":"","data":{"total":9,"page":1,"records":1800,"rows":[)" + rows + "]}}";
}

const QByteArray &page()
{
    static const QByteArray bytes = orderPage();
    return bytes;
}

void BM_ParseOnly(benchmark::State &state)
{
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(page());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * page().size());
}

// What the request framework hands the reformers: the parsed answer as QVariant containers.
void BM_ParseToVariant(benchmark::State &state)
{
    for (auto _ : state) {
        QVariant answer = QJsonDocument::fromJson(page()).toVariant();
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(state.iterations() * page().size());
}

void BM_ParseAndImport(benchmark::State &state)
{
    for (auto _ : state) {
        const QVariant answer = QJsonDocument::fromJson(page()).toVariant();
        auto result = TNOrderListPageResult::initWithDictionary(answer.toMap().value(QStringLiteral("data")));
        if (!result || result->rows().size() != 200)
            state.SkipWithError("the page was not read");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * page().size());
}

// What the request framework and the reformers do now: one simdjson parse, models read from it.
void BM_BytesToModels(benchmark::State &state)
{
    for (auto _ : state) {
        const auto doc = TNJsonDocument::parse(page());
        auto result = doc ? TNOrderListPageResult::initWithJson(doc->root().value("data")) : nullptr;
        if (!result || result->rows().size() != 200)
            state.SkipWithError("the page was not read");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * page().size());
}

BENCHMARK(BM_ParseOnly)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseToVariant)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseAndImport)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BytesToModels)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;
    std::map<std::string, double> cpuMedians; // steadier than wall time on a busy machine
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
                cpuMedians[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    std::printf("page: %lld bytes, 200 orders\n", static_cast<long long>(page().size()));
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double parse = reporter.medians["BM_ParseOnly"];
    const double full = reporter.medians["BM_ParseAndImport"];
    const double variant = reporter.medians["BM_ParseToVariant"];
    const double direct = reporter.medians["BM_BytesToModels"];
    if (parse > 0 && full > 0) {
        std::printf("older path (median, QVariant form + dictionary import / bare parse): %.2f\n", full / parse);
        std::printf("  of which QVariant conversion: %.2f, model import: %.2f (in units of the bare parse)\n",
                    (variant - parse) / parse, (full - variant) / parse);
    }
    const double parseCpu = reporter.cpuMedians["BM_ParseOnly"];
    const double directCpu = reporter.cpuMedians["BM_BytesToModels"];
    if (parseCpu > 0 && directCpu > 0)
        std::printf("ratio in CPU time (bytes to models / bare parse): %.2f\n", directCpu / parseCpu);
    if (parse > 0 && direct > 0)
        std::printf("ratio (median, bytes to models with simdjson / bare QJsonDocument parse): %.2f (goal <= 0.35)\n",
                    direct / parse);
    benchmark::Shutdown();
    return 0;
}
