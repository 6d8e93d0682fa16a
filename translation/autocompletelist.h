#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>

class Database;
class QTimer;
namespace AutoCompleteSearch {
class Listing;
}

// The autocomplete list's one column as the window shows it: the entries of a search
// (AutoCompleteSearch::Listing) in the language's order, read as they are needed. start() reads the
// first screenful; the rest comes in short steps while the window stays responsive, and at once up
// to the rows a view scrolls to (fetchMore). The count is known when every entry is in.
class AutoCompleteList : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Rows start() reads before it returns: more than a list shows at once.
    static constexpr int kFirstRows = 64;

    explicit AutoCompleteList(QObject* parent = nullptr);
    ~AutoCompleteList() override;

    // Lists the search's entries (replacing any list before); a failure of the search is thrown
    // and leaves the list empty.
    void start(std::shared_ptr<Database> dictionary, const QString& table, bool foreign, const QString& pattern,
               const QString* equalText);
    // Empties the list and lets go of the dictionary.
    void clear();

    // True when every entry is listed; count() is then the number of entries.
    bool complete() const;
    int count() const { return m_entries.size(); }
    QString entry(int row) const { return m_entries.value(row); }

    // True while the entries come from a walk of the column's order index (for notes and benchmarks).
    bool walksOrderIndex() const;
    // The rows the walk has read so far (for tests and notes).
    qint64 rowsRead() const;

    void setCaption(const QString& caption);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // Every entry is listed: the count is known.
    void completed(int count);

private:
    void append(int wanted, int budgetMs);
    void fillStep();

    std::unique_ptr<AutoCompleteSearch::Listing> m_listing;
    QStringList m_entries;
    QString m_caption;
    QTimer* m_fill = nullptr;
    bool m_appending = false;
};
