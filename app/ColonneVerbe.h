#pragma once

#include "core/exercice/Exercice.h"

#include <QString>

#include <array>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QObject;
class QToolButton;

enum IndiceChamp { Infinitif, Preterit, Participe, Traduction, NombreChamps };

// One of the four verb fields of the main window, with what goes with it.
struct ChampVerbe {
    QLineEdit* edition;
    QLabel* libelle;
    QToolButton* validation;
    std::string Verbe::*forme; // the form of the verb this field shows or asks
    QString nomForme;           // that form's name, as a screen reader says it
};

// The column of the four verb fields: which one the mode gives and which it asks, in what
// order, where each goes, and how a field shows what it holds. It knows nothing of the drill:
// the window says which verb to show and whether an answer was right.
class ColonneVerbe {
public:
    // The fields stand where the form lays them out for Version mode.
    explicit ColonneVerbe(const std::array<ChampVerbe, NombreChamps>& champs);

    // Lays the column out for the mode, every field hidden, empty and read-only.
    void Vide(ModeExercice mode);
    // The verb's given form, in its field.
    void MontreDonne(const Verbe& verbe);
    // The field asked next: shown with its label and editable.
    void Ouvre(IndiceChamp indice);
    // The answer being given was validated: its field takes no more keys.
    void Ferme(IndiceChamp indice);
    // The answered field shows the stored form in the verdict's colour, and for a wrong answer
    // keeps what was typed within reach.
    void MontreVerdict(IndiceChamp indice, bool juste, const QString& attendu,
                       const QString& tapee);

    const ChampVerbe& Champ(IndiceChamp indice) const { return champs_[indice]; }
    std::optional<IndiceChamp> IndiceDe(const QObject* edition) const;
    // The field that takes the answer being asked: shown and editable. There is at most one.
    bool EstOuvert(IndiceChamp indice) const;
    std::optional<IndiceChamp> ChampOuvert() const;
    IndiceChamp PremierDemande() const { return roles_->demandes.front(); }
    // The field the mode asks after this one; nothing after the last.
    std::optional<IndiceChamp> DemandeApres(IndiceChamp indice) const;
    // The form the verb is shown by, as a screen reader says it: "Infinitif : go."
    QString FormeDonnee() const;

    // The verdict as a screen reader says it: right or wrong, the stored form, and for a wrong
    // answer what was typed.
    static QString Verdict(bool juste, const QString& attendu, const QString& tapee);

private:
    // What each field does in a mode: the one given, and the three asked, in the order asked.
    struct Roles {
        IndiceChamp donne;
        std::array<IndiceChamp, 3> demandes;
    };
    static const Roles& RolesDuMode(ModeExercice mode);
    static void PlaceChamp(const ChampVerbe& champ, int haut);
    static void MontreReponseTapee(QLineEdit& edition, const std::optional<QString>& tapee);

    std::array<ChampVerbe, NombreChamps> champs_;
    // The tops of the form's field rows, from the top: the given field's, then the asked ones'.
    std::array<int, NombreChamps> rangees_{};
    const Roles* roles_;
};
