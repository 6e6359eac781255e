/*
 * Requests a settlement's file and hands the reply to the editor, as a file to show or as an
 * error.
 */
#include "gui/models/settlements/settlementdocument.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/edit/editmodel.h"

namespace SettlementDocument {

void show(EditModel *editor, const QString &segment, const QString &fileName)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The editor is the context object, so the callback, which uses the captured pointer, does not
    // run once it is destroyed.
    QObject::connect(request, &HttpRequest::finished, editor, [editor, fileName](const HttpResult &result) {
        // Shown under the name the page gave, not the server's.
        if (result.errorString().isEmpty())
            emit editor->showFile(result.data, fileName);
        else
            emit editor->error(result.errorString(), EditModel::TextNormal);
        // Reached after success and failure alike, so an error does not leave viewing disabled.
        editor->setViewEnabled(true);
    });
    request->getMedia(QStringLiteral("settlements/%1/file").arg(segment), false);
}

} // namespace SettlementDocument
