#include "gui/models/users/usermodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/edit/editmodel.h"

#include <QPointer>
#include <QSaveFile>

QString UserModel::typeName(int type)
{
    switch (type) {
    case None:
        return tr("Custom User");
    case Dispatcher:
        return tr("Coordinator");
    case Safety:
        return tr("Safety");
    case Accounting:
        return tr("Accounting");
    case Administrator:
        return tr("Administrator");
    case Trial:
        return tr("Trial");
    case ShopUser:
        return tr("Shop User");
    case Manager:
        return tr("Manager");
    case DataEntry:
        return tr("Data Entry");
    default:
        return QString();
    }
}

void UserModel::downloadSettlement(EditModel *editor, const QString &id, const QString &fileName)
{
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (!editor || segment.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    QObject::connect(request, &HttpRequest::finished, editor, [editor, fileName](const HttpResult &result) {
        if (!result.errorString().isEmpty()) {
            emit editor->error(result.errorString(), EditModel::TextNormal);
            return;
        }
        // Written beside the target and renamed over it once complete.
        QSaveFile file(fileName);
        const bool written = !result.data.isEmpty() && file.open(QIODevice::WriteOnly)
                             && file.write(result.data) == result.data.size() && file.commit();
        if (!written)
            emit editor->error(tr("Could not write the file to selected directory!"), EditModel::TextNormal);
    });
    request->getMedia(QStringLiteral("settlements/%1/file").arg(segment), false);
}

#include "moc_usermodel.cpp"
