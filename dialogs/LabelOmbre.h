#pragma once

#include <QLabel>

// A label whose text has a one-pixel shadow up and to the left, in the 3D highlight colour,
// under the text drawn in place in the font colour: a raised, engraved look.
class LabelOmbre : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* evenement) override;
};
