#pragma once

#include <QString>

// A word record with the index of the counterpart it belongs to. Plain values: copying one copies
// all six fields, which is how the list's sort moves them.
class Crswrd
{
public:
    const QString& Rijec() const { return m_rijec; }
    void setRijec(const QString& value) { m_rijec = value; }
    bool RijecPogodjena() const { return m_rijecPogodjena; }
    void setRijecPogodjena(bool value) { m_rijecPogodjena = value; }
    long OsnovniJezikRijeci() const { return m_osnovniJezikRijeci; }
    void setOsnovniJezikRijeci(long value) { m_osnovniJezikRijeci = value; }
    long IndexParnjak() const { return m_indexParnjak; }
    void setIndexParnjak(long value) { m_indexParnjak = value; }
    long CountIndexParnjak() const { return m_countIndexParnjak; }
    void setCountIndexParnjak(long value) { m_countIndexParnjak = value; }
    bool ParentWord() const { return m_parentWord; }
    void setParentWord(bool value) { m_parentWord = value; }

private:
    QString m_rijec;
    bool m_rijecPogodjena = false;
    long m_osnovniJezikRijeci = 0;
    long m_indexParnjak = 0;
    long m_countIndexParnjak = -1;
    bool m_parentWord = false;
};
