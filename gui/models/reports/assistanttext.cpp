/*
 * Turns an answer's Markdown into rich text for display and decides which of its links may be
 * opened. The conversion goes through a temporary document, whose images are swapped for text
 * before the HTML is written. Both link methods share one check, and no state is kept between
 * calls.
 */
#include "gui/models/reports/assistanttext.h"

#include <QDesktopServices>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace {

// Images of the answer become their alternative text: nothing is fetched.
void replaceImages(QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Collected first, because inserting text changes the block's fragments while the iterator
        // still walks them.
        QList<QTextFragment> images;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                images.append(it.fragment());
        }
        // Back to front, so that earlier positions stay valid.
        for (auto it = images.crbegin(); it != images.crend(); ++it) {
            const QTextImageFormat image = it->charFormat().toImageFormat();
            QString alt = image.property(QTextFormat::ImageAltText).toString();
            if (alt.isEmpty())
                alt = QStringLiteral("[image]");
            QTextCursor cursor(&document);
            cursor.setPosition(it->position());
            cursor.setPosition(it->position() + it->length(), QTextCursor::KeepAnchor);
            // The empty format keeps the text from taking over the image's own.
            cursor.insertText(alt, QTextCharFormat());
        }
    }
}

} // namespace

QString AssistantText::toHtml(const QString &markdown)
{
    if (markdown.trimmed().isEmpty())
        return {};
    QTextDocument document;
    document.setMarkdown(markdown, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub
                                                                   | QTextDocument::MarkdownNoHTML));
    replaceImages(document);
    return document.toHtml();
}

bool AssistantText::opensLink(const QString &link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

bool AssistantText::openLink(const QString &link)
{
    if (!opensLink(link))
        return false;
    // Trimmed and parsed as in opensLink, so the address opened is the one that was checked.
    return QDesktopServices::openUrl(QUrl(link.trimmed(), QUrl::StrictMode));
}

#include "moc_assistanttext.cpp"
