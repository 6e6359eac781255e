/*
 * Imports a list of document type names and posts it in a single request. The table name given to
 * the constructor decides both the parse path and the bulk target. The names travel through
 * m_names: a new load empties it, rowsShown() rebuilds it from the rows it is handed, and save()
 * sends what it holds at that moment.
 */
#include "gui/models/imports/documenttypesmodel.h"

#include "core/network/httprequest.h"
#include "gui/models/imports/importcleaning.h"

namespace {

using Type = SqlTableColumn::Type;
constexpr int kShown = SqlTableColumn::Sortable | SqlTableColumn::ShownByDefault;

constexpr ImportTableModel::Column kColumns[] = {
    {{0, QT_TRANSLATE_NOOP("DocumentTypesModel", "Document Type"), "", 400, kShown, Qt::AlignCenter, Type::None}, "name",
     &ImportCleaning::simplifiedCut<50>},
};

} // namespace

DocumentTypesModel::DocumentTypesModel(const QString &tableName, QObject *parent)
    : ImportTableModel(parent)
    , m_tableName(tableName)
{
    setPreviewColumns(kColumns, "DocumentTypesModel");
}

void DocumentTypesModel::loadFile(const QString &fileSource)
{
    m_names.clear();
    loadFileForParse(fileSource);
}

void DocumentTypesModel::rowsShown(const QList<QList<QVariant>> &rows)
{
    // The list is replaced, not extended, so a second call with the same rows does not double the
    // names.
    m_names.clear();
    for (const QList<QVariant> &row : rows)
        m_names.append(row.value(0).toString());
}

QString DocumentTypesModel::parsePath() const
{
    return m_tableName + QStringLiteral("/parse");
}

bool DocumentTypesModel::keepsRow(const QVariantList &values) const
{
    return !values.value(0).toString().isEmpty();
}

QVariantList DocumentTypesModel::rowsToSave()
{
    QVariantList records;
    for (const QString &name : std::as_const(m_names))
        records.append(QVariantMap{{QStringLiteral("name"), name}});
    return records;
}

void DocumentTypesModel::save()
{
    auto *request = new HttpRequest(nullptr);
    request->setAutoDelete(true);
    // The request has no parent, so destroying the model does not delete it; naming this as the
    // connection's context keeps the lambda from running on a destroyed model.
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        emit saved();
    });
    request->postBulk(m_tableName, rowsToSave(), QUrlQuery());
}

QString DocumentTypesModel::emptyMessage() const
{
    return tr("We couldn't find any Document to import");
}

#include "moc_documenttypesmodel.cpp"
