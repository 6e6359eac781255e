#pragma once

#include <QObject>
#include <QString>

// The life cycle of an import that the import window drives: load a source,
// report progress, save, terminate, and report the end as saved, success or error.
// The base loads and saves nothing; the import kinds override what they take.
class ImportModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QString viewSource READ viewSource CONSTANT)

public:
    explicit ImportModel(QObject *parent = nullptr);
    ImportModel(const QString &viewSource, QObject *parent);

    Q_INVOKABLE int progress() const { return m_progress; }
    // Emits progressChanged only when the value changes; -1 shows no progress.
    Q_INVOKABLE void setProgress(int value);
    QString viewSource() const { return m_viewSource; }
    bool terminateRequested() const { return m_terminateRequested; }

    // Records that the user wants the running work stopped.
    Q_INVOKABLE void terminate();
    // A local file: one ending in ".csv" (any capitals) goes to loadCsv, any other to loadFile.
    Q_INVOKABLE void load(const QString &fileSource);

signals:
    void terminated();
    void saved();
    void loaded();
    void progressChanged();
    void error(QString error);
    void success(QString tableName = QString());
    // The import ended without a fault but with something to tell (nothing new in
    // the file, rows that could not be booked to anyone), as rich text.
    void finished(QString text);

public slots:
    virtual void save();
    // An import from the ELD provider account with this id.
    virtual void loadFromProvider(uint providerId);

protected:
    virtual void loadCsv(const QString &fileSource);
    virtual void loadFile(const QString &fileSource);
    // A new load starts: the kinds forget what an earlier one left.
    virtual void startLoad();

    bool m_terminateRequested = false;

private:
    int m_progress = -1;
    QString m_viewSource;
};
