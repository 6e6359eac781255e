#include "gui/models/highlights/highlightsetsmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"

HighlightSetsModel::HighlightSetsModel(QObject *parent)
    : ComboBoxListModel(parent)
{
    m_items.append(defaultRow());
    reload();
}

ComboBoxListModel::Item HighlightSetsModel::defaultRow() const
{
    return Item{tr("Default"), QString(), QString(), QVariant()};
}

void HighlightSetsModel::reload()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems({});
    connect(request, &HttpRequest::finished, this, &HighlightSetsModel::processReply);
    request->get(QStringLiteral("highlight-sets"));
}

void HighlightSetsModel::processReply(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    beginResetModel();
    m_items.clear();
    m_items.append(defaultRow());
    if (result.parser) {
        for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next())
            m_items.append(Item{row.value(QStringLiteral("name")).toString(),
                                row.value(QStringLiteral("id")).toString(), QString(), QVariant()});
    }
    endResetModel();
    emit loaded();
}

#include "moc_highlightsetsmodel.cpp"
