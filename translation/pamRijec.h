/*
 * Holds a single QString and hands it out by const reference.
 */
#pragma once

#include <QString>

// One word.
class pamRijec
{
public:
    const QString& Value() const { return m_value; }
    void setValue(const QString& value) { m_value = value; }

private:
    QString m_value;
};
