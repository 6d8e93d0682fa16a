#include "autocompletelist.h"

#include "autocompletesearch.h"
#include "failurepolicy.h"

#include <QTimer>

namespace {
// Up to this many matching entries are sorted when the search starts (a few tens of milliseconds);
// beyond it the column's order index is walked.
constexpr std::size_t kSortedAtMost = 20000;
// Each step of the fill reads for about this long, then lets the window paint and take input.
constexpr int kStepMs = 15;
constexpr int kStepRows = 5000;
} // namespace

AutoCompleteList::AutoCompleteList(QObject* parent) : QAbstractTableModel(parent), m_fill(new QTimer(this))
{
    m_fill->setSingleShot(true);
    m_fill->setInterval(0);
    connect(m_fill, &QTimer::timeout, this, &AutoCompleteList::fillStep);
}

AutoCompleteList::~AutoCompleteList() = default;

void AutoCompleteList::start(std::shared_ptr<Database> dictionary, const QString& table, bool foreign,
                             const QString& pattern, const QString* equalText)
{
    clear();
    m_listing = std::make_unique<AutoCompleteSearch::Listing>(std::move(dictionary), table, foreign, pattern,
                                                              equalText, kSortedAtMost);
    try {
        // However sparse the matches, the first screenful is read before the window shows the list.
        append(kFirstRows, -1);
    } catch (...) {
        clear();
        throw;
    }
    if (complete())
        emit completed(count());
    else
        m_fill->start();
}

void AutoCompleteList::clear()
{
    m_fill->stop();
    m_listing.reset();
    if (!m_entries.isEmpty()) {
        beginResetModel();
        m_entries.clear();
        endResetModel();
    }
}

bool AutoCompleteList::complete() const
{
    return !m_listing || m_listing->complete();
}

bool AutoCompleteList::walksOrderIndex() const
{
    return m_listing && m_listing->walksOrderIndex();
}

qint64 AutoCompleteList::rowsRead() const
{
    return m_listing ? m_listing->rowsRead() : 0;
}

void AutoCompleteList::setCaption(const QString& caption)
{
    m_caption = caption;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

void AutoCompleteList::append(int wanted, int budgetMs)
{
    // A view asks for more while it takes in rows being added (fetchMore from its own handlers):
    // the rows in flight come first.
    if (!m_listing || m_appending)
        return;
    const QStringList more = m_listing->readMore(wanted, budgetMs);
    if (more.isEmpty())
        return;
    m_appending = true;
    beginInsertRows(QModelIndex(), m_entries.size(), m_entries.size() + more.size() - 1);
    m_entries += more;
    endInsertRows();
    m_appending = false;
}

void AutoCompleteList::fillStep()
{
    // A failure half way (the file gone) ends the list where it is; the rows shown stay.
    if (logAndLeaveFailure(QStringLiteral("AutoCompleteList fillStep"), [&] { append(kStepRows, kStepMs); })) {
        m_listing.reset();
        emit completed(count());
        return;
    }
    if (complete())
        emit completed(count());
    else
        m_fill->start();
}

int AutoCompleteList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_entries.size();
}

int AutoCompleteList::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant AutoCompleteList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size() || index.column() != 0)
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_entries.at(index.row());
    return QVariant();
}

QVariant AutoCompleteList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return m_caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool AutoCompleteList::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_appending && !complete();
}

void AutoCompleteList::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid())
        return;
    // The rows a view scrolled to: a screenful more, now.
    if (logAndLeaveFailure(QStringLiteral("AutoCompleteList fetchMore"), [&] { append(kFirstRows, -1); })) {
        m_listing.reset();
        emit completed(count());
    }
}
