#pragma once

#include <QAbstractSpinBox>

// A whole-number field with up and down arrows whose text is free: any text may stand in it
// (pasting is not filtered), and its value is the whole number the text spells, an optional
// sign and decimal digits within the signed 32-bit range; any other text, the empty text
// included, counts as the minimum. Typing accepts only digits, signs, the decimal separator
// and editing keys; any other character is refused with a beep. The arrows step the value by
// one and never leave minimum..maximum; when the focus leaves, a value outside them is
// written back as the nearest bound.
class ChampNombre : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    // "value" is the name Qt's accessibility reads a spin box's value by (screen readers
    // announce it), and the one Designer shows.
    Q_PROPERTY(int value READ value WRITE setValue)

public:
    explicit ChampNombre(QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    void setMinimum(int minimum) { minimum_ = minimum; }
    void setMaximum(int maximum) { maximum_ = maximum; }

    int value() const;
    // Writes the value brought into minimum..maximum.
    void setValue(int valeur);
    void RemplaceTexte(const QString& texte);

    void stepBy(int pas) override;
    QValidator::State validate(QString& texte, int& position) const override;

signals:
    // Every change of the text, typed, pasted or written.
    void texteModifie();

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void inputMethodEvent(QInputMethodEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;

private:
    bool SaisieAdmise(const QString& saisie) const;

    int minimum_ = 0;
    int maximum_ = 99;
};
