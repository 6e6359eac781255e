#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One condition of a look-up's fixed filter as its page declares it; every value
// is the declared expression ("1", "\"TX\"", "root.model.companyId").
struct PagePickerCondition
{
    QString name;       // the column (the one it names when an expression chooses it)
    QString operation;  // empty: "="
    QString condition;  // empty: "AND"
    QString groupOr;
    QString value;
};

// One look-up field of a page, as the page declares it.
struct PagePicker
{
    QString editor;     // the editor's name in EditFactory, or the page's document
    QString document;   // the declaring document (":/qml/...")
    QString name;       // its objectName (or the expression of it), else "<table>.<field>"
    QString table;
    QString path;
    QString field;
    QString idName;
    QStringList extraFields;
    QStringList suggestionsFields;
    QList<PagePickerCondition> conditions;
};

// Reads the look-up fields (SearchTextField and the documents built on it) that
// the record editors' pages declare with a fixed table, from the page documents in
// the resources and the documents of qml/components/ and qml/pages/edit/ they use.
// Each document is read as QML text: objects, their members and the values'
// expressions, nothing evaluated. A field chosen from an array property of the
// document ("d.partFields[mode]") gives one look-up per element.
class PagePickers
{
public:
    // The look-ups of the page of `editor` (its model's viewSource and what it uses).
    static QList<PagePicker> ofEditor(const QString &editor);
    // The look-ups of the page document `page` ("reports/MovementHistoryPage") and what it uses.
    static QList<PagePicker> ofPage(const QString &page);

    // A page of the main menu and the right that enables its entry (the enumerator
    // of RightsChecker::Right), for the entries enabled by one right alone.
    struct MenuPage
    {
        QString page;
        QString right;
    };
    static QList<MenuPage> menuPages();
};
