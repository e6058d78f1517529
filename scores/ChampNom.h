#pragma once

#include <QComboBox>

// The name field of the name dialog: an editable combo box whose drop-down list can be taken
// away, leaving a plain entry field, when there are no stored names to offer.
class ChampNom : public QComboBox {
    Q_OBJECT

public:
    explicit ChampNom(QWidget* parent = nullptr) : QComboBox(parent) {}

    void setAvecListe(bool avecListe);
    bool AvecListe() const { return avecListe_; }

    void showPopup() override;

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override;

private:
    bool avecListe_ = true;
};
