#pragma once
// Benchmarks whose every run is a fresh process: starts a child offscreen with a home folder of its own and the
// parent's spawn time in TARN_BENCH_T0_NS, and reads the lines it prints. Also the spread (min, median, max) of a
// set of figures.
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "StartupProbe.h"

namespace childruns {

// The child's output lines; empty when it did not end by itself within two minutes or ended with an error.
inline QList<QByteArray> run(const QString &program, const QStringList &arguments, const QString &apiBaseUrl)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TARN_HOME"), home.path());
    environment.insert(QStringLiteral("TARN_API_BASE_URL"), apiBaseUrl);
    environment.remove(QStringLiteral("TARN_PUSH_URL"));
    environment.remove(QStringLiteral("TARN_LOCATION"));
    environment.remove(QStringLiteral("TARN_SHOTS"));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    environment.insert(QStringLiteral("TARN_BENCH_T0_NS"), QString::number(startupprobe::monotonicNs()));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput().trimmed().split('\n');
}

struct Spread
{
    double min = 0, median = 0, max = 0;
};

inline Spread spreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

} // namespace childruns
