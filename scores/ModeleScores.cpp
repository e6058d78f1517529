#include "scores/ModeleScores.h"

#include "ui/LocaleFrancaise.h"
#include "ui/TexteQt.h"

#include <QDate>

#include <algorithm>
#include <array>

namespace {

constexpr int LignesToujoursPresentes = 10;

enum Colonne { ColRang, ColNom, ColDate, ColLangue, ColRepTot, ColRepJust, ColNote, NbColonnes };

const std::array<QString, NbColonnes> Entetes = {
    QStringLiteral("N°"),       QStringLiteral("Nom"),       QStringLiteral("Date"),
    QStringLiteral("Langue"),   QStringLiteral("Rep.tot."),  QStringLiteral("Rep.just."),
    QStringLiteral("Note"),
};

} // namespace

ModeleScores::ModeleScores(QObject* parent) : QAbstractTableModel(parent) {}

void ModeleScores::Remplace(std::vector<OctetsScore> scores)
{
    beginResetModel();
    scores_ = std::move(scores);
    endResetModel();
}

int ModeleScores::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return 1 + std::max<int>(LignesToujoursPresentes, static_cast<int>(scores_.size()));
}

int ModeleScores::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : NbColonnes;
}

QVariant ModeleScores::data(const QModelIndex& index, int role) const
{
    const int rang = index.row();
    if (role == Qt::BackgroundRole && index.column() == ColRang && rang > 0)
        return fondRang_;
    if (role != Qt::DisplayRole || rang < 1 || static_cast<std::size_t>(rang) > scores_.size())
        return {};
    return Texte(scores_[static_cast<std::size_t>(rang) - 1], rang, index.column());
}

QString ModeleScores::Texte(const OctetsScore& record, int rang, int colonne) const
{
    const Score score = DecodeScore(record);
    switch (colonne) {
    case ColRang: return QString::number(rang);
    case ColNom: return VersQt(score.nom);
    case ColDate: {
        const std::optional<std::int32_t> jour = JourStocke(score.date);
        return jour ? LocaleFrancaise().toString(QDate(1899, 12, 30).addDays(*jour), QLocale::ShortFormat)
                    : QString();
    }
    case ColLangue: return VersQt(score.langue);
    case ColRepTot: return QString::number(score.reponses);
    case ColRepJust: return QString::number(score.reponsesJustes);
    case ColNote: return QString::number(score.note);
    }
    return {};
}

QVariant ModeleScores::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < NbColonnes)
        return Entetes[static_cast<std::size_t>(section)];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ModeleScores::flags(const QModelIndex&) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
