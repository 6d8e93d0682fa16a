/*
 * Gives menu entries and buttons keyboard mnemonics that do not clash, and takes the marks off
 * again for display. Letters already in use are gathered with mnemonicOf(), and withMnemonic()
 * then marks the first free letter or digit of a plain caption. Captions passed to withMnemonic()
 * must be unmarked, since it doubles every "&" in them; shownCaption() gives that plain form.
 */
#include "menuitems.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

namespace {
// The letter after a single "&" ("&&" is a plain ampersand), folded; a null character when none.
QChar mnemonicOf(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toCaseFolded();
        // Skips the second half of the pair, so that in "A&&&B" the third "&" is seen as the mark
        // and "b" is returned.
        ++i;
    }
    return QChar();
}
} // namespace

QString withMnemonic(const QString& caption, const QString& usedLetters, int from)
{
    QString marked = caption;
    marked.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Where the caption's character at from lies once its own ampersands are doubled.
    int start = 0;
    // For "A&B C" and from = 4 the start becomes 5, which is the "C" in "A&&B C".
    for (int i = 0; i < from && start < marked.size(); ++i)
        start += caption.at(i) == QLatin1Char('&') ? 2 : 1;
    // The first pass runs from start to the end, the second from the beginning. If every letter
    // and digit is taken, the caption stays without a mnemonic.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = pass == 0 ? start : 0; i < marked.size(); ++i) {
            const QChar c = marked.at(i);
            if (c.isLetterOrNumber() && !usedLetters.contains(c.toCaseFolded())) {
                marked.insert(i, QLatin1Char('&'));
                return marked;
            }
        }
    }
    return marked;
}

QString withMnemonic(const QString& caption, const QWidget* container)
{
    QString used;
    for (const QAction* sibling : container->actions()) {
        const QChar letter = mnemonicOf(sibling->text());
        if (!letter.isNull())
            used += letter;
    }
    return withMnemonic(caption, used);
}

QString shownCaption(const QString& text)
{
    QString shown = text;
    for (int i = 0; i < shown.size(); ++i) {
        if (shown.at(i) == QLatin1Char('&'))
            shown.remove(i, 1); // "&&" leaves one "&", which the next step passes over
    }
    return shown;
}

QString shownCaption(const QAction* action)
{
    return shownCaption(action->text());
}

void giveMnemonics(const QList<QAbstractButton*>& buttons, const QList<int>& from)
{
    QString used;
    for (int i = 0; i < buttons.size(); ++i) {
        // The old mark is removed first, or a second call would double it into a visible "&".
        // Buttons beyond the end of the from list start at 0.
        const QString marked = withMnemonic(shownCaption(buttons.at(i)->text()), used, from.value(i));
        const QChar letter = mnemonicOf(marked);
        if (!letter.isNull())
            used += letter;
        buttons.at(i)->setText(marked);
    }
}

QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption)
{
    // The caption is marked before the action joins the menu, so only the earlier entries' letters
    // count as used.
    QAction* action = menu->addAction(withMnemonic(caption, menu));
    action->setObjectName(QLatin1String(name));
    return action;
}
