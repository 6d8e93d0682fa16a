#pragma once

#include <QString>

#include <optional>

// Copied text as the one-line input box takes it: trimmed, and each run of line breaks and tabs
// one blank, so that the box shows all of it and the word walk goes on past the end of a line.
QString oneLineText(const QString& text);

// Where the Quick Dictionary finds new text: the clipboard (Ctrl+C, "Copy") or, when the user
// asks for it, the primary selection (text merely selected with the mouse).
enum class CopySource { Clipboard, Selection };

// The clipboard watcher's rules, the same for the change signals and for the poll: a source's
// text is taken only when it changed since the watcher last looked at that source and differs
// from the text taken last, so the same text is never translated twice and two sources holding
// different texts do not take turns on every tick. Text that Morvala's own windows put there is
// noted but never taken.
class CopiedTextWatch
{
public:
    // The text to translate, or nothing. ownedHere: Morvala itself holds the source's text.
    std::optional<QString> offer(CopySource source, const QString& text, bool ownedHere);
    // With "Dont Copy" the input box's text stands in for the clipboard: it is taken once it differs
    // from the text taken last.
    std::optional<QString> offerInputBox(const QString& text);

    // The text taken last; a translation that failed on its text (3077) sets it, so that the
    // watcher does not bring that text back.
    const QString& lastTaken() const { return m_lastTaken; }
    void setLastTaken(const QString& text) { m_lastTaken = text; }

private:
    QString m_lastTaken;
    std::optional<QString> m_seen[2];
};

// Whether the platform lets a program see text that other programs copy while one of its windows
// is not active. On Wayland a program learns of the clipboard only while it has the focus.
bool platformSeesOtherProgramsClipboard(const QString& platformName);
