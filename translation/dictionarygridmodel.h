#pragma once

#include "recordsetmodel.h"

#include <QHash>
#include <QVariant>
#include <QVector>

// The Master Dictionary's grid over its recordset. Besides the recordset's own rows it can hold
// edits that are not stored yet (the window stores them when an editing state closes) and one
// blank row after the last for a new pair. Cells are centred.
class DictionaryGridModel : public RecordsetModel
{
    Q_OBJECT

public:
    // Browse: nothing can be edited. Direct: an edit is stored at once, as a bound grid's was.
    // Held: edits are kept per row until the window takes them (cell()) or drops them.
    enum class EditState { Browse, Direct, Held };

    explicit DictionaryGridModel(QObject* parent = nullptr);

    void setEditState(EditState state);
    EditState editState() const { return m_state; }

    // Shows a blank row after the last one; its cells are held edits.
    void startBlankRow();
    bool hasBlankRow() const { return m_blankRow; }
    int blankRow() const { return m_blankRow ? recordRows() : -1; }

    // Drops every held edit and the blank row.
    void dropHeldEdits();

    // The cell as the grid shows it: a held edit, or the stored value.
    QVariant cell(int row, int column) const;

    int recordRows() const { return RecordsetModel::rowCount(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    EditState m_state = EditState::Browse;
    bool m_blankRow = false;
    QHash<int, QVector<QVariant>> m_held; // row -> one value per column (invalid: not edited)
};
