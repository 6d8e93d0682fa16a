#pragma once

#include <QString>

// A word of a text with the position of the separator before it (0 for the first word).
class ObjRijec
{
public:
    const QString& Value() const { return m_value; }
    void setValue(const QString& value) { m_value = value; }
    long PositionInText() const { return m_positionInText; }
    void setPositionInText(long position) { m_positionInText = position; }

private:
    QString m_value;
    long m_positionInText = 0;
};
