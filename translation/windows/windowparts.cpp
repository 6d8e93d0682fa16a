/*
 * Builds the read-only table view and the one-shot timer that windows use. The recordset variant
 * only makes its model and passes it on, so the look and selection rules are set in one place.
 */
#include "windowparts.h"

#include "recordsetmodel.h"

#include <QHeaderView>
#include <QTableView>
#include <QTimer>

QTableView* createRecordsetGrid(QWidget* parent, RecordsetModel*& model)
{
    model = new RecordsetModel();
    return createGrid(parent, model);
}

QTableView* createGrid(QWidget* parent, QAbstractItemModel* model)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    // setModel() does not take ownership, so this parent is what deletes the model along with the
    // grid.
    model->setParent(grid);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    return grid;
}

QTimer* startOneShotTimer(QObject* owner, const QString& name, int milliseconds, std::function<void()> handler)
{
    auto* timer = new QTimer(owner);
    timer->setObjectName(name);
    timer->setSingleShot(true);
    // With the owner as context, the handler is no longer called once the owner is destroyed, so
    // it may capture the owner.
    QObject::connect(timer, &QTimer::timeout, owner, std::move(handler));
    timer->start(milliseconds);
    return timer;
}
