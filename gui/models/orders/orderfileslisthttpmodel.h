#pragma once

#include "gui/models/files/fileslisthttpmodel.h"

// The documents of an order: an upload may be approved on the spot.
class OrderFilesListHttpModel : public FilesListHttpModel
{
    Q_OBJECT

public:
    explicit OrderFilesListHttpModel(const QString &tableName, QObject *parent = nullptr);

    // Uploads the file (filePath carries its content) with the form field
    // "approved" set to autoApproveFile.
    Q_INVOKABLE void addFile(const QString &fileName, const QByteArray &filePath, bool autoApproveFile);
    // The same, not approved.
    Q_INVOKABLE void addFile(const QString &fileName, const QByteArray &filePath);
};
