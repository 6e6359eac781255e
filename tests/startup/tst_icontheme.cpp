// The icon theme against the pages: every icon a page names by `icon.name` or
// `iconName` (both arms of a conditional) must be in the theme, at every density.
#include "gui/tools/startup/startup.h"

#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QMap>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Names of theme icons that C++ code hands to the pages rather than the documents
// themselves; none at present (the tab models give ids and titles only).
const QStringList kNamesFromCode;

// The icon names the documents under qml/, each with the first document naming it.
QMap<QString, QString> namesInDocuments(const QString &root)
{
    static const QRegularExpression binding(QStringLiteral("(?:\\bicon\\.name|\\biconName)\\s*:\\s*([^\\n;]*)"));
    static const QRegularExpression literal(QStringLiteral("\"([^\"]*)\""));
    QMap<QString, QString> names;
    QDirIterator it(root, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = binding.globalMatch(text); match.hasNext();) {
            QString expression = match.next().captured(1);
            // A conditional: the strings of the condition are no icons, those of its arms are.
            const qsizetype question = expression.indexOf(QLatin1Char('?'));
            if (question >= 0)
                expression = expression.mid(question + 1);
            for (auto name = literal.globalMatch(expression); name.hasNext();) {
                const QString iconName = name.next().captured(1);
                if (!iconName.isEmpty() && !names.contains(iconName))
                    names.insert(iconName, QDir(root).relativeFilePath(path));
            }
        }
    }
    return names;
}

} // namespace

class TestIconTheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Startup::initResources();
        QIcon::setThemeName(QStringLiteral("tms"));
    }

    void pageIconsInTheme_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("document");

        const QMap<QString, QString> names = namesInDocuments(QStringLiteral(TMS_SOURCE_DIR "/qml"));
        // The reading itself: a handful of names that pages are known to use.
        for (const char *known : {"add", "config", "tab_general", "view", "edit", "next"})
            QVERIFY2(names.contains(QLatin1String(known)), known);
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
        for (const QString &name : kNamesFromCode)
            QTest::newRow(qPrintable(name)) << name << QStringLiteral("C++");
    }

    void pageIconsInTheme()
    {
        QFETCH(QString, name);
        QFETCH(QString, document);

        QVERIFY2(QIcon::hasThemeIcon(name), qPrintable(name + " named in " + document));
        for (const char *folder : {"20x20", "20x20@2", "20x20@3", "20x20@4"}) {
            const QString path = QStringLiteral(":/icons/tms/%1/%2.png").arg(QLatin1String(folder), name);
            QVERIFY2(QFile::exists(path), qPrintable(path + " missing (named in " + document + ")"));
        }
    }
};

QTEST_MAIN(TestIconTheme)
#include "tst_icontheme.moc"
