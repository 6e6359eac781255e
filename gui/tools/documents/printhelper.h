#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The pages' access to the print engine (singleton "PrintHelper" of "tms.utils"):
// print buttons are enabled by printEnabled, shown only when printerAvailable,
// and call printFile. Only the latest task is followed.
class PrintHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool printEnabled READ printEnabled WRITE setPrintEnabled NOTIFY printEnabledChanged)
    Q_PROPERTY(bool printerAvailable READ printerAvailable CONSTANT)

public:
    explicit PrintHelper(QObject *parent = nullptr);

    bool printEnabled() const { return m_printEnabled; }
    void setPrintEnabled(bool enabled);
    // Decided once, when the helper is made.
    bool printerAvailable() const { return m_printerAvailable; }

public slots:
    // Off until the task is ready for the dialog or has ended; a failure gives error().
    void printFile(const QByteArray &fileData);

signals:
    void printEnabledChanged();
    void error(const QString &errString);

private:
    const bool m_printerAvailable;
    bool m_printEnabled = true;
};
