#include "gui/quickitems/documents/pdfviewhelper.h"

#include "gui/tools/documents/fileconverter.h"

#include <QFile>
#include <QVariant>

PdfViewHelper::PdfViewHelper(QObject *parent)
    : QObject(parent)
{
}

QString PdfViewHelper::fileData() const
{
    return QString::fromLatin1(m_rawData.toBase64());
}

void PdfViewHelper::setRawData(const QByteArray &data)
{
    if (m_rawData == data)
        return;
    m_rawData = data;
    emit rawDataChanged(m_rawData);
}

void PdfViewHelper::viewPdf(const QByteArray &fileData)
{
    if (FileConverter::fileType(fileData) == FileConverter::PDF) {
        setRawData(fileData);
        return;
    }
    FileConverter::convertToPdf(fileData, this, [this](const QVariant &pdf) { setResult(pdf.toByteArray()); });
}

void PdfViewHelper::viewPdfFile(const QString &filePath)
{
    QFile file(filePath);
    setResult(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

void PdfViewHelper::setResult(const QByteArray &pdf)
{
    // A document that could not be read is reported also when nothing was shown
    // before, so the page can tell the user instead of staying blank.
    if (pdf.isEmpty() && m_rawData.isEmpty()) {
        emit rawDataChanged(m_rawData);
        return;
    }
    setRawData(pdf);
}

#include "moc_pdfviewhelper.cpp"
