#pragma once

#include "recordset.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>

// A grid's view of a recordset: one row per record in the set's order, one column per field. Edits
// go straight to the recordset (edit, set, update) and make the edited row current, as a bound
// grid's did; painting reads rows without moving the current one. The recordset can be replaced,
// as a data control's was when its window sorts anew.
class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RecordsetModel(QObject* parent = nullptr);

    void setRecordset(std::shared_ptr<Recordset> recordset);
    const std::shared_ptr<Recordset>& recordset() const { return m_recordset; }

    // Re-reads the set (after requery, add, delete or a change made elsewhere).
    void refresh();

    void setColumnCaptions(const QStringList& captions);
    void setAllowUpdate(bool allow) { m_allowUpdate = allow; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A row was stored through the grid (the Master Dictionary refreshes the Quick Dictionary then).
    void rowUpdated(int row);
    // A store failed; the failure carries the engine's number.
    void updateFailed(long number, const QString& description);

private:
    std::shared_ptr<Recordset> m_recordset;
    QStringList m_captions;
    bool m_allowUpdate = false;
};
