/*
 * Collects report fragments as HTML strings, one string per page, and turns them into a document
 * or a PDF. The add methods escape plain text and append to the last page, and addTable() also
 * opens new pages as rows fill them. Printing is a chain of asynchronous steps: each page goes to
 * its own temporary file, the completion callback starts the next page, and after the last one the
 * files are read back in order, merged and written. The pages must therefore be complete before
 * printToPdf() starts, since every step reads the page list again.
 */
#include "gui/models/reports/htmlreportbuilder.h"

#include "core/settings/configurationmanager.h"
#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/documents/fileconverter.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryFile>

#include <algorithm>

namespace {

// normalize.css v7.0.0 | MIT License | github.com/necolas/normalize.css (minified)
const char kNormalizeCss[] =
    "html{line-height:1.15;-ms-text-size-adjust:100%;-webkit-text-size-adjust:100%}body{margin:0}"
    "article,aside,footer,header,nav,section{display:block}h1{font-size:2em;margin:.67em 0}"
    "figcaption,figure,main{display:block}figure{margin:1em 40px}"
    "hr{box-sizing:content-box;height:0;overflow:visible}"
    "pre{font-family:monospace,monospace;font-size:1em}"
    "a{background-color:transparent;-webkit-text-decoration-skip:objects}"
    "abbr[title]{border-bottom:none;text-decoration:underline;text-decoration:underline dotted}"
    "b,strong{font-weight:inherit}b,strong{font-weight:bolder}"
    "code,kbd,samp{font-family:monospace,monospace;font-size:1em}dfn{font-style:italic}"
    "mark{background-color:#ff0;color:#000}small{font-size:80%}"
    "sub,sup{font-size:75%;line-height:0;position:relative;vertical-align:baseline}sub{bottom:-.25em}"
    "sup{top:-.5em}audio,video{display:inline-block}audio:not([controls]){display:none;height:0}"
    "img{border-style:none}svg:not(:root){overflow:hidden}"
    "button,input,optgroup,select,textarea{font-family:sans-serif;font-size:100%;line-height:1.15;margin:0}"
    "button,input{overflow:visible}button,select{text-transform:none}"
    "button,html [type=button],[type=reset],[type=submit]{-webkit-appearance:button}"
    "button::-moz-focus-inner,[type=button]::-moz-focus-inner,[type=reset]::-moz-focus-inner,[type=submit]::-moz-focus-inner{border-style:none;padding:0}"
    "button:-moz-focusring,[type=button]:-moz-focusring,[type=reset]:-moz-focusring,[type=submit]:-moz-focusring{outline:1px dotted ButtonText}"
    "fieldset{padding:.35em .75em .625em}"
    "legend{box-sizing:border-box;color:inherit;display:table;max-width:100%;padding:0;white-space:normal}"
    "progress{display:inline-block;vertical-align:baseline}textarea{overflow:auto}"
    "[type=checkbox],[type=radio]{box-sizing:border-box;padding:0}"
    "[type=number]::-webkit-inner-spin-button,[type=number]::-webkit-outer-spin-button{height:auto}"
    "[type=search]{-webkit-appearance:textfield;outline-offset:-2px}"
    "[type=search]::-webkit-search-cancel-button,[type=search]::-webkit-search-decoration{-webkit-appearance:none}"
    "::-webkit-file-upload-button{-webkit-appearance:button;font:inherit}details,menu{display:block}"
    "summary{display:list-item}canvas{display:inline-block}template{display:none}[hidden]{display:none}";

// The report layout.
const char kReportCss[] =
    "*,:after,:before{-webkit-box-sizing:border-box;-moz-box-sizing:border-box;box-sizing:border-box}"
    "body,html{height:100%}"
    "body{font-size:10px;line-height:1.2;color:#262626;font-family:sans-serif,Arial,Open Sans}"
    "@page{margin:0;size:A4 landscape}"
    ".wrapper{width:100%;margin:0 auto;overflow:hidden;position:relative;page-break-after:always;padding:6mm 5mm}"
    "@media screen{.wrapper{background:#fff;margin:0 auto}}"
    ".header{width:100%;display:flex;align-items:flex-end;justify-content:space-between;margin-bottom:15px}"
    ".header-title{font-size:24px;font-weight:700;width:calc(100% - 150px);padding-left:150px;text-align:center}"
    ".header-title .report-date{font-size:20px;font-weight:400;color:#4c4c4c;display:inline}"
    ".page-title{text-align:left;font-size:16px}"
    ".table-content{display:table;width:100%;border-collapse:collapse;border-collapse:separate;border-spacing:0}"
    ".table-row{display:table-row;background-color:#fff}"
    ".table-row:nth-child(odd){background-color:#fcfcfc}"
    ".table-cell{display:table-cell;border-bottom:1px solid #e1e1e1;vertical-align:middle;padding:4px 2px}"
    ".table-title{font-weight:700}"
    ".table-title .table-cell{border-bottom:3px solid #262626;vertical-align:bottom}"
    ".table-data{color:#4c4c4c;text-transform:uppercase}"
    ".table-title .miles,.table-title .price{text-align:right}"
    ".table-data .miles,.table-data .price{text-align:right}"
    ".location{min-width:150px;width:150px}"
    ".page-number{text-align:right;font-weight:700;margin-top:30px}"
    "@media screen and (max-width:1599px){body{font-size:10px}}"
    "@media screen and (max-width:1365px){.location{min-width:120px;width:120px}}"
    "@media screen and (max-width:1199px){body{font-size:10px}.wrapper{padding:5mm 2mm}}"
    "@media screen and (max-width:991px){.report-data{width:100%;display:block;overflow-x:auto;-webkit-overflow-scrolling:touch}.table-content{width:100%;margin-bottom:1rem}.table-title{white-space:nowrap}}"
    "@media screen and (max-width:767px){.header-title{font-size:22px;width:calc(100% - 100px);padding-left:100px}.header-title .report-date,.page-title{font-size:18px}.page-title{width:100px}}"
    "@media screen and (max-width:639px){.header-title{font-size:18px;width:calc(100% - 70px);padding-left:70px}.header-title .report-date,.page-title{font-size:15px}.page-title{width:70px}}"
    "@media print{*{-webkit-print-color-adjust:exact;color-adjust:exact}.a4-landscape{font-size:10px}.wrapper{width:297mm}@page{margin:0;size:A4 landscape}.table-cell{padding-left:7px;padding-right:7px}.table-row{page-break-inside:avoid;text-shadow:0 0 0 #fff;background-color:#fff!important;-webkit-print-color-adjust:exact;color-adjust:exact}.table-row:nth-child(odd){background-color:#fcfcfc!important;-webkit-print-color-adjust:exact;color-adjust:exact}.location{min-width:105px;width:105px}}"
    ".table-content .table-title{display:table-header-group}";

// Two nested elements: the inner one is laid out as the table, the outer one is what fitScript()
// measures and scales. kTableClosing must close exactly these two.
const QString kTableOpening = QStringLiteral("<div class=\"report-data\"><div class=\"table-content\">");
const QString kTableClosing = QStringLiteral("</div></div>");

// Escaping comes before the line breaks are put in; the other way round the "<br>" would itself be
// escaped and show as text.
QString cellText(const QVariant &value)
{
    return value.toString().toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

// cellText() written straight onto the end of html, without a copy of its own.
void appendCellText(QString &html, const QString &text)
{
    // Must name the same characters as the switch below: one missing here would go out unescaped
    // in a text that has no other special character.
    const auto special = [](QChar c) {
        return c == u'<' || c == u'>' || c == u'&' || c == u'"' || c == u'\n';
    };
    // Most cells hold nothing to escape: they go in whole.
    if (std::none_of(text.cbegin(), text.cend(), special)) {
        html += text;
        return;
    }
    // Runs of plain characters and replacements alternate in one pass: "A<B", a newline and "C"
    // become "A&lt;B<br>C".
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'<':
            html += QLatin1String("&lt;");
            break;
        case u'>':
            html += QLatin1String("&gt;");
            break;
        case u'&':
            html += QLatin1String("&amp;");
            break;
        case u'"':
            html += QLatin1String("&quot;");
            break;
        case u'\n':
            html += QLatin1String("<br>");
            break;
        default:
            html += c;
        }
    }
}

// A portrait page holds this many columns of figures at the report's type size;
// a wider table turns the report's pages to landscape.
constexpr qsizetype kPortraitColumns = 10;

// Run by the printed page before it prints: a table whose narrowest layout (its
// cells padded as in print) is wider than the printed page's text width first
// gives up most of its cells' side padding, then is scaled down to that width, so
// no column is cut at the page's edge.
QString fitScript(QPageLayout::Orientation orientation)
{
    // The text width of the page: the print wrapper's width less its side padding.
    const int pageMillimetres = orientation == QPageLayout::Portrait ? 210 : 297;
    // The room is in CSS pixels, 96 to the inch: (210-10)*96/25.4 is about 756 for portrait,
    // (297-10)*96/25.4 about 1085 for landscape. The probe style forces the minimum width for one
    // measurement and is emptied before the next, so no measurement affects another; at the end it
    // carries the lasting rule for the tight tables. A landscape table still 1200 pixels wide
    // after tightening gets a zoom of about 0.9. The script looks for its tables as it runs, so it
    // has to stand after them in the document.
    return QStringLiteral(
               "<script>(function(){"
               "var room=(%1-10)*96/25.4;"
               "var probe=document.createElement('style');"
               "document.head.appendChild(probe);"
               "function narrowest(table,padding){"
               "probe.textContent='.report-data{display:block!important}"
               ".table-content{width:min-content!important}"
               ".table-cell{padding-left:'+padding+'px!important;padding-right:'+padding+'px!important}';"
               "var content=table.querySelector('.table-content');"
               "var width=content?content.getBoundingClientRect().width:0;"
               "probe.textContent='';return width;}"
               "var tables=document.querySelectorAll('.report-data');"
               "for(var i=0;i<tables.length;++i){"
               "if(narrowest(tables[i],7)<=room)continue;"
               "tables[i].classList.add('tight');"
               "var width=narrowest(tables[i],2);"
               "if(width>room)tables[i].style.zoom=String(room/width);}"
               "probe.textContent='.tight .table-cell{padding-left:2px!important;padding-right:2px!important}';"
               "})();</script>")
        .arg(pageMillimetres);
}

// Only the horizontal flags count, and the first match wins, with right tested first. A missing
// value converts to 0, matches nothing and gives an empty string, which leaves the cell without an
// align attribute.
QString alignmentAttribute(const QVariant &alignment)
{
    const Qt::Alignment flags = Qt::Alignment(alignment.toInt());
    if (flags & Qt::AlignRight)
        return QStringLiteral("align=\"right\"");
    if (flags & Qt::AlignLeft)
        return QStringLiteral("align=\"left\"");
    if (flags & Qt::AlignHCenter)
        return QStringLiteral("align=\"center\"");
    return {};
}

} // namespace

HtmlReportBuilder::HtmlReportBuilder(QObject *parent)
    : QObject(parent)
{
    // Clears a cancel request once the print it ended has finished, so that the next print does
    // not stop at once. Being connected in the constructor, it runs ahead of directly connected
    // slots added later, which may start another print themselves.
    connect(this, &HtmlReportBuilder::pdfPrintingFinished, this, [this] { m_cancelRequested = false; });
}

HtmlReportBuilder::~HtmlReportBuilder() = default;

// Both sheets are built on first use and kept for the life of the program, which is why a
// reference can be returned. The portrait sheet is made by text replacement: the searched strings
// must match kReportCss letter for letter, or the portrait sheet silently keeps its landscape
// sizes. The page size stands there twice, and replace() changes both.
const QString &HtmlReportBuilder::styleSheet(QPageLayout::Orientation orientation)
{
    static const QString landscape = QStringLiteral("<style type=\"text/css\">") + QLatin1String(kNormalizeCss)
        + QLatin1String(kReportCss) + QStringLiteral("</style>");
    // The page rule decides the printed page: a portrait report gets a portrait A4
    // page and a page-wide wrapper.
    static const QString portrait =
        QString(landscape)
            .replace(QLatin1String("size:A4 landscape"), QLatin1String("size:A4 portrait"))
            .replace(QLatin1String(".wrapper{width:297mm}"), QLatin1String(".wrapper{width:210mm}"));
    return orientation == QPageLayout::Portrait ? portrait : landscape;
}

// Fragments always go to the last page, so starting a new page means appending an empty string to
// m_pages, as addTable() does.
void HtmlReportBuilder::appendToPage(const QString &html)
{
    if (m_pages.isEmpty())
        m_pages.append(html);
    else
        m_pages.last() += html;
}

// The fragment is taken as finished markup and is not escaped; plain text in it has to be escaped
// by the caller.
HtmlReportBuilder *HtmlReportBuilder::addHtml(const QString &html)
{
    if (!html.isEmpty())
        appendToPage(html);
    return this;
}

// On an empty report this opens the first page, so the report then counts as having one page to
// print.
HtmlReportBuilder *HtmlReportBuilder::addLineBreak()
{
    appendToPage(QStringLiteral("<br>"));
    return this;
}

HtmlReportBuilder *HtmlReportBuilder::addPageTitle(const QString &text)
{
    if (!text.isEmpty())
        appendToPage(QStringLiteral("<div class=\"page-title\">%1</div>").arg(text.toHtmlEscaped()));
    return this;
}

HtmlReportBuilder *HtmlReportBuilder::addHeader(const QString &title)
{
    if (title.isEmpty())
        return this;
    // Kept unescaped, because it becomes the PDF's title and not markup. The last non-empty header
    // sets it.
    m_title = title;
    appendToPage(QStringLiteral("<div class=\"header\"><div class=\"header-title\">%1</div></div>").arg(title.toHtmlEscaped()));
    return this;
}

// An invalid date formats to an empty string, which addHeaderWithPeriod() shows as "N/A" for the
// start and leaves blank for the end.
HtmlReportBuilder *HtmlReportBuilder::addHeader(const QString &title, QDate from, QDate to)
{
    const QString format = ConfigurationManager::instance().getStringValue(ConfigurationManager::DateFormat);
    return addHeaderWithPeriod(title, from.toString(format), to.toString(format));
}

HtmlReportBuilder *HtmlReportBuilder::addHeader(const QString &title, const QDateTime &from, const QDateTime &to)
{
    const QString format = ConfigurationManager::instance().getStringValue(ConfigurationManager::DateTimeFormat);
    return addHeaderWithPeriod(title, from.toString(format), to.toString(format));
}

// The three texts are filled in by one arg() call, so a title that happens to contain "%2" is
// printed as it is and not taken for a placeholder.
HtmlReportBuilder *HtmlReportBuilder::addHeaderWithPeriod(const QString &title, const QString &from, const QString &to)
{
    if (title.isEmpty())
        return this;
    m_title = title;
    // The blank entity stands without its semicolon, as in every report printed so far.
    appendToPage(QStringLiteral("<div class=\"header\"><div class=\"header-title\">%1&nbsp<div class=\"report-date\">"
                                "<span>%2</span> - <span>%3</span></div></div></div>")
                     .arg(title.toHtmlEscaped(), from.isEmpty() ? QStringLiteral("N/A") : from.toHtmlEscaped(),
                          to.toHtmlEscaped()));
    return this;
}

HtmlReportBuilder *HtmlReportBuilder::addTable(TableModel *table)
{
    if (!table)
        return this;

    // Column numbers of the table that are exportable. The column model lists the columns as its
    // rows, hence index(column, 0). Without a column model the list stays empty and the table
    // prints without cells.
    QList<int> shown;
    if (const ActiveColumnsModel *columns = table->activeColumns()) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (columns->index(column, 0).data(ColumnsModel::ExportableRole).toBool())
                shown.append(column);
        }
    }

    // Kept across all tables, since printOrientation() picks one orientation for the whole report.
    m_widestTable = std::max(m_widestTable, shown.size());

    // Built once and used again at the top of every page the table reaches.
    QString header = QStringLiteral("<div class=\"table-row table-title\">");
    for (int column : std::as_const(shown)) {
        header += QStringLiteral("<div class=\"table-cell\">%1</div>")
                      .arg(cellText(table->headerData(column, Qt::Horizontal, Qt::DisplayRole)));
    }
    header += QStringLiteral("</div>");

    // A table aligns by column: each column's cell opening is made once.
    QStringList cellOpenings;
    cellOpenings.reserve(shown.size());
    // May be null, but then shown is empty and the loop below never uses it.
    const ActiveColumnsModel *columns = table->activeColumns();
    for (int column : std::as_const(shown)) {
        cellOpenings.append(QLatin1String("<div class=\"table-cell\" ")
                            + alignmentAttribute(columns->index(column, 0).data(Qt::TextAlignmentRole))
                            + QLatin1Char('>'));
    }

    // Holds the part of the table that belongs to the current page; its two opening elements stay
    // open until the page is full or the rows end.
    QString fragment = kTableOpening + header;
    const int rows = table->rowCount();
    for (int row = 0; row < rows; ++row) {
        // Tested before a row is added, so a table that exactly fills the page does not leave an
        // empty page behind it. The count is a member and runs on over the tables of a page: with
        // 2500 rows to a page, a table of 2000 rows followed by one of 1000 puts 500 rows of the
        // second on the first page and 500 on the next.
        if (m_pageRowCount >= m_rowsPerPage) {
            // The table is closed and handed to the old page before the new page is appended; in
            // the other order these rows would land on the new page.
            fragment += kTableClosing;
            appendToPage(fragment);
            m_pages.append(QString());
            m_pageRowCount = 0;
            fragment = kTableOpening + header;
        }
        // Appended piece by piece: this loop runs once per cell of the report.
        fragment += QLatin1String("<div class=\"table-row table-data\">");
        for (qsizetype i = 0; i < shown.size(); ++i) {
            fragment += cellOpenings.at(i);
            // The index is taken with the table's own column number, while the cell opening goes
            // by position in shown; the two differ as soon as a column is left out.
            appendCellText(fragment, table->index(row, shown.at(i)).data(Qt::DisplayRole).toString());
            fragment += QLatin1String("</div>");
        }
        fragment += QLatin1String("</div>");
        ++m_pageRowCount;
    }
    // Reached for a table without rows too, which then prints its header row alone.
    fragment += kTableClosing;
    appendToPage(fragment);
    return this;
}

QString HtmlReportBuilder::toHtml(int page, QPageLayout::Orientation orientation) const
{
    // Without any pages the join is empty, and the document is just the style sheet and an empty
    // wrapper.
    const QString body = page < 0 || page >= m_pages.size() ? m_pages.join(QStringLiteral("<br>")) : m_pages.at(page);
    return styleSheet(orientation) + QStringLiteral("<div class=\"wrapper\">") + body + QStringLiteral("</div>");
}

void HtmlReportBuilder::cancelPdfPrinting()
{
    // Sets a flag and interrupts nothing itself: printToPdf() looks at it when a step begins. Once
    // the part files are being read back, it is no longer consulted.
    m_cancelRequested = true;
}

// Every end of a print, good or bad, comes through here, which keeps the finished signal to one
// per print. The collected bytes go before the signal, so a slot that starts another print does
// not find them in the list.
void HtmlReportBuilder::finishPrinting(bool success)
{
    m_partPdfs.clear();
    emit pdfPrintingFinished(success);
}

// Ten columns stay on portrait and eleven turn to landscape; a report asked for in landscape is
// never turned to portrait.
QPageLayout::Orientation HtmlReportBuilder::printOrientation(QPageLayout::Orientation asked) const
{
    return asked == QPageLayout::Portrait && m_widestTable > kPortraitColumns ? QPageLayout::Landscape : asked;
}

// One call is one step. Indexes 0 to pages - 1 each print a page, and the index equal to the page
// count, reached from the last page's callback, starts the merge.
void HtmlReportBuilder::printToPdf(const QUrl &fileUrl, QPageLayout::Orientation orientation, int pageIndex)
{
    const int pages = pageCount();
    // Checked before every page and before the merge; a print of one page is not interrupted.
    if (m_cancelRequested && (pages != 1 || pageIndex == 0)) {
        finishPrinting(false);
        return;
    }
    if (pageIndex == 0)
        emit pdfPrintingProgress(1);
    // An empty report fails here, before the division by the page count further down.
    if (pages == 0) {
        finishPrinting(false);
        return;
    }
    if (pages == 1) {
        if (pageIndex == 0)
            emit pdfPrintingProgress(20);
    } else {
        // With four pages the steps report 1, 24, 49, 74 and 99: the first would come to -1 and is
        // raised to 1, and the merge step stays just below 100.
        emit pdfPrintingProgress(std::max(1, int(double(pageIndex) / pages * 100 - 1)));
    }
    if (pageIndex >= pages) {
        readPdfPartsAndFinishPrinting(fileUrl);
        return;
    }

    auto *part = new QTemporaryFile(
        QStringLiteral("%1/%2.XXXXXX.pdf").arg(QDir::tempPath(), QCoreApplication::applicationName()), this);
    // Opening creates the file and gives it its unique name; before that fileName() is empty.
    if (!part->open()) {
        part->deleteLater();
        finishPrinting(false);
        return;
    }
    // Closed so that the converter can write to it by name. The file stays on disk for as long as
    // its object lives, so the object is kept in m_partFiles.
    part->close();
    m_partFiles.append(part);
    // The style sheet, the fit script and the converter must all get this same orientation, or the
    // page would be laid out for one paper shape and printed on another.
    const QPageLayout::Orientation pageOrientation = printOrientation(orientation);
    FileConverter::printHtmlToPdf(
        (toHtml(pageIndex, pageOrientation) + fitScript(pageOrientation)).toUtf8(), this,
        [this, fileUrl, orientation, pageIndex](const QVariant &result) {
            // One failed page ends the whole print; the remaining pages are not tried.
            if (!result.toBool()) {
                finishPrinting(false);
                return;
            }
            // Passes on the orientation first asked for, and the next step works out the page
            // orientation from it again.
            printToPdf(fileUrl, orientation, pageIndex + 1);
        },
        QUrl::fromLocalFile(part->fileName()), pageOrientation, QString());
}

// Takes one part per call and calls itself again from the read callback, so the parts are
// collected in page order. The call that finds the list empty does the merge.
void HtmlReportBuilder::readPdfPartsAndFinishPrinting(const QUrl &fileUrl)
{
    if (!m_partFiles.isEmpty()) {
        // Taken off the list, the part now belongs to the callback below, which deletes it and
        // with it the temporary file. Its bytes have already been read by then.
        QTemporaryFile *part = m_partFiles.takeFirst();
        FileConverter::readFileAsync(part->fileName(), this, [this, fileUrl, part](const QByteArray &pdf) {
            delete part;
            // No bytes counts as a failed read, since a printed page is never an empty file.
            if (pdf.isEmpty()) {
                finishPrinting(false);
                return;
            }
            m_partPdfs.append(pdf);
            readPdfPartsAndFinishPrinting(fileUrl);
        });
        return;
    }
    // Any skipped part fails the print, so a PDF with pages missing is not written as if it were
    // complete.
    int skipped = 0;
    QByteArray merged = FileConverter::mergePdfs(m_partPdfs, &skipped);
    m_partPdfs.clear();
    // Titling replaces the merged bytes, so an empty result from it is caught by the check that
    // follows.
    if (!merged.isEmpty() && skipped == 0 && m_titleEnabled)
        merged = FileConverter::setPdfTitle(merged, m_title);
    if (merged.isEmpty() || skipped > 0) {
        finishPrinting(false);
        return;
    }
    // The first time the chosen file is touched; the outcome of the write is the outcome of the
    // print.
    FileConverter::writeUrlAsync(fileUrl, merged, this, [this](bool written) { finishPrinting(written); });
}

#include "moc_htmlreportbuilder.cpp"
