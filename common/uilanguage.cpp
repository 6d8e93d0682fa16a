#include "uilanguage.h"

#include "paths.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool prefersBosnian(const QStringList& uiLanguages)
{
    if (uiLanguages.isEmpty())
        return false;
    // The language subtag alone: "bs-Latn-BA" is Bosnian, "srn" (Sranan) is not Serbian.
    const QString language = uiLanguages.first().section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    return language == QLatin1String("bs") || language == QLatin1String("hr") || language == QLatin1String("sr");
}

bool installInterfaceTranslation(QCoreApplication& app, const QString& folder, const QStringList& uiLanguages)
{
    if (!prefersBosnian(uiLanguages))
        return false;
    // Qt has no Bosnian texts of its own; its Croatian ones read right to a Bosnian user.
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_hr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    auto* own = new QTranslator(&app);
    if (own->load(joinPath(folder, QString::fromLatin1(kBosnianTranslationFile)))) {
        QCoreApplication::installTranslator(own);
        return true;
    }
    delete own;
    return false;
}
