#pragma once

#include <memory>
#include <vector>

// The storage of the word lists: shared items addressed by 1-based position, where a position
// outside the list answers no item and removing there does nothing.
template <typename T>
class PositionList
{
public:
    ~PositionList() { clear(); }

    long count() const { return long(m_items.size()); }
    bool valid(long position) const { return position >= 1 && position <= count(); }
    void append(std::shared_ptr<T> item) { m_items.push_back(std::move(item)); }

    std::shared_ptr<T> at(long position) const { return valid(position) ? m_items[size_t(position - 1)] : nullptr; }

    void removeAt(long position)
    {
        if (valid(position))
            m_items.erase(m_items.begin() + (position - 1));
    }

    // Removes every item, last first.
    void clear()
    {
        while (!m_items.empty())
            m_items.pop_back();
    }

    const std::vector<std::shared_ptr<T>>& items() const { return m_items; }

private:
    std::vector<std::shared_ptr<T>> m_items;
};
