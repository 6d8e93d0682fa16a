/*
 * Lays unsaved edits and an optional blank row over the rows of the recordset model. A read goes
 * through cell(), which prefers a held edit to the stored value; a write goes through setData(),
 * which either keeps the value in m_held or passes it to the base class. Both depend on the edit
 * state and on the blank row, whose number is always recordRows(), one past the last stored row.
 */
#include "dictionarygridmodel.h"

DictionaryGridModel::DictionaryGridModel(QObject* parent) : RecordsetModel(parent) {}

void DictionaryGridModel::setEditState(EditState state)
{
    m_state = state;
    setAllowUpdate(state == EditState::Direct);
}

void DictionaryGridModel::startBlankRow()
{
    if (m_blankRow || columnCount() == 0)
        return;
    const int row = recordRows();
    beginInsertRows(QModelIndex(), row, row);
    m_blankRow = true;
    // A full row of invalid values means "nothing edited yet", and cell() returns an empty value
    // for those columns.
    m_held.insert(row, QVector<QVariant>(columnCount()));
    endInsertRows();
}

void DictionaryGridModel::dropHeldEdits()
{
    if (m_blankRow) {
        const int row = recordRows();
        beginRemoveRows(QModelIndex(), row, row);
        // The flag changes between the begin and end calls because rowCount() depends on it, and
        // views expect the count to change just there.
        m_blankRow = false;
        m_held.remove(row);
        endRemoveRows();
    }
    // The row numbers are copied first, since the edits must be gone before dataChanged makes the
    // views read the stored values again.
    const QList<int> rows = m_held.keys();
    m_held.clear();
    for (int row : rows) {
        if (row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

QVariant DictionaryGridModel::cell(int row, int column) const
{
    const auto held = m_held.constFind(row);
    // Validity is the test, not emptiness: a cell the user emptied holds a valid empty string and
    // must hide the stored value.
    if (held != m_held.constEnd() && column >= 0 && column < held->size() && held->at(column).isValid())
        return held->at(column);
    if (m_blankRow && row == recordRows())
        return QVariant();
    return RecordsetModel::data(index(row, column), Qt::EditRole);
}

int DictionaryGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return recordRows() + (m_blankRow ? 1 : 0);
}

QVariant DictionaryGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const QVariant value = cell(index.row(), index.column());
    return value.isNull() ? QVariant() : value;
}

QVariant DictionaryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The blank row is marked as the new one, as a grid's record selector did.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole && m_blankRow && section == recordRows())
        return QStringLiteral("*");
    return RecordsetModel::headerData(section, orientation, role);
}

Qt::ItemFlags DictionaryGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool updatable = recordset() && recordset()->updatable();
    // An updatable recordset makes every row editable in the Held state, and the blank row in any
    // state; other stored rows follow the base class.
    if (updatable && (m_state == EditState::Held || (m_blankRow && index.row() == recordRows())))
        f |= Qt::ItemIsEditable;
    else if (index.row() < recordRows())
        f = RecordsetModel::flags(index);
    return f;
}

bool DictionaryGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The blank row has no record behind it, so its edits are held even in the Direct state.
    const bool held = m_state == EditState::Held || (m_blankRow && index.row() == recordRows());
    if (!held)
        return RecordsetModel::setData(index, value, role);
    QVector<QVariant>& row = m_held[index.row()];
    // The first edit of a stored row creates an empty vector here; resizing fills the other
    // columns with invalid values, which still show what is stored.
    if (row.size() != columnCount())
        row.resize(columnCount());
    // An emptied cell is empty, not "not edited": the window refuses to store it.
    row[index.column()] = value.toString().isEmpty() ? QVariant(QString()) : value;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}
