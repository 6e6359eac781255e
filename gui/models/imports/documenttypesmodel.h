#pragma once

#include "gui/models/imports/importtablemodel.h"

// The import of document type names of companies or drivers: the server reads
// the names from a workbook, the preview shows them in one column, and save()
// posts all of them in one request to "<tableName>/bulk". One class serves
// "company-document-types" and "driver-document-types".
class DocumentTypesModel : public ImportTableModel
{
    Q_OBJECT

public:
    DocumentTypesModel(const QString &tableName, QObject *parent = nullptr);

    QString tableName() const { return m_tableName; }

public slots:
    // One bulk request of every row; saved() when it succeeded, error() otherwise.
    void save() override;

protected:
    void loadFile(const QString &fileSource) override;
    QVariantList rowsToSave() override;
    QString parsePath() const override;
    QString emptyMessage() const override;
    // A row without a name is left out: a type needs one.
    bool keepsRow(const QVariantList &values) const override;
    void rowsShown(const QList<QList<QVariant>> &rows) override;

private:
    QString m_tableName;
    // The names of the preview, over all pages.
    QStringList m_names;
};
