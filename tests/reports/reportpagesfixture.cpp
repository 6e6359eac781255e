#include "answeringfiledialog.h"
#include "core/datetime/datehelper.h"
#include "server/imports/xlsxreader.h"

#include <QDesktopServices>
#include <QFile>
#include <QPdfDocument>
#include <QQmlEngine>
#include <QTemporaryDir>

// What the report page tests read outside the page, as the "tms.test" singleton ReportFiles:
//   ReportFiles.answerSaveDialogs()  every save dialog takes the name it proposes, in folder
//   ReportFiles.answerSaveDialogsWith(path) every save dialog chooses that path
//   ReportFiles.answerOpenDialogsWith(path) every open dialog chooses that path (its options
//                                    go to shownDialogs too)
//   ReportFiles.writeFile(path, text) writes a file of that text (true when written)
//   ReportFiles.setNow(iso)          the program's clock stands at that UTC time;
//                                    setNow("") lets it run again
//   ReportFiles.folder               that folder (a fresh temporary one)
//   ReportFiles.shownDialogs         the options of every save dialog shown so far:
//                                    {title, folder, file, filters}
//   ReportFiles.pdfText(path)        the text of every page of a PDF, pages joined by "\n"
//   ReportFiles.pdfTitle(path)       its title
//   ReportFiles.xlsxRows(path)       the first sheet of a workbook as rows of texts
//   ReportFiles.openedUrls           every URL the pages handed to the system's browser or
//                                    file viewer (no program is started)
class ReportFiles : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString folder READ folder CONSTANT)
    Q_PROPERTY(QVariantList shownDialogs READ shownDialogs)
    Q_PROPERTY(QStringList openedUrls READ openedUrls)

public:
    explicit ReportFiles(QObject *parent = nullptr)
        : QObject(parent)
    {
        for (const char *scheme : {"http", "https", "file", "javascript", "mailto", "data"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~ReportFiles() override
    {
        DateHelper::setClock(nullptr);
        FileDialogBackend::setFactory({});
        for (const char *scheme : {"http", "https", "file", "javascript", "mailto", "data"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QString folder() const { return m_folder.path(); }
    QVariantList shownDialogs() const { return m_shown; }
    QStringList openedUrls() const { return m_opened; }

    Q_INVOKABLE void answerSaveDialogs()
    {
        FileDialogBackend::setFactory([this] {
            return new ProposedNameDialog(m_folder.path(), [this](const FileDialogOptions &options) {
                remember(options);
            });
        });
    }

    Q_INVOKABLE void answerOpenDialogsWith(const QString &path)
    {
        FileDialogBackend::setFactory([this, path] {
            return new AnsweringDialog(path, [this](const FileDialogOptions &options) { remember(options); });
        });
    }

    Q_INVOKABLE bool writeFile(const QString &path, const QString &text) const
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
    }

    Q_INVOKABLE void setNow(const QString &iso)
    {
        if (iso.isEmpty()) {
            DateHelper::setClock(nullptr);
            return;
        }
        const QDateTime now = QDateTime::fromString(iso, Qt::ISODate).toUTC();
        DateHelper::setClock([now] { return now; });
    }

    Q_INVOKABLE void answerSaveDialogsWith(const QString &path)
    {
        FileDialogBackend::setFactory([path] { return new AnsweringDialog(path); });
    }

    Q_INVOKABLE QString pdfText(const QString &path) const
    {
        QPdfDocument pdf;
        if (pdf.load(path) != QPdfDocument::Error::None)
            return {};
        QStringList pages;
        for (int page = 0; page < pdf.pageCount(); ++page)
            pages.append(pdf.getAllText(page).text());
        return pages.join(QLatin1Char('\n'));
    }

    Q_INVOKABLE QString pdfTitle(const QString &path) const
    {
        QPdfDocument pdf;
        if (pdf.load(path) != QPdfDocument::Error::None)
            return {};
        return pdf.metaData(QPdfDocument::MetaDataField::Title).toString();
    }

    Q_INVOKABLE QVariantList xlsxRows(const QString &path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const XlsxReader book(file.readAll());
        QVariantList rows;
        if (!book.isValid() || book.sheetNames().isEmpty())
            return rows;
        for (const QStringList &row : book.rows(0))
            rows.append(row);
        return rows;
    }

public slots:
    void open(const QUrl &url) { m_opened.append(url.toString()); }

private:
    void remember(const FileDialogOptions &options)
    {
        m_shown.append(QVariantMap{
            {QStringLiteral("title"), options.windowTitle},
            {QStringLiteral("folder"), options.initialDirectory.toLocalFile()},
            {QStringLiteral("file"), options.initiallySelectedFiles.isEmpty()
                                         ? QString()
                                         : options.initiallySelectedFiles.first().toLocalFile()},
            {QStringLiteral("filters"), options.nameFilters}});
    }

    QTemporaryDir m_folder;
    QVariantList m_shown;
    QStringList m_opened;
};

static void registerReportFiles()
{
    qmlRegisterSingletonType<ReportFiles>("tms.test", 1, 0, "ReportFiles",
                                          [](QQmlEngine *, QJSEngine *) -> QObject * { return new ReportFiles; });
}
Q_COREAPP_STARTUP_FUNCTION(registerReportFiles)

#include "reportpagesfixture.moc"
