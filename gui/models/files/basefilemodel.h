#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QByteArray>
#include <QDate>
#include <QVariantMap>

// The editor of one file attached to a record: its name and bytes, a comment and,
// for some parent collections, an expiration date. A new record (or one with
// loadNewFile set) is uploaded as a form to "<foreignTable>/<foreignKey>/files/";
// an existing one is changed by a JSON update of its fields.
class BaseFileModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QByteArray fileData READ fileData WRITE setFileData NOTIFY dataChanged)
    Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY dataChanged)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    Q_PROPERTY(QDate expirationDate READ expirationDate WRITE setExpirationDate NOTIFY dataChanged)
    Q_PROPERTY(QString foreignKey READ foreignKey WRITE setForeignKey NOTIFY dataChanged)
    Q_PROPERTY(bool loadNewFile READ loadNewFile WRITE setLoadNewFile NOTIFY dataChanged)
    Q_PROPERTY(bool showExpirationDate READ showExpirationDate CONSTANT)

public:
    // foreignTable: the collection path of the parent records ("trucks").
    explicit BaseFileModel(const QString &foreignTable, QObject *parent = nullptr);
    BaseFileModel(const QString &viewSource, const QString &foreignTable, QObject *parent);

    QByteArray fileData() const { return m_fileData; }
    void setFileData(const QByteArray &data);
    QString comment() const { return m_comment; }
    void setComment(const QString &comment);
    QString fileName() const { return m_fileName; }
    // Stores a different name; a new record (or one to upload again) drops the
    // bytes it holds, so a caller with bytes sets the name first.
    void setFileName(const QString &name);
    QString foreignTable() const { return m_foreignTable; }
    QDate expirationDate() const { return m_expirationDate; }
    void setExpirationDate(const QDate &date);
    QString foreignKey() const { return m_foreignKey.text(); }
    // "0" and "" leave no parent record.
    void setForeignKey(const QString &key);
    bool loadNewFile() const { return m_loadNewFile; }
    void setLoadNewFile(bool load);
    // Only the parents of these collections keep an expiration date.
    bool showExpirationDate() const;

signals:
    void fileNameChanged();

public slots:
    void validate() override;

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;
    // Resets the subclass's own fields.
    virtual void clearFileData() {}
    // The fields sent to the server.
    virtual QVariantMap fileFields();
    // Reads the subclass's fields of a loaded row.
    virtual void readFileFields(const QVariantMap &row) { Q_UNUSED(row) }

private:
    // "<foreignTable>/<foreignKey>/files/" and, for an id, that file; empty when
    // either id cannot name a record.
    QString filesPath(bool withId) const;
    void readRecord();
    void processSave(bool upload, const HttpResult &result);

    QByteArray m_fileData;
    QString m_comment;
    QString m_fileName;
    QString m_foreignTable;
    QDate m_expirationDate;
    DB::ForeignKey m_foreignKey;
    bool m_loadNewFile = false;
};
