#include "menuitems.h"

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
        ++i;
    }
    return QChar();
}
} // namespace

QString withMnemonic(const QString& caption, const QWidget* container)
{
    QString used;
    for (const QAction* sibling : container->actions()) {
        const QChar letter = mnemonicOf(sibling->text());
        if (!letter.isNull())
            used += letter;
    }
    QString marked = caption;
    marked.replace(QLatin1Char('&'), QStringLiteral("&&"));
    for (int i = 0; i < marked.size(); ++i) {
        const QChar c = marked.at(i);
        if (c.isLetterOrNumber() && !used.contains(c.toCaseFolded())) {
            marked.insert(i, QLatin1Char('&'));
            return marked;
        }
    }
    return marked;
}

QString shownCaption(const QAction* action)
{
    QString text = action->text();
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&'))
            text.remove(i, 1); // "&&" leaves one "&", which the next step passes over
    }
    return text;
}

QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(withMnemonic(caption, menu));
    action->setObjectName(QLatin1String(name));
    return action;
}
