#include "station/lists_as_read.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "common/file_names.h"
#include "common/shared_files.h"

namespace station {
namespace {

QJsonArray pairs(const QList<std::pair<QString, QString>>& values, const char* first,
                 const char* second) {
    QJsonArray out;
    for (const auto& [a, b] : values)
        out.append(QJsonObject{{QLatin1String(first), a}, {QLatin1String(second), b}});
    return out;
}

QList<std::pair<QString, QString>> pairsOf(const QJsonValue& array, const char* first,
                                           const char* second) {
    QList<std::pair<QString, QString>> out;
    for (const QJsonValue& item : array.toArray())
        out.append({item[QLatin1String(first)].toString(), item[QLatin1String(second)].toString()});
    return out;
}

}  // namespace

QByteArray listsContent(const ListsAsRead& lists) {
    QList<std::pair<QString, QString>> employees, departments, operations;
    for (const auto& employee : lists.employees) employees.append({employee.code, employee.name});
    QJsonObject root{
        {QStringLiteral("employees"), pairs(employees, "code", "name")},
        {QStringLiteral("departments"), QJsonArray::fromStringList(lists.departments)}};
    if (lists.shopCodes) {
        for (const auto& department : lists.shopCodes->departments)
            departments.append({department.id, department.name});
        QJsonArray listed;
        for (const auto& [department, operation] : lists.shopCodes->operations)
            listed.append(QJsonObject{{QStringLiteral("department"), department},
                                      {QStringLiteral("code"), operation.code},
                                      {QStringLiteral("description"), operation.description}});
        root.insert(QStringLiteral("shopDepartments"), pairs(departments, "id", "name"));
        root.insert(QStringLiteral("operations"), listed);
    }
    const pickers::BreakCodes& codes = lists.breakCodes;
    root.insert(QStringLiteral("breakCodes"),
                QJsonArray::fromStringList({codes.lunch, codes.breakCode, codes.startShift,
                                            codes.endShift, codes.shiftInfo}));
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<ListsAsRead> listsFromContent(const QByteArray& content) {
    const QJsonDocument document = QJsonDocument::fromJson(content);
    if (!document.isObject()) return std::nullopt;
    const QJsonObject root = document.object();
    ListsAsRead lists;
    for (const auto& [code, name] : pairsOf(root[QLatin1String("employees")], "code", "name"))
        lists.employees.append({name, code});
    for (const QJsonValue& name : root[QLatin1String("departments")].toArray())
        lists.departments << name.toString();
    if (root.contains(QLatin1String("shopDepartments"))) {
        lookups::ShopCodes codes;
        for (const auto& [id, name] : pairsOf(root[QLatin1String("shopDepartments")], "id", "name"))
            codes.departments.append({id, name});
        for (const QJsonValue& item : root[QLatin1String("operations")].toArray())
            codes.operations.append({item[QLatin1String("department")].toString(),
                                     {item[QLatin1String("code")].toString(),
                                      item[QLatin1String("description")].toString()}});
        lists.shopCodes = codes;
    }
    const QJsonArray codes = root[QLatin1String("breakCodes")].toArray();
    lists.breakCodes = {codes[0].toString(), codes[1].toString(), codes[2].toString(),
                        codes[3].toString(), codes[4].toString()};
    return lists;
}

bool keepLists(const QString& folder, const ListsAsRead& lists) {
    if (!files::isUsableFolder(folder)) return false;
    QSaveFile file(files::inFolder(folder, QString::fromLatin1(kListsFileName)));
    return sharedfiles::open(file, QIODevice::WriteOnly) && file.write(listsContent(lists)) >= 0 &&
           file.commit();
}

std::optional<ListsAsRead> keptLists(const QString& folder) {
    if (!files::isUsableFolder(folder)) return std::nullopt;
    QFile file(files::inFolder(folder, QString::fromLatin1(kListsFileName)));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return listsFromContent(file.readAll());
}

}  // namespace station
