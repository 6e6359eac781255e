#pragma once

#include <QObject>
#include <QString>

// The assistant's answers and report summaries as the pages show them: Markdown
// turned into rich text with any HTML of the answer kept as plain text and no
// image loaded (an image shows its alternative text), and the one rule for the
// links in them: only web addresses open.
class AssistantText : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Rich text for a Text item; an empty or blank answer gives an empty text.
    Q_INVOKABLE static QString toHtml(const QString &markdown);
    // Whether a link of an answer may be opened: an http or https address with a host.
    Q_INVOKABLE static bool opensLink(const QString &link);
    // Opens the link in the system's browser when opensLink allows it; true when handed on.
    Q_INVOKABLE static bool openLink(const QString &link);
};
