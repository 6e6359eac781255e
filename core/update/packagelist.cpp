/*
 * Keeps the list of installed packages in memory and moves it to and from an XML file. load
 * replaces the whole state, the setters and the install and update methods change memory only, and
 * nothing reaches the disk until save is called. Packages are looked up by name, and installing
 * under a known name replaces the record instead of adding another.
 */
#include "core/update/packagelist.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Shared by reading and writing so that dates survive the round trip. An invalid date is written
// as an empty text and read back as invalid.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Expects the reader on a "Package" start tag and returns at its end tag. Each branch must consume
// its element, by reading its text or skipping it; otherwise the next readNextStartElement would
// meet the child's end tag and finish the loop early.
PackageInfo readPackage(QXmlStreamReader &xml)
{
    PackageInfo package;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == u"Name")
            package.name = xml.readElementText();
        else if (name == u"Title")
            package.title = xml.readElementText();
        else if (name == u"Description")
            package.description = xml.readElementText();
        else if (name == u"Version")
            package.version = xml.readElementText();
        else if (name == u"LastUpdateDate")
            package.lastUpdateDate = QDate::fromString(xml.readElementText(), kDateFormat);
        else if (name == u"InstallDate")
            package.installDate = QDate::fromString(xml.readElementText(), kDateFormat);
        else if (name == u"Size")
            package.uncompressedSize = xml.readElementText().toULongLong();
        else if (name == u"Dependencies")
            package.dependencies = xml.readElementText().split(QLatin1Char(','), Qt::SkipEmptyParts);
        else
            xml.skipCurrentElement();
    }
    return package;
}

} // namespace

PackageList::PackageList(const QString &path)
    : m_path(path)
{
}

// The old state is dropped before the file is opened, so after any failure the list is empty, not
// stale. Parsing fills local variables, which are copied to the members only once the whole
// document has been read without error.
bool PackageList::load()
{
    m_targetName.clear();
    m_targetVersion.clear();
    m_compatLevel = 0;
    m_packages.clear();

    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != u"Packages")
        return false;
    QString targetName, targetVersion;
    int compatLevel = 0;
    QList<PackageInfo> packages;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == u"TargetName")
            targetName = xml.readElementText();
        else if (name == u"TargetVersion")
            targetVersion = xml.readElementText();
        else if (name == u"CompatLevel")
            compatLevel = xml.readElementText().toInt();
        else if (name == u"Package")
            packages.append(readPackage(xml));
        else
            xml.skipCurrentElement();
    }
    // readNextStartElement returns false both at the end of the root element and on malformed XML,
    // so this check tells a complete list from a broken one.
    if (xml.hasError())
        return false;
    m_targetName = targetName;
    m_targetVersion = targetVersion;
    m_compatLevel = compatLevel;
    m_packages = packages;
    return true;
}

bool PackageList::save() const
{
    // QSaveFile writes to a temporary file and replaces the real one on commit, so a failed save
    // leaves the previous list intact.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Packages"));
    xml.writeTextElement(QStringLiteral("TargetName"), m_targetName);
    xml.writeTextElement(QStringLiteral("TargetVersion"), m_targetVersion);
    xml.writeTextElement(QStringLiteral("CompatLevel"), QString::number(m_compatLevel));
    for (const PackageInfo &package : m_packages) {
        xml.writeStartElement(QStringLiteral("Package"));
        xml.writeTextElement(QStringLiteral("Name"), package.name);
        xml.writeTextElement(QStringLiteral("Title"), package.title);
        xml.writeTextElement(QStringLiteral("Description"), package.description);
        xml.writeTextElement(QStringLiteral("Version"), package.version);
        xml.writeTextElement(QStringLiteral("LastUpdateDate"), package.lastUpdateDate.toString(kDateFormat));
        xml.writeTextElement(QStringLiteral("InstallDate"), package.installDate.toString(kDateFormat));
        xml.writeTextElement(QStringLiteral("Size"), QString::number(package.uncompressedSize));
        // The element is left out when there are no dependencies; reading then keeps the default
        // empty list. Names are joined by commas, so a name must not contain one.
        if (!package.dependencies.isEmpty())
            xml.writeTextElement(QStringLiteral("Dependencies"), package.dependencies.join(QLatin1Char(',')));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // A write error during the steps above also makes commit fail, which is why they are not
    // checked one by one.
    if (!file.commit())
        return false;
    return true;
}

void PackageList::setTargetName(const QString &name)
{
    m_targetName = name;
}

void PackageList::setTargetVersion(const QString &version)
{
    m_targetVersion = version;
}

void PackageList::setCompatLevel(int level)
{
    m_compatLevel = level;
}

// Returns the position of the first exact, case-sensitive match, or -1. Installing and updating
// keep existing positions, but load rebuilds the list and makes earlier ones stale.
int PackageList::findPackage(const QString &name) const
{
    for (int i = 0; i < m_packages.size(); ++i) {
        if (m_packages.at(i).name == name)
            return i;
    }
    return -1;
}

PackageInfo PackageList::package(int index) const
{
    // An index out of range gives an empty record, so the -1 of findPackage can be passed straight
    // in.
    return index >= 0 && index < m_packages.size() ? m_packages.at(index) : PackageInfo();
}

// Builds a fresh record, so reinstalling a known package also resets its install date to today.
// The record keeps its place in the list; a new name goes to the end.
void PackageList::installPackage(const QString &name, const QString &version, const QString &title,
                                 const QString &description, const QStringList &dependencies,
                                 quint64 uncompressedSize)
{
    PackageInfo package;
    package.name = name;
    package.version = version;
    package.title = title;
    package.description = description;
    package.dependencies = dependencies;
    package.uncompressedSize = uncompressedSize;
    package.installDate = QDate::currentDate();
    package.lastUpdateDate = package.installDate;
    const int index = findPackage(name);
    if (index >= 0)
        m_packages[index] = package;
    else
        m_packages.append(package);
}

// Changes the version and the last update date only; the install date, texts, dependencies and
// size stay as installed. An unknown name is ignored without notice to the caller.
void PackageList::updatePackage(const QString &name, const QString &version, const QDate &date)
{
    const int index = findPackage(name);
    if (index < 0)
        return;
    m_packages[index].version = version;
    m_packages[index].lastUpdateDate = date;
}
