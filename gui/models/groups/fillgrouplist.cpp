#include "gui/models/groups/fillgrouplist.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/pickers/multicomboboxmodel.h"

void fillGroupList(MultiComboBoxModel *list, const QString &path)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    QObject::connect(request, &HttpRequest::finished, list, [list](const HttpResult &result) {
        if (!result.parser)
            return;
        for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next())
            list->addItem(row.value(QStringLiteral("name")).toString(), row.value(QStringLiteral("id")), false);
    }, Qt::QueuedConnection);
    request->get(path);
}
