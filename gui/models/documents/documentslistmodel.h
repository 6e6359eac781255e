#pragma once

#include <QAbstractListModel>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class HttpResult;

// The documents tab of a company or driver: the company's document types, each
// with the first file this record has of it and whether the type is hidden for
// it. Types are added, renamed, removed, hidden and shown in place; a type's file
// is downloaded to a local path or re-read after it was edited.
class DocumentsListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(uint countHidden READ countHidden WRITE setCountHidden NOTIFY countHiddenChanged)
    Q_PROPERTY(bool showHidden READ showHidden WRITE setShowHidden NOTIFY showHiddenChanged)

public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        DocumentTypeIdRole,
        ExpirationDateRole,
        IssuedDateRole,
        FileIdRole,
        FileNameRole,
        HiddenRole,
    };
    Q_ENUM(Roles)

    // tableName: the document types resource ("driver-document-types").
    explicit DocumentsListModel(const QString &tableName, QObject *parent = nullptr);

    // Binds the list to "<table>/<id>/files" when id names a record; does not load.
    void setForeignKey(const QString &table, const QString &id);

    uint countHidden() const { return m_countHidden; }
    void setCountHidden(uint count);
    bool showHidden() const { return m_showHidden; }
    void setShowHidden(bool show);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void select();
    Q_INVOKABLE QStringList filesIdList() const;
    Q_INVOKABLE QString foreignKeyId() const { return m_foreignKeyId; }
    Q_INVOKABLE QString tableName() const { return m_tableName; }
    Q_INVOKABLE QString filesPath() const { return m_filesPath; }
    Q_INVOKABLE void saveFile(const QString &url, uint id);
    Q_INVOKABLE void createDocumentType(const QString &name);
    Q_INVOKABLE void removeDocumentType(uint id);
    Q_INVOKABLE void editDocumentType(uint id, const QString &name);
    Q_INVOKABLE void hideDocumentType(uint id);
    Q_INVOKABLE void showDocumentType(uint id);
    Q_INVOKABLE void showOrHideHiddenDocumentType();
    Q_INVOKABLE void refreshFile(uint id, int idx);

signals:
    void error(QString errorText);
    void finished(bool ok);
    void showHiddenChanged();
    void countHiddenChanged();

private:
    struct Row
    {
        QString name;
        uint documentTypeId = 0;
        QDate expirationDate;
        QDate issuedDate;
        uint fileId = 0;
        QString fileName;
        bool hidden = false;
    };

    static Row rowFrom(const QVariantMap &type);
    int rowOf(uint documentTypeId) const;
    // Sends method on path with body (null: none; a POST or PUT then carries an
    // empty object) and hands a successful result to done; a failure is reported
    // by error().
    void send(const QByteArray &method, const QString &path, const QVariantMap *body,
              std::function<void(const HttpResult &)> done);
    void setHidden(uint id, bool hidden);

    QList<Row> m_rows;
    QString m_tableName;
    QString m_foreignKeyId;
    QString m_filesPath;
    uint m_countHidden = 0;
    bool m_showHidden = false;
    quint64 m_selectSerial = 0;
};
