#pragma once

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/shop/partlinefields.h"

#include <QCoreApplication>
#include <QList>

#include <algorithm>
#include <functional>

// The part lines of a stock or transition order and what every line change does:
// on a new order it edits the lines here, on a stored one it sends one request to
// "<collection>/<order>/parts..." and, on success, has the editor reload its lines.
// Line is the order's line record (id, partId, quantity, name, make, partNumber,
// serialNumber). The lines stay sorted by name, so a table row is a line's index.
template<typename Line>
class OrderPartLines
{
public:
    OrderPartLines(EditModel *editor, const QString &collection, std::function<void()> refresh)
        : m_editor(editor), m_collection(collection), m_refresh(std::move(refresh))
    {
    }

    QList<Line> lines;

    bool contains(int row) const { return row >= 0 && row < lines.size(); }
    QString path(const DB::ForeignKey &line = {}, const QString &field = {}) const
    {
        return PartLineFields::linePath(m_collection, m_editor->itemId(), QStringLiteral("parts"), line, field);
    }

    // Case-sensitive, by UTF-16 code units; equal names keep their order.
    void sort()
    {
        std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.name < b.name; });
    }

    // The first line of the part without serial number; -1 when there is none.
    int unnumberedLine(const QString &partKey) const
    {
        for (int row = 0; row < lines.size(); ++row) {
            if (lines.at(row).partId.text() == partKey && lines.at(row).serialNumber.isEmpty())
                return row;
        }
        return -1;
    }

    // Reports "Serial Number is already in use!" when the piece is on the order already.
    bool refusesSerial(const QString &partKey, const QString &serialNumber) const
    {
        for (const Line &line : lines) {
            if (line.partId.text() == partKey && line.serialNumber == serialNumber) {
                emit m_editor->error(tr("Serial Number is already in use!"), EditModel::TextNormal);
                return true;
            }
        }
        return false;
    }

    // A new line of one unit.
    static Line newLine(const QString &partKey, const QString &serialNumber, const QString &name, const QString &make,
                        const QString &partNumber)
    {
        Line line;
        line.partId = DB::ForeignKey(partKey);
        line.quantity = 1;
        line.name = name;
        line.make = make;
        line.partNumber = partNumber;
        line.serialNumber = serialNumber;
        return line;
    }

    // Asks the server about a serial number; take gets the reply on a later pass.
    void checkSerial(const QString &path, const QString &serialNumber,
                     const std::function<void(const HttpResult &result)> &take) const
    {
        auto *request = new HttpRequest;
        request->setAutoDelete(true);
        request->setQueryItems({{QStringLiteral("serialNumber"), serialNumber}});
        QObject::connect(request, &HttpRequest::finished, m_editor, take, Qt::QueuedConnection);
        request->get(path);
    }

    // Reads a stored order's lines again: read gets the reply, unless a later
    // reload's reply has been shown already.
    void reload(Qt::ConnectionType connection, const std::function<void(const HttpResult &result)> &read)
    {
        const QString linesPath = path();
        if (linesPath.isEmpty())
            return;
        const quint64 serial = ++m_reloadSerial;
        auto *request = new HttpRequest;
        request->setAutoDelete(true);
        QObject::connect(request, &HttpRequest::finished, m_editor, [this, serial, read](const HttpResult &result) {
            if (serial < m_reloadShown)
                return;
            m_reloadShown = serial;
            read(result);
        }, connection);
        request->get(linesPath);
    }

    // The lines of a reload's reply, read by lineOf and sorted; a failed reply leaves
    // none and reports its text.
    void take(const HttpResult &result, const std::function<Line(const QVariantMap &row)> &lineOf)
    {
        lines.clear();
        if (!result.isSuccess()) {
            emit m_editor->error(result.errorString(), EditModel::TextNormal);
            return;
        }
        if (result.parser) {
            for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next())
                lines.append(lineOf(row));
        }
        sort();
    }

    void send(const QByteArray &verb, const QString &path, const QVariantMap &body, Qt::ConnectionType connection,
              const std::function<void()> &after = {}) const
    {
        PartLineFields::sendLineChange(m_editor, verb, path, body, connection, m_refresh, after);
    }

    void setQuantity(int row, double value)
    {
        if (!contains(row))
            return;
        Line &line = lines[row];
        if (!line.serialNumber.isEmpty()) {
            emit m_editor->error(tr("Can not edit quantity of part with Serial Number!"), EditModel::TextNormal);
            return;
        }
        if (m_editor->isNew()) {
            line.quantity = value;
            m_refresh();
            return;
        }
        send("PUT", path(line.id, QStringLiteral("quantity")), {{QStringLiteral("quantity"), value}},
             Qt::QueuedConnection);
    }

    // A new order takes the line; a stored one POSTs body, the lists told either way.
    void append(const Line &line, const QVariantMap &body)
    {
        if (m_editor->isNew()) {
            lines.append(line);
            sort();
            m_refresh();
            return;
        }
        EditModel *editor = m_editor;
        send("POST", path(), body, Qt::QueuedConnection, [editor] { emit editor->listDataChanged(); });
    }

    void remove(int row)
    {
        if (lines.size() == 1) {
            emit m_editor->error(tr("Cannot remove last part! At least one part required!"), EditModel::TextNormal);
            return;
        }
        if (!contains(row))
            return;
        if (m_editor->isNew()) {
            lines.removeAt(row);
            m_refresh();
            return;
        }
        if (!lines.at(row).id.isValid())
            return;
        EditModel *editor = m_editor;
        send("DELETE", path(lines.at(row).id), {}, Qt::DirectConnection, [editor] { emit editor->listDataChanged(); });
    }

    // After the part was edited elsewhere: a stored order reads the server's texts.
    void update(int row, const QString &name, const QString &make, const QString &partNumber)
    {
        if (!contains(row))
            return;
        if (!m_editor->isNew()) {
            m_refresh();
            return;
        }
        Line &line = lines[row];
        line.name = name;
        line.make = make;
        line.partNumber = partNumber;
        sort();
        m_refresh();
    }

private:
    // The messages belong to the editor that shows them.
    QString tr(const char *text) const
    {
        return QCoreApplication::translate(m_editor->metaObject()->className(), text);
    }

    EditModel *m_editor;
    QString m_collection;
    std::function<void()> m_refresh;
    // Reloads are numbered; the reply of an older one than shown is dropped.
    quint64 m_reloadSerial = 0;
    quint64 m_reloadShown = 0;
};
