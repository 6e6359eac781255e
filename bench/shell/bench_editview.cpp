// The editor window's costs: the required-field check that runs before every save
// and after every load, over a record page of 300 controls.
#include "temporaryhome.h"

#include "core/rights/rightschecker.h"
#include "gui/models/edit/editmodel.h"
#include "gui/tools/startup/startup.h"

#include <QApplication>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 300 controls in nested columns; only the last required one is empty, so the
// check must walk them all to fail.
constexpr char kPage[] = R"(
import QtQuick
import "qrc:/qml/components" as C
import "qrc:/qml/pages/edit"
EditPage {
    implicitWidth: 400
    implicitHeight: 400
    Column {
        Repeater { model: 100; C.TextField { width: 200; mandatory: true; text: "VALUE " + index } }
        Column {
            Repeater { model: 50; C.MoneyField { width: 200; mandatory: true; money: 12.5 } }
            Repeater { model: 50; C.TextArea { width: 200; height: 30; mandatory: true; text: "note" } }
        }
        Repeater { model: 50; C.ComboBox { width: 200; mandatory: true; model: ["A", "B"] } }
        Repeater { model: 49; C.CheckBox { text: "flag" } }
        C.TextField { width: 200; mandatory: true }
    }
}
)";

void requiredFieldWalk(benchmark::State &state)
{
    // Declared first, so the folder with the page outlives the engine, the model and the frame
    // that use it, and is removed when the function ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BenchPage.qml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(kPage) < 0) {
        state.SkipWithError("cannot write the page");
        return;
    }
    // Closing flushes the buffered text to disk; the engine reads the file by its path and could
    // otherwise find it incomplete.
    file.close();
    QQmlEngine engine;
    // Lives on the stack and is handed to the frame as a plain pointer, so it must stay declared
    // before the frame, which is then destroyed first.
    EditModel model(QUrl::fromLocalFile(path).toString(), nullptr);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qml/EditViewPage.qml")));
    // Initial properties are set before the creation completes, so the frame has its model and
    // name when it first needs them, which setting them afterwards would not give.
    std::unique_ptr<QObject> frame(component.createWithInitialProperties(
        {{QStringLiteral("editModel"), QVariant::fromValue<QObject *>(&model)},
         {QStringLiteral("name"), QStringLiteral("warehouses")}}));
    // The frame's item is the written page; it is null when the frame failed or loaded nothing,
    // and both end in the error below.
    auto *page = frame ? frame->property("item").value<QQuickItem *>() : nullptr;
    if (!page) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    // Kept outside the loop because it is read once afterwards: it holds the answer of the last
    // round.
    QVariant passed;
    for (auto _ : state) {
        QMetaObject::invokeMethod(frame.get(), "highlightMandatoryFields", Q_RETURN_ARG(QVariant, passed),
                                  Q_ARG(QVariant, QVariant::fromValue<QObject *>(page)));
    }
    // The only empty required field is the last one, so a correct walk answers false. True means
    // that this field was missed and the time measured covers less than the page.
    if (passed.toBool())
        state.SkipWithError("the check did not reach the last field");
    // The count is 100 + 50 + 50 + 50 + 49 + 1 = 300, from the repeaters of kPage and its single
    // last field; change it together with them.
    state.SetLabel("300 controls; limit 10 ms");
}

} // namespace

int main(int argc, char **argv)
{
    TemporaryHome home;
    const bool smoke = qEnvironmentVariableIsSet("TMS_BENCH_SMOKE");
    Startup::initResources();
    QApplication app(argc, argv);
    Startup::preparePages();
    // An administrator: the page is editable, so every control is checked.
    RightsChecker::instance().setUserType(RightsChecker::AdministratorType);

    benchmark::RegisterBenchmark("EditViewPage: required-field walk over 300 controls", requiredFieldWalk)
        ->Iterations(smoke ? 5 : 200)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
