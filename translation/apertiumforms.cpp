/*
 * Runs single words through an lttoolbox analyser held in memory and reduces its text output to
 * distinct lemmas. The constructor loads and initialises the processor once, and stems() reuses it
 * for each word. Both ends of the analysis are memory streams, so no temporary file is needed; the
 * output is parsed only after its stream is closed.
 */
#include "apertiumforms.h"

#include "failure.h"

#include <QFile>

#include <lttoolbox/fst_processor.h>
#include <lttoolbox/input_file.h>
#include <unicode/ustdio.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

struct ApertiumForms::Analyser
{
    FSTProcessor processor;
};

ApertiumForms::ApertiumForms(const QString& analyserFile) : m_analyser(std::make_unique<Analyser>())
{
    FILE* file = std::fopen(QFile::encodeName(analyserFile).constData(), "rb");
    if (!file)
        throw Failure(FailureCode::FileNotFound, QStringLiteral("The morphological analyser %1 cannot be read.").arg(analyserFile));
    // The file is closed on both paths, since load() may throw and the handle has no owner that
    // would close it.
    try {
        m_analyser->processor.load(file);
    } catch (...) {
        std::fclose(file);
        throw Failure(3343, QStringLiteral("%1 is not a morphological analyser Morvala can read.").arg(analyserFile));
    }
    std::fclose(file);
    m_analyser->processor.initAnalysis();
    if (!m_analyser->processor.valid())
        throw Failure(3343, QStringLiteral("%1 is not a morphological analyser Morvala can read.").arg(analyserFile));
}

ApertiumForms::~ApertiumForms() = default;

QStringList ApertiumForms::stems(const QString& word)
{
    // The analyser reads a text stream in which a few characters have meanings of their own; a
    // word here is letters and digits only.
    for (const QChar c : word)
        if (!(c.isLetterOrNumber() || c.isMark()))
            return QStringList();
    // An empty word passes the loop above, so it is turned away here.
    if (word.isEmpty())
        return QStringList();
    QByteArray input = word.toUtf8();
    input += '\n';
    FILE* in = fmemopen(input.data(), std::size_t(input.size()), "r");
    char* buffer = nullptr;
    std::size_t length = 0;
    FILE* out = open_memstream(&buffer, &length);
    if (!in || !out) {
        if (in)
            std::fclose(in);
        if (out)
            std::fclose(out);
        std::free(buffer);
        return QStringList();
    }
    {
        // This scope ends the InputFile, and with it the input stream, while the bytes it reads
        // still exist.
        InputFile source;
        source.wrap(in); // closed by the InputFile
        UFILE* sink = u_finit(out, nullptr, "UTF-8");
        m_analyser->processor.analysis(source, sink);
        // u_finit leaves the underlying stream open, so converted text is flushed into it here and
        // fclose below completes buffer and length. Reading them earlier could miss output.
        u_fflush(sink);
        u_fclose(sink);
    }
    std::fclose(out);
    const QString analysed = QString::fromUtf8(buffer, qsizetype(length));
    std::free(buffer);

    // "^kuće/kuća<n><f><sg><gen>/kuća<n><f><pl><nom>$"; an unknown word is "^xyz/*xyz$".
    QStringList found;
    const int start = int(analysed.indexOf(QLatin1Char('^')));
    const int end = int(analysed.indexOf(QLatin1Char('$'), start + 1));
    if (start < 0 || end < 0)
        return found;
    // Part 0 is the word as written, so the readings start at 1.
    const QStringList parts = analysed.mid(start + 1, end - start - 1).split(QLatin1Char('/'));
    for (int i = 1; i < parts.size(); ++i) {
        const QString& analysis = parts.at(i);
        if (analysis.startsWith(QLatin1Char('*')))
            continue;
        // Both readings of "kuće" are cut at the first tag to "kuća", which is listed once.
        QString lemma = analysis.left(analysis.indexOf(QLatin1Char('<')));
        lemma.remove(QLatin1Char('#'));
        lemma.remove(QLatin1Char('\\'));
        if (!lemma.isEmpty() && !found.contains(lemma))
            found << lemma;
    }
    // Of several readings the lemma that keeps most of the word comes first: "sela" is rather
    // selo than sjesti, "dana" rather dan than dati.
    auto kept = [&](const QString& lemma) {
        // For "sela", selo keeps three letters and sjesti one.
        int n = 0;
        while (n < lemma.size() && n < word.size() && lemma.at(n).toLower() == word.at(n).toLower())
            ++n;
        return n;
    };
    // The stable sort leaves lemmas that keep equally many letters in the analyser's order.
    std::stable_sort(found.begin(), found.end(), [&](const QString& a, const QString& b) { return kept(a) > kept(b); });
    return found;
}
