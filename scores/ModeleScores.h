#pragma once

#include "core/scores/Score.h"

#include <QAbstractTableModel>
#include <QBrush>

#include <vector>

// The score table's rows over the records as they lie in the file: a row's texts are made only
// when the view draws it, so that a file of any length opens at once and costs little more
// memory than its own size. Row 0 is a spacer the view shows at height 0; record k (from 1) is
// row k; rows up to 10 are always there, blank below the last record.
class ModeleScores : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ModeleScores(QObject* parent = nullptr);

    void Remplace(std::vector<OctetsScore> scores);
    // The background of the rank column, drawn like the header.
    void DonneFondRang(const QBrush& fond) { fondRang_ = fond; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString Texte(const OctetsScore& record, int rang, int colonne) const;

    std::vector<OctetsScore> scores_;
    QBrush fondRang_;
};
