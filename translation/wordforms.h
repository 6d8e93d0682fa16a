#pragma once

#include "translationengine.h"
#include "failure.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The dictionary forms of a word in one language, from the language's own data (a morphological
// analyser, a speller's stems) and its grammar's rules. Candidates only: a form counts when the
// dictionary has it as an entry.
class WordForms
{
public:
    virtual ~WordForms() = default;
    // The candidates of one round (0 first, the cheapest); no value once there are no more.
    virtual std::optional<QStringList> dictionaryForms(const QString& word, int round) = 0;
};

// The base forms of a word from a language's own data: a morphological analyser's lemmas, a
// speller's stems. Such data lives in a module of its own (languagedata.h), loaded only when a
// word first needs it, so that a look-up of a word as it stands loads none of it.
class WordStems
{
public:
    virtual ~WordStems() = default;
    // Never raises: a word the data does not know has no stems.
    virtual QStringList stems(const QString& word) = 0;
};

// Language data made the first time a word needs it; a failure to make it is reported once, and
// there is no data from then on.
template <class Data>
class DataOnDemand
{
public:
    using Maker = std::function<std::unique_ptr<Data>()>;
    using Report = std::function<void(const Failure& failure)>;
    DataOnDemand(Maker maker, Report report) : m_maker(std::move(maker)), m_report(std::move(report)) {}

    Data* get()
    {
        if (!m_tried) {
            m_tried = true;
            if (const auto failure = attempt([&] { m_data = m_maker(); }))
                if (m_report)
                    m_report(*failure);
        }
        return m_data.get();
    }

private:
    Maker m_maker;
    Report m_report;
    bool m_tried = false;
    std::unique_ptr<Data> m_data;
};

// The dictionary forms of both columns of a dictionary, each side's language data read the first
// time a word of that side needs it. A language without data gives no forms, said once.
class InflectedForms
{
public:
    // localeOf gives the ICU locale of a column's language ("bs", "de"), asked only when the side
    // is first needed; report receives what goes into the error log, once per side. A language
    // Morvala has no data for is reported only when withoutData is Reported.
    using LocaleOf = std::function<QString(bool foreignColumn)>;
    using Report = std::function<void(const Failure& failure)>;
    enum class LanguageWithoutData { Reported, Quiet };
    InflectedForms(LocaleOf localeOf, Report report, LanguageWithoutData withoutData = LanguageWithoutData::Reported);
    ~InflectedForms();

    // The engine's source of forms (TranslationEngine::setDictionaryForms).
    std::optional<QStringList> operator()(Direction direction, const QString& word, int round);
    DictionaryForms source();

    // The forms of a language; nullptr, with the reason, when Morvala has no data for it. Data
    // that is missing later (a speller read on demand) is said through report.
    static std::unique_ptr<WordForms> forLocale(const QString& locale, QString& why, Report report = nullptr);

    // Where the data is read from: Apertium's language-pair folder and Hunspell's dictionaries.
    // Defaults are Debian's folders; tests point them elsewhere.
    static void setDataFolders(const QString& apertium, const QString& hunspell);

private:
    struct Side
    {
        bool tried = false;
        std::unique_ptr<WordForms> forms;
    };
    Side& side(Direction direction);

    LocaleOf m_localeOf;
    Report m_report;
    LanguageWithoutData m_withoutData;
    Side m_foreign;
    Side m_mother;
};
