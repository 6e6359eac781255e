#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The files of one chat message: the attachments being composed (with their
// bytes), or the files a listed message carries on the server (with their ids
// and, for pictures, preview bytes).
class AttachFilesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        FileNameRole = Qt::UserRole + 1,
        IdRole, // unnamed: read by the conversation model only
        TypeRole,
        FileDataRole,
    };

    struct AttachFile
    {
        QByteArray data;
        uint id = 0;
        QString name;
    };

    explicit AttachFilesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Stores bytes (role 260) only; false when the value is already there.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    // The files' server ids in row order, as decimal texts ("0" before upload).
    Q_INVOKABLE QStringList idList() const;
    Q_INVOKABLE void remove(uint idx);

    // A file the user attached, renamed "name(n).rest" when the name is taken.
    void appendFile(const QString &name, const QByteArray &data);
    // A file listed by the server, without bytes.
    void appendRemoteFile(uint id, const QString &name);
    // Fills every file of that id with the bytes.
    void setFileData(uint id, const QByteArray &data);
    // Gives every file of that name the id; announces nothing.
    void setFileId(const QString &name, uint id);

private:
    QList<AttachFile> m_files;
};

Q_DECLARE_METATYPE(AttachFilesModel *)
