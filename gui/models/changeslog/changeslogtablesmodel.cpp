#include "gui/models/changeslog/changeslogtablesmodel.h"

#include "core/network/httprequest.h"

ChangesLogTablesModel::ChangesLogTablesModel(QObject *parent)
    : MultiComboBoxModel(parent)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.parser)
            return;
        for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next()) {
            const QVariant table = row.value(QStringLiteral("TableName"));
            addItem(table.toString(), table, false);
        }
    });
    request->get(QStringLiteral("changes-logs/tables"));
}

#include "moc_changeslogtablesmodel.cpp"
