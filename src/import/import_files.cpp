#include "import/import_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
        if (line.size() >= 2 && line.startsWith(u'"') && line.endsWith(u'"'))
            line = line.mid(1, line.size() - 2);
    }
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QString readValue(const QString& path) {
    return readValues(path).value(0);
}

bool writeValues(const QString& path, const QStringList& lines) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text::crlfLines(lines));
    return file.commit();
}

QString storedVersion(const QString& folder) {
    const QString code = readValue(folder + u'/' + QLatin1StringView(kVersionFile));
    return code.isEmpty() ? QStringLiteral("3") : code;
}

bool isKnownVersion(const QString& code) {
    return code == u"0" || code == u"1" || code == u"2" || code == u"3";
}

bool choiceAccepted(const QString& name) {
    return name.size() >= 5 && name.right(4).toLower() == u".iif" &&
           name.at(name.size() - 5) > u' ';
}

QString startRefusal(const QString& name) {
    if (name.startsWith(u'*'))
        return QStringLiteral("You Must Select an Appropriate Customer File!");
    if (!name.startsWith(u"Cust*") && name.right(4).toLower() == u".iif") return {};
    return QStringLiteral("File Must Have IIF Extenstion. Please Try Again");
}

CopyResult copyCustomerRows(const QString& exportFile, const QString& workFile) {
    CopyResult result;
    QFile source(exportFile);
    if (!QFileInfo(exportFile).isFile() || !source.open(QIODevice::ReadOnly)) {
        result.message = QStringLiteral("The file %1 cannot be read.").arg(exportFile);
        return result;
    }
    const QList<QByteArray> rows = customerRows(source.readAll());
    QSaveFile work(workFile);
    if (!work.open(QIODevice::WriteOnly)) {
        result.message = QStringLiteral("The work file %1 cannot be written.").arg(workFile);
        return result;
    }
    for (const QByteArray& row : rows) {
        work.write(row + "\r\n");
        result.rows << text::fromWindows1252(row);
    }
    if (!work.commit()) {
        result.rows.clear();
        result.message = QStringLiteral("The work file %1 cannot be written.").arg(workFile);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace qbimport
