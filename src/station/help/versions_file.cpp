/*
 * Reads the versions file from a settings folder, creating it empty when missing, and returns its
 * lines converted from Windows-1252, each ended with CR LF.
 */
#include "station/help/versions_file.h"

#include <QFile>

#include "common/file_names.h"
#include "common/text_rules.h"

namespace versions {

std::optional<QString> readVersionsFile(const QString& folder) {
    if (!files::isUsableFolder(folder)) return std::nullopt;
    QFile file(files::inFolder(folder, QString::fromLatin1(kFileName)));
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append)) return std::nullopt;
    // Append mode leaves the position at the end, so reading starts again from the top.
    file.seek(0);
    QString lines;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        lines += text::fromWindows1252(line) + QStringLiteral("\r\n");
    }
    return lines;
}

}  // namespace versions
