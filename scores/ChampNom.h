#pragma once

#include <QComboBox>

// The name field of the name dialog: an editable combo box whose drop-down list can be taken
// away, leaving a plain entry field, when there are no stored names to offer.
class ChampNom : public QComboBox {
    Q_OBJECT

public:
    explicit ChampNom(QWidget* parent = nullptr) : QComboBox(parent) {}

    // Without the list the field is drawn as a plain entry field, with no drop-down button.
    void OffreListe(bool avecListe);
    bool AvecListe() const { return avecListe_; }

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    bool avecListe_ = true;
};
