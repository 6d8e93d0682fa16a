#include "speechsynthesizer.h"

#include "failure.h"
#include "speechlanguages.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Samples per callback, in milliseconds: short, so that stopping and the first sound come quickly.
constexpr int kBufferMs = 40;

std::timed_mutex& synthesisMutex()
{
    static std::timed_mutex m;
    return m;
}

// The synthesis that eSpeak NG's callback serves; set only while synthesisMutex() is held.
struct Job
{
    SpeechSynthesizer::Listener* listener = nullptr;
    const std::atomic_bool* cancel = nullptr;
    std::vector<int> utf16OfCodePoint; // QString offset of each code point, plus the end
    int sampleRate = 0;
    qint64 samplesDone = 0;
    bool stopped = false;
    std::exception_ptr failure; // raised by the listener, raised again once eSpeak NG has returned
};
Job* g_job = nullptr;

int utf16Offset(const Job& job, int codePoint)
{
    if (codePoint < 0)
        return 0;
    const auto last = int(job.utf16OfCodePoint.size()) - 1;
    return job.utf16OfCodePoint[size_t(std::min(codePoint, last))];
}

bool deliver(Job& job, const short* wav, int count)
{
    if (count <= 0)
        return true;
    job.samplesDone += count;
    return job.listener->samples(reinterpret_cast<const qint16*>(wav), count);
}

// Hands the samples over in order, announcing each word when its first sample is reached.
int serve(Job* job, short* wav, int numsamples, espeak_EVENT* events)
{
    int offset = 0;
    for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        // A text without closing punctuation ends with an empty word, which is no word.
        if (e->type != espeakEVENT_WORD || e->length <= 0)
            continue;
        const qint64 at = qint64(e->audio_position) * job->sampleRate / 1000;
        const int before = int(std::clamp<qint64>(at - job->samplesDone, 0, numsamples - offset));
        if (wav && !deliver(*job, wav + offset, before)) {
            job->stopped = true;
            return 1;
        }
        offset += before;
        // Positions come 1-based in code points of the text.
        const int start = utf16Offset(*job, e->text_position - 1);
        const int end = utf16Offset(*job, e->text_position - 1 + e->length);
        job->listener->wordStarts(start, end - start);
    }
    if (wav && !deliver(*job, wav + offset, numsamples - offset)) {
        job->stopped = true;
        return 1;
    }
    if (job->cancel->load()) {
        job->stopped = true;
        return 1;
    }
    return 0;
}

// Nothing may unwind through eSpeak NG's C code, which would be left in the middle of a text: a
// failure of the listener (a sound device that stalls, a wave file that cannot be written) stops
// the synthesis and is raised again when espeak_Synth has returned.
int synthCallback(short* wav, int numsamples, espeak_EVENT* events) noexcept
{
    Job* job = g_job;
    if (!job || job->stopped)
        return 1;
    try {
        return serve(job, wav, numsamples, events);
    } catch (...) {
        job->failure = std::current_exception();
        job->stopped = true;
        return 1;
    }
}

} // namespace

SpeechSynthesizer* SpeechSynthesizer::instance()
{
    static std::unique_ptr<SpeechSynthesizer> synthesizer = [] {
        std::unique_ptr<SpeechSynthesizer> s(new SpeechSynthesizer());
        if (!s->start())
            s.reset();
        return s;
    }();
    return synthesizer.get();
}

bool SpeechSynthesizer::start()
{
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    const espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    espeak_ng_ClearErrorContext(&context);
    if (status != ENS_OK)
        return false;
    if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, kBufferMs, nullptr) != ENS_OK)
        return false;
    m_sampleRate = espeak_ng_GetSampleRate();
    espeak_SetSynthCallback(synthCallback);
    const char* path = nullptr;
    m_version = QString::fromUtf8(espeak_Info(&path));
    m_dataPath = QString::fromUtf8(path);

    for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v && *v; ++v) {
        VoiceMode mode;
        mode.name = QString::fromUtf8((*v)->name);
        mode.identifier = QString::fromUtf8((*v)->identifier);
        // The languages field is (priority byte, text) pairs; the first one is the voice's own.
        if ((*v)->languages && (*v)->languages[0])
            mode.language = QString::fromUtf8((*v)->languages + 1);
        mode.languageId = languageIdOfVoiceLanguage(mode.language);
        mode.age = (*v)->age;
        mode.gender = (*v)->gender == 2 ? 1 : (*v)->gender == 1 ? 2 : 0;
        m_voices.append(mode);
    }
    return m_sampleRate > 0 && !m_voices.isEmpty();
}

bool SpeechSynthesizer::synthesize(const QString& text, const QString& voiceIdentifier, int rate, int pitch,
                                   Listener& listener, const std::atomic_bool& cancel)
{
    std::unique_lock<std::timed_mutex> lock(synthesisMutex(), std::defer_lock);
    while (!lock.try_lock_for(std::chrono::milliseconds(20))) {
        if (cancel.load())
            return false;
    }
    if (espeak_SetVoiceByName(voiceIdentifier.toUtf8().constData()) != EE_OK)
        throw Failure(FailureCode::InvalidProcedureCall, QStringLiteral("The voice %1 cannot be loaded").arg(voiceIdentifier));
    espeak_SetParameter(espeakRATE, rate, 0);
    espeak_SetParameter(espeakPITCH, pitch, 0);
    espeak_SetParameter(espeakVOLUME, 100, 0);

    Job job;
    job.listener = &listener;
    job.cancel = &cancel;
    job.sampleRate = m_sampleRate;
    job.utf16OfCodePoint.reserve(size_t(text.size()) + 1);
    for (int i = 0; i < text.size(); ++i) {
        if (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())
            continue;
        job.utf16OfCodePoint.push_back(i);
    }
    job.utf16OfCodePoint.push_back(int(text.size()));

    const QByteArray utf8 = text.toUtf8();
    g_job = &job;
    const espeak_ERROR result = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
    g_job = nullptr;
    if (job.failure)
        std::rethrow_exception(job.failure);
    if (result != EE_OK && !job.stopped)
        throw Failure(FailureCode::InvalidProcedureCall, QStringLiteral("The speech synthesizer refused the text"));
    return !job.stopped;
}
