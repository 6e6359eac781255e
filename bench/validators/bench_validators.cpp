// A validator's validate() runs on every keystroke of a field.
#include "benchapplication.h"

#include "core/settings/configurationmanager.h"
#include "core/validators/moneyvalidator.h"
#include "core/validators/qdatetimevalidator.h"

#include <QCoreApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

namespace {

// Typing a date-time key by key, as the field hands it over (the completed text
// of the previous keystroke plus the new key), then clearing the field.
QStringList keystrokes(const QDateTimeValidator &validator, const QString &keys)
{
    QStringList texts;
    QString text;
    for (const QChar key : keys) {
        QString candidate = text + key;
        int pos = int(candidate.size());
        if (validator.validate(candidate, pos) != QValidator::Invalid)
            text = candidate;
        texts.append(text + key);
    }
    texts.append(QString());
    return texts;
}

void dateTimeKeystroke(benchmark::State &state)
{
    QDateTimeValidator validator(QDateTimeValidator::DateTime, QStringLiteral("M/d/yyyy h:mm"));
    validator.setAutoFillYear(true);
    const QStringList texts = keystrokes(validator, QStringLiteral("12/5/2025 1030"));
    qsizetype i = 0;
    for (auto _ : state) {
        QString text = texts.at(i++ % texts.size());
        int pos = int(text.size());
        benchmark::DoNotOptimize(validator.validate(text, pos));
    }
    state.SetLabel("limit 50 us per call");
}

void dateTimeFixup(benchmark::State &state)
{
    QDateTimeValidator validator(QDateTimeValidator::DateTime, QStringLiteral("M/d/yyyy h:mm"));
    const QStringList texts = {QStringLiteral("12/5/25 10:30"), QStringLiteral("T-3"), QStringLiteral("1/5/2025")};
    qsizetype i = 0;
    for (auto _ : state) {
        QString text = texts.at(i++ % texts.size());
        validator.fixup(text);
        benchmark::DoNotOptimize(text);
    }
}

void moneyKeystroke(benchmark::State &state)
{
    MoneyValidator validator;
    const QStringList texts = {QStringLiteral("$1"), QStringLiteral("$12"), QStringLiteral("$1234.5"),
                               QStringLiteral("$-99.99")};
    qsizetype i = 0;
    for (auto _ : state) {
        QString text = texts.at(i++ % texts.size());
        int pos = int(text.size());
        benchmark::DoNotOptimize(validator.validate(text, pos));
    }
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);

    const int calls = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE") ? 1000 : 200000;
    benchmark::RegisterBenchmark("QDateTimeValidator::validate (one keystroke)", dateTimeKeystroke)
        ->Iterations(calls)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("QDateTimeValidator::fixup", dateTimeFixup)
        ->Iterations(calls)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("MoneyValidator::validate (one keystroke)", moneyKeystroke)
        ->Iterations(calls)
        ->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
