#pragma once

#include <QString>

#include <functional>

class QObject;
class QAbstractItemModel;
class QTableView;
class QTimer;
class QWidget;
class RecordsetModel;

// Pieces the autocomplete list and the add-new-word dialog build alike.

// A read-only grid named "DBGrid1" over a recordset model of its own (the data-bound grid of the
// dictionary windows): whole rows selected one at a time.
QTableView* createRecordsetGrid(QWidget* parent, RecordsetModel*& model);
// The same grid over a model the caller made; the grid becomes its parent.
QTableView* createGrid(QWidget* parent, QAbstractItemModel* model);

// A one-shot timer of the window, named as the window calls it, started at once.
QTimer* startOneShotTimer(QObject* owner, const QString& name, int milliseconds, std::function<void()> handler);
