#include "dialogs/ChampNombre.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <optional>

namespace {

// The whole number a text spells: an optional sign and decimal digits, nothing else, within
// the signed 32-bit range.
std::optional<int> NombreEntier(const QString& texte)
{
    const qsizetype debutChiffres = texte.startsWith(u'+') || texte.startsWith(u'-') ? 1 : 0;
    if (texte.size() == debutChiffres)
        return std::nullopt;
    for (qsizetype i = debutChiffres; i < texte.size(); ++i)
        if (texte[i] < u'0' || texte[i] > u'9')
            return std::nullopt;
    bool ok = false;
    const int nombre = texte.toInt(&ok, 10);
    return ok ? std::optional<int>(nombre) : std::nullopt;
}

bool EstUneToucheDEdition(QChar caractere)
{
    return caractere.unicode() < 0x20 || caractere.unicode() == 0x7F;
}

} // namespace

ChampNombre::ChampNombre(QWidget* parent) : QAbstractSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textChanged, this, &ChampNombre::texteModifie);
}

int ChampNombre::value() const
{
    return NombreEntier(text()).value_or(minimum_);
}

void ChampNombre::setValue(int valeur)
{
    RemplaceTexte(QString::number(std::clamp(valeur, minimum_, maximum_)));
}

void ChampNombre::RemplaceTexte(const QString& texte)
{
    lineEdit()->setText(texte);
}

void ChampNombre::stepBy(int pas)
{
    // Computed in 64 bits: the value may be any 32-bit number the learner typed.
    const long long suivante = static_cast<long long>(value()) + pas;
    setValue(static_cast<int>(std::clamp<long long>(suivante, minimum_, maximum_)));
    selectAll();
}

QValidator::State ChampNombre::validate(QString&, int&) const
{
    // The text is free; typing is filtered key by key instead, so that pasting is not.
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled ChampNombre::stepEnabled() const
{
    // Both arrows always work: stepping from a value beyond a bound brings it back in.
    return StepUpEnabled | StepDownEnabled;
}

bool ChampNombre::SaisieAdmise(const QString& saisie) const
{
    const QString separateur = locale().decimalPoint();
    return std::all_of(saisie.begin(), saisie.end(), [&](QChar caractere) {
        return EstUneToucheDEdition(caractere) || (caractere >= u'0' && caractere <= u'9') ||
               caractere == u'+' || caractere == u'-' || separateur.contains(caractere);
    });
}

void ChampNombre::keyPressEvent(QKeyEvent* evenement)
{
    const bool raccourci =
        evenement->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!raccourci && !SaisieAdmise(evenement->text())) {
        QApplication::beep();
        evenement->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(evenement);
}

void ChampNombre::inputMethodEvent(QInputMethodEvent* evenement)
{
    // A character composed with a dead key or an input method is typed too.
    if (!SaisieAdmise(evenement->commitString())) {
        QApplication::beep();
        evenement->accept();
        return;
    }
    QAbstractSpinBox::inputMethodEvent(evenement);
}

void ChampNombre::focusOutEvent(QFocusEvent* evenement)
{
    const int actuelle = value();
    if (actuelle < minimum_ || actuelle > maximum_)
        setValue(actuelle);
    QAbstractSpinBox::focusOutEvent(evenement);
}
