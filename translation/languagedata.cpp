/*
 * Loads the language-data module on demand and wraps its C entry points as functions that return
 * owned objects. Both openers go through the same path: find the entry, call it, then turn a null
 * result into a Failure.
 */
#include "languagedata.h"

#include "failure.h"
#include "paths.h"

#include <QLibrary>

namespace {
// One library object for the process, so both openers share a single load.
QLibrary& module()
{
    static QLibrary library;
    return library;
}

QFunctionPointer entry(const char* name)
{
    QLibrary& library = module();
    // A failed load leaves this false, so the next request tries again.
    if (!library.isLoaded()) {
        library.setFileName(joinPath(ownProgramFolder(), QLatin1String(kLanguageDataModule)));
        if (!library.load())
            throw Failure(FailureCode::FileNotFound,
                          QStringLiteral("The language data module cannot be loaded: %1").arg(library.errorString()));
    }
    const QFunctionPointer function = library.resolve(name);
    if (!function)
        throw Failure(FailureCode::FileNotFound,
                      QStringLiteral("The language data module %1 has no entry %2.")
                          .arg(library.fileName(), QLatin1String(name)));
    return function;
}

// Takes ownership of the raw pointer the module returned.
std::unique_ptr<WordStems> taken(WordStems* data, long number, const QString& text)
{
    if (!data)
        throw Failure(number, text);
    return std::unique_ptr<WordStems>(data);
}
} // namespace

std::unique_ptr<WordStems> openApertiumAnalyser(const QString& file)
{
    // The symbol comes back untyped, so the compiler cannot check that this signature matches the
    // module's function.
    const auto open = reinterpret_cast<OpenApertiumEntry>(entry(kOpenApertiumEntry));
    long number = 0;
    QString text;
    return taken(open(&file, &number, &text), number, text);
}

std::unique_ptr<WordStems> openHunspellStems(const QString& affixFile, const QString& dictionaryFile)
{
    const auto open = reinterpret_cast<OpenHunspellEntry>(entry(kOpenHunspellEntry));
    long number = 0;
    QString text;
    return taken(open(&affixFile, &dictionaryFile, &number, &text), number, text);
}

bool languageDataLoaded()
{
    // Only asks; it never triggers the load.
    return module().isLoaded();
}
