// The language-data module's entry points (languagedata.h): the data, or the failure as a number
// and a text, so that no exception crosses into the program.
#include "apertiumforms.h"
#include "failure.h"
#include "hunspellforms.h"
#include "languagedata.h"

namespace {
template <class Make>
WordStems* made(Make&& make, long* number, QString* text) noexcept
{
    try {
        return make();
    } catch (const Failure& failure) {
        *number = failure.number();
        *text = failure.description();
    } catch (const std::exception& error) {
        *number = 3343;
        *text = QString::fromLocal8Bit(error.what());
    } catch (...) {
        *number = 3343;
        *text = QStringLiteral("The language data cannot be read.");
    }
    return nullptr;
}
} // namespace

extern "C" Q_DECL_EXPORT WordStems* morvalaOpenApertium(const QString* file, long* number, QString* text)
{
    return made([&] { return new ApertiumForms(*file); }, number, text);
}

extern "C" Q_DECL_EXPORT WordStems* morvalaOpenHunspell(const QString* affixFile, const QString* dictionaryFile,
                                                       long* number, QString* text)
{
    return made([&] { return new HunspellStems(*affixFile, *dictionaryFile); }, number, text);
}
