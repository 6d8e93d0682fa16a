/*
 * Presents a Recordset to Qt item views and writes cell edits back to it. Nothing is cached beyond
 * the captions: counts, cells and flags are asked of the recordset each time, so a full model
 * reset is how a replaced or changed set reaches the views. rowCount and columnCount give zero
 * without an open recordset, and the other members lean on that as their bounds check.
 */
#include "recordsetmodel.h"

#include "failurepolicy.h"

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

void RecordsetModel::setRecordset(std::shared_ptr<Recordset> recordset)
{
    beginResetModel();
    m_recordset = std::move(recordset);
    endResetModel();
}

void RecordsetModel::refresh()
{
    beginResetModel();
    endResetModel();
}

void RecordsetModel::setColumnCaptions(const QStringList& captions)
{
    m_captions = captions;
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_recordset || !m_recordset->isOpen())
        return 0;
    return int(m_recordset->recordCount());
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_recordset || !m_recordset->isOpen())
        return 0;
    return m_recordset->fieldCount();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    // With no open recordset both counts are zero, so this test also keeps the pointer below from
    // being used when null.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || index.row() >= rowCount() ||
        index.column() >= columnCount())
        return QVariant();
    QVariant value;
    // A row removed by someone else since the set was read shows empty.
    ignoreFailure([&] { value = m_recordset->valueAt(index.row(), index.column()); });
    return value;
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    // Captions may be fewer than the fields: with 2 captions over 5 fields, sections 0 and 1 show
    // captions and 2 to 4 show field names.
    if (section < m_captions.size())
        return m_captions.at(section);
    if (section < columnCount())
        return m_recordset->fieldName(section);
    return QVariant();
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_allowUpdate && m_recordset && m_recordset->updatable())
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The editable flag is set only for a valid index on an updatable recordset, so the pointer
    // needs no further test here.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const auto failure = attempt([&] {
        m_recordset->setAbsolutePosition(index.row());
        m_recordset->edit();
        m_recordset->setValue(index.column(), value);
        m_recordset->update();
    });
    if (failure) {
        // A failed move leaves no edit open, but a failure after edit() can. Failures of the
        // cancel are dropped so that the first one is what gets reported.
        if (m_recordset->editMode() != dbEditNone)
            ignoreFailure([&] { m_recordset->cancelUpdate(); });
        emit updateFailed(failure->number(), failure->description());
        return false;
    }
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    emit rowUpdated(index.row());
    return true;
}
