#include "answeringfiledialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlEngine>
#include <QTemporaryDir>

// What the truck and trailer page tests need beside the page stand-in: files to choose and
// a file dialog that chooses them.
//   TruckRecordsFixture.answerFileDialogs(name, size)   from now on every file dialog
//       chooses <a temporary folder>/<name>, a file of size bytes; returns its path
//   TruckRecordsFixture.answerFileDialogsWith(name, text)   the same with a file holding text
//   TruckRecordsFixture.folderPath(name)   <the temporary folder>/<name>, nothing made
//   TruckRecordsFixture.fileHex(path)   the bytes of the local file path in hex ("" when unreadable)
class TruckRecordsFixture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~TruckRecordsFixture() override { FileDialogBackend::setFactory({}); }

    Q_INVOKABLE QString answerFileDialogs(const QString &name, qint64 size)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        if (size > 0 && size <= 1024)
            file.write(QByteArray(size, 'x'));
        else if (size > 0)
            file.resize(size);
        file.close();
        FileDialogBackend::setFactory([path] { return new AnsweringDialog(path); });
        return path;
    }

    Q_INVOKABLE QString answerFileDialogsWith(const QString &name, const QString &text)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
            return {};
        file.close();
        FileDialogBackend::setFactory([path] { return new AnsweringDialog(path); });
        return path;
    }

    Q_INVOKABLE QString folderPath(const QString &name) const { return m_files.filePath(name); }

    Q_INVOKABLE QString fileHex(const QString &path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll().toHex());
    }

private:
    QTemporaryDir m_files;
};

static void registerTruckRecordsFixture()
{
    qmlRegisterSingletonType<TruckRecordsFixture>("tms.test.trucks", 1, 0, "TruckRecordsFixture",
                                                  [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                      return new TruckRecordsFixture;
                                                  });
}
Q_COREAPP_STARTUP_FUNCTION(registerTruckRecordsFixture)

#include "truckrecordsfixture.moc"
