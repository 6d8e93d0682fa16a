/*
 * Looks up the program's uninstall entry, and a free number for a new one, in the machine-wide
 * registry hive. present() collects the numbers in use in one pass; find() and firstFree() then
 * query values only for keys it reported. Nothing here writes to the registry.
 */
#include "uninstallentry.h"

#include "paths.h"
#include "registry.h"

#include <QRegularExpression>
#include <QSet>

namespace UninstallEntry {

namespace {

// The n of every "ST6UNST #n" key within the range, read from the hive once.
QSet<int> present()
{
    static const QRegularExpression name(QStringLiteral("^ST6UNST #([0-9]+)$"), QRegularExpression::CaseInsensitiveOption);
    QSet<int> numbers;
    for (const QString& subkey : Registry::subkeys(RegistryHive::LocalMachine, kUninstallKey)) {
        const QRegularExpressionMatch match = name.match(subkey);
        // toInt() gives 0 for a number too large for an int, so the range test drops it as well.
        const int n = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (n >= 1 && n <= kLast)
            numbers.insert(n);
    }
    return numbers;
}

} // namespace

QString key(int n)
{
    return kUninstallKey + QStringLiteral("\\ST6UNST #%1").arg(n);
}

int find()
{
    QList<int> numbers = present().values();
    // A set has no order; sorting makes the lowest matching number win.
    std::sort(numbers.begin(), numbers.end());
    const QString wanted = programFileName(QStringLiteral("Morvala"));
    for (int n : numbers) {
        const auto application = Registry::queryValue(RegistryHive::LocalMachine, key(n), QStringLiteral("ApplicationName"));
        if (application && programFileName(*application) == wanted)
            return n;
    }
    return 0;
}

int firstFree()
{
    const QSet<int> keys = present();
    // With keys 1, 2 and 4 present and 1 and 2 still holding values, this gives 3.
    for (int n = 1; n <= kLast; ++n) {
        // A key whose values an uninstallation removed is free again.
        if (!keys.contains(n) ||
            (!Registry::queryValue(RegistryHive::LocalMachine, key(n), QStringLiteral("ApplicationName")) &&
             !Registry::queryValue(RegistryHive::LocalMachine, key(n), QStringLiteral("UninstallString"))))
            return n;
    }
    return 0;
}

} // namespace UninstallEntry
