#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>
#include <QTemporaryDir>

// What the invoicing page tests need beside the page stand-in:
//   InvoicingPageFixture.newFolder(name)   an empty folder the fixture removes at the end
//   InvoicingPageFixture.fileNames(folder) the names of the files in a folder, sorted
class InvoicingPageFixture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QString newFolder(const QString &name) const
    {
        QDir(m_root.path()).mkpath(name);
        return m_root.filePath(name);
    }

    Q_INVOKABLE QStringList fileNames(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }

private:
    QTemporaryDir m_root;
};

static void registerInvoicingPageFixture()
{
    qmlRegisterSingletonType<InvoicingPageFixture>("tms.test.invoicing", 1, 0, "InvoicingPageFixture",
                                                   [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                       return new InvoicingPageFixture;
                                                   });
}
Q_COREAPP_STARTUP_FUNCTION(registerInvoicingPageFixture)

#include "invoicingpagefixture.moc"
