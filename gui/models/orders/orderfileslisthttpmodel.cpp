#include "gui/models/orders/orderfileslisthttpmodel.h"

OrderFilesListHttpModel::OrderFilesListHttpModel(const QString &tableName, QObject *parent)
    : FilesListHttpModel(tableName, parent)
{
}

void OrderFilesListHttpModel::addFile(const QString &fileName, const QByteArray &filePath, bool autoApproveFile)
{
    HttpParams fields;
    fields.insert(QStringLiteral("approved"), autoApproveFile);
    FilesListHttpModel::addFile(fileName, filePath, fields);
}

void OrderFilesListHttpModel::addFile(const QString &fileName, const QByteArray &filePath)
{
    addFile(fileName, filePath, false);
}

#include "moc_orderfileslisthttpmodel.cpp"
