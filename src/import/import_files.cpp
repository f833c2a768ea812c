/*
 * Reads and writes the import's small settings files, and copies an export's customer rows into
 * the work file. Settings files are decoded as Windows-1252 and cut at LF, and each line has its
 * trailing CR dropped, is trimmed and loses one enclosing pair of quotes. writeValues writes the
 * lines back, each ended by CR LF. copyCustomerRows reads the whole export through readExport and
 * turns any status but Read into a message for the user. Only once the work file is written does
 * it fill the result with the decoded rows, their export lines, the encoding and the short rows.
 */
#include "import/import_files.h"

#include <QFile>
#include <QFileInfo>

#include "common/file_writes.h"
#include "common/text_rules.h"
#include "import/iif_rows.h"

namespace qbimport {

QString workFolder(const QString& qbPath, const QString& dataFolder) {
    return qbPath.isEmpty() ? dataFolder : qbPath;
}

QStringList readValues(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = text::fromWindows1252(file.readAll()).split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        line = line.trimmed();
        // Both ends are tested and at least two characters are required, so a lone quote stays as
        // it is. For example, "Acme" becomes Acme and a pair of quotes alone becomes empty.
        if (line.size() >= 2 && line.startsWith(u'"') && line.endsWith(u'"'))
            line = line.mid(1, line.size() - 2);
    }
    // Drops only the empty piece left by a final line end: "3\r\n" splits into "3\r" and "", which
    // gives {"3"}. Blank lines in the middle stay.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QString readValue(const QString& path) {
    return readValues(path).value(0);
}

bool writeValues(const QString& path, const QStringList& lines) {
    return files::writeWhole(path, text::crlfLines(lines)).ok;
}

QString storedVersion(const QString& folder) {
    const QString code = readValue(folder + u'/' + QLatin1StringView(kVersionFile));
    // A missing file, an empty file and a blank first line all count as no stored code.
    return code.isEmpty() ? QStringLiteral("3") : code;
}

bool isKnownVersion(const QString& code) {
    return code == u"0" || code == u"1" || code == u"2" || code == u"3";
}

bool choiceAccepted(const QString& name) {
    // The character before ".iif" must sort above a space. "a.iif" passes; " .iif" fails, and
    // ".iif" is too short.
    return name.size() >= 5 && name.right(4).toLower() == u".iif" &&
           name.at(name.size() - 5) > u' ';
}

QString startRefusal(const QString& name) {
    if (name.startsWith(u'*'))
        return QStringLiteral("You Must Select an Appropriate Customer File!");
    // The '*' test comes first and has its own message. A name beginning "Cust*" is refused with
    // the extension message even when it ends in ".iif".
    if (!name.startsWith(u"Cust*") && name.right(4).toLower() == u".iif") return {};
    return QStringLiteral("File Must Have IIF Extenstion. Please Try Again");
}

namespace {

QString refusal(ExportRows::Status status, const QString& file) {
    switch (status) {
        case ExportRows::Empty:
            return QStringLiteral(
                       "The file %1 is empty: no customer rows found. Export the customer "
                       "list from QuickBooks again and choose that file.")
                .arg(file);
        case ExportRows::NotText:
            return QStringLiteral(
                       "The file %1 is not a text file: no customer rows found. Choose the "
                       "customer list QuickBooks exported as an IIF file.")
                .arg(file);
        case ExportRows::NoRows:
            return QStringLiteral(
                       "No customer rows found in %1. Choose the customer list QuickBooks "
                       "exported as an IIF file.")
                .arg(file);
        // Read is not a refusal: it falls through to the empty text.
        case ExportRows::Read:
            break;
    }
    return {};
}

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

}  // namespace

CopyResult copyCustomerRows(const QString& exportFile, const QString& workFile) {
    CopyResult result;
    QFile source(exportFile);
    // isFile keeps a folder or a missing path from being opened; the export is opened for reading
    // only.
    if (!QFileInfo(exportFile).isFile() || !source.open(QIODevice::ReadOnly)) {
        result.message = QStringLiteral("The file %1 cannot be read.").arg(exportFile);
        return result;
    }
    const ExportRows read = readExport(source.readAll());
    if (read.status != ExportRows::Read) {
        result.message = refusal(read.status, exportFile);
        return result;
    }
    // UTF-8 and UTF-16 exports both yield UTF-8 rows, so both get the mark; Windows-1252 rows get
    // none.
    QByteArray work = read.rowEncoding() == TextEncoding::Utf8 ? kUtf8Mark : QByteArray();
    for (const QByteArray& row : read.rows) work += row + "\r\n";
    // The result's rows stay empty until the write succeeds, so a failed write returns ok false
    // with no rows.
    if (const files::Written written = files::writeWhole(workFile, work); !written.ok) {
        result.message =
            QStringLiteral("The work file %1 cannot be written (%2).").arg(workFile, written.error);
        return result;
    }
    // Rows are decoded by their own encoding (UTF-8 for a UTF-16 export), while result.encoding
    // reports the export's.
    for (const QByteArray& row : read.rows) result.rows << decodeRow(row, read.rowEncoding());
    result.ok = true;
    result.rowLines = read.rowLines;
    result.encoding = read.encoding;
    result.shortRows = read.shortRows;
    return result;
}

}  // namespace qbimport
