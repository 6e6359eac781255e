#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// Holds the PDF that a PDF view page shows: documents of other types are turned
// into PDF first, and the page reads the bytes as Base64 text (fileData) to hand
// them to the viewer. Equal bytes set again change nothing; a document that
// cannot be read is always reported, as empty bytes.
class PdfViewHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString fileData READ fileData NOTIFY rawDataChanged)
    Q_PROPERTY(QByteArray rawData READ rawData WRITE setRawData NOTIFY rawDataChanged)

public:
    explicit PdfViewHelper(QObject *parent = nullptr);

    // Standard Base64 with padding; holds no quote character.
    QString fileData() const;
    QByteArray rawData() const { return m_rawData; }
    void setRawData(const QByteArray &data);

    // A PDF as it is; JPEG, PNG and BMP converted (empty bytes when they cannot be).
    Q_INVOKABLE void viewPdf(const QByteArray &fileData);
    // The whole local file (empty bytes when it cannot be read).
    Q_INVOKABLE void viewPdfFile(const QString &filePath);

signals:
    void rawDataChanged(const QByteArray &data);

private:
    void setResult(const QByteArray &pdf);

    QByteArray m_rawData;
};
