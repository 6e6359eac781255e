#include "answeringfiledialog.h"
#include "core/datetime/datehelper.h"
#include "gui/models/documents/documentslistmodel.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTimeZone>

// What the documents tab tests need beside the stand-in ("tms.test" singleton
// DocumentTabFixture); the client must be signed in (PageStandIn):
//   list(typesTable, ownerTable, ownerId)  a record's documents list, bound, not loaded
//   setToday(date)                         the client's clock stands at noon UTC of that day ("": runs again)
//   writeFile(name, bytes, size)           a file in a folder of the test: the bytes, or size
//                                          bytes of zeros when size is 0 or more; its path
//   fileSize(path), fileStart(path, n)     a local file's size (-1: none) and first n bytes
//   temporaryPath(name)                    where writeFile would write name
//   answerFileDialogs(path)                every file dialog made from now on chooses path at once
class DocumentTabFixture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~DocumentTabFixture() override
    {
        FileDialogBackend::setFactory({});
        DateHelper::setClock(nullptr);
    }

    Q_INVOKABLE QObject *list(const QString &typesTable, const QString &ownerTable, const QString &ownerId)
    {
        auto *documents = new DocumentsListModel(typesTable, this);
        documents->setForeignKey(ownerTable, ownerId);
        return documents;
    }

    Q_INVOKABLE void setToday(const QString &isoDate) const
    {
        if (isoDate.isEmpty()) {
            DateHelper::setClock(nullptr);
            return;
        }
        const QDateTime noon(QDate::fromString(isoDate, Qt::ISODate), QTime(12, 0), QTimeZone::utc());
        DateHelper::setClock([noon] { return noon; });
    }

    Q_INVOKABLE QString writeFile(const QString &name, const QByteArray &bytes, qint64 size = -1) const
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        if (size >= 0 ? !file.resize(size) : file.write(bytes) != bytes.size())
            return {};
        return path;
    }

    Q_INVOKABLE qint64 fileSize(const QString &path) const
    {
        QFile file(path);
        return file.exists() ? file.size() : -1;
    }

    Q_INVOKABLE QString fileStart(const QString &path, int length) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.read(length)) : QString();
    }

    Q_INVOKABLE QString temporaryPath(const QString &name) const { return m_folder.filePath(name); }

    Q_INVOKABLE void answerFileDialogs(const QString &path) const
    {
        FileDialogBackend::setFactory([path] { return new AnsweringDialog(path); });
    }

private:
    QTemporaryDir m_folder;
};

static void registerDocumentTabFixture()
{
    qmlRegisterSingletonType<DocumentTabFixture>("tms.test", 1, 0, "DocumentTabFixture",
                                                 [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                     return new DocumentTabFixture;
                                                 });
}
Q_COREAPP_STARTUP_FUNCTION(registerDocumentTabFixture)

#include "documenttabfixture.moc"
