#pragma once

#include "gui/quickitems/dialogs/filedialogbackend.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <functional>

// A file dialog that chooses one path as soon as it is shown; tests install it
// with FileDialogBackend::setFactory. seen, when given, learns the options of every showing.
class AnsweringDialog : public FileDialogBackend
{
public:
    explicit AnsweringDialog(const QString &path, std::function<void(const FileDialogOptions &)> seen = {})
        : m_path(path), m_seen(std::move(seen))
    {
    }

    bool show(const FileDialogOptions &options, Qt::WindowFlags, Qt::WindowModality, QWindow *) override
    {
        if (m_seen)
            m_seen(options);
        QTimer::singleShot(0, this, [this] { emit accept(); });
        return true;
    }
    void hide() override {}
    QList<QUrl> selectedFiles() const override { return {QUrl::fromLocalFile(m_path)}; }

private:
    QString m_path;
    std::function<void(const FileDialogOptions &)> m_seen;
};

// A save dialog that takes the file name the program proposes, in one folder.
class ProposedNameDialog : public FileDialogBackend
{
public:
    // seen, when given, learns the options of every showing.
    explicit ProposedNameDialog(const QString &folder, std::function<void(const FileDialogOptions &)> seen = {})
        : m_folder(folder), m_seen(std::move(seen))
    {
    }

    bool show(const FileDialogOptions &options, Qt::WindowFlags, Qt::WindowModality, QWindow *) override
    {
        if (m_seen)
            m_seen(options);
        QString name = options.initiallySelectedFiles.isEmpty()
                           ? QString()
                           : QFileInfo(options.initiallySelectedFiles.first().toLocalFile()).fileName();
        // As the system's dialog does: the chosen filter's suffix on a name without one.
        QString suffix = options.defaultSuffix;
        if (suffix.isEmpty() && !options.nameFilters.isEmpty()) {
            const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(options.nameFilters.first());
            suffix = match.captured(1);
        }
        if (!suffix.isEmpty() && QFileInfo(name).suffix() != suffix)
            name += QLatin1Char('.') + suffix;
        m_chosen = QUrl::fromLocalFile(m_folder + QLatin1Char('/') + name);
        QTimer::singleShot(0, this, [this] { emit accept(); });
        return true;
    }
    void hide() override {}
    QList<QUrl> selectedFiles() const override { return {m_chosen}; }

private:
    QString m_folder;
    std::function<void(const FileDialogOptions &)> m_seen;
    QUrl m_chosen;
};
