#include "answeringfiledialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QTemporaryDir>

// What the settlement page tests need beside the page stand-in:
//   SettlementPageFixture.saveIntoFolder()   from now on every save dialog takes the name
//                                 the page proposes, in a fresh folder; returns that folder
//   SettlementPageFixture.chooseFolder()     from now on every dialog chooses a fresh
//                                 folder itself (a folder chooser); returns that folder
//   SettlementPageFixture.proposedNames()    the names the save dialogs proposed, oldest first
//   SettlementPageFixture.files(folder)      the names of the files in a folder, sorted
//   SettlementPageFixture.fileText(path)     a file's bytes as Latin-1 text ("" when unreadable)
class SettlementPageFixture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~SettlementPageFixture() override { FileDialogBackend::setFactory({}); }

    Q_INVOKABLE QString saveIntoFolder()
    {
        const QString folder = freshFolder();
        m_proposed.clear();
        FileDialogBackend::setFactory([this, folder] {
            return new ProposedNameDialog(folder, [this](const FileDialogOptions &options) {
                m_proposed.append(options.initiallySelectedFiles.isEmpty()
                                      ? QString()
                                      : QFileInfo(options.initiallySelectedFiles.first().toLocalFile()).fileName());
            });
        });
        return folder;
    }

    Q_INVOKABLE QString chooseFolder()
    {
        const QString folder = freshFolder();
        FileDialogBackend::setFactory([folder] { return new AnsweringDialog(folder); });
        return folder;
    }

    Q_INVOKABLE QStringList proposedNames() const { return m_proposed; }

    Q_INVOKABLE QStringList files(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }

    Q_INVOKABLE QString fileText(const QString &path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLatin1(file.readAll());
    }

private:
    QString freshFolder()
    {
        const QString folder = m_root.filePath(QString::number(++m_folders));
        QDir().mkpath(folder);
        return folder;
    }

    QTemporaryDir m_root;
    QStringList m_proposed;
    int m_folders = 0;
};

static void registerSettlementPageFixture()
{
    qmlRegisterSingletonType<SettlementPageFixture>("tms.test.settlements", 1, 0, "SettlementPageFixture",
                                                    [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                        return new SettlementPageFixture;
                                                    });
}
Q_COREAPP_STARTUP_FUNCTION(registerSettlementPageFixture)

#include "settlementpagefixture.moc"
