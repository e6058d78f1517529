#include "dialogs/BoutonImage.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// Wide enough to be seen over any picture; drawn in two tones so that it stands out from
// light and dark parts of the picture alike.
constexpr int EpaisseurCadre = 3;

} // namespace

BoutonImage::BoutonImage(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void BoutonImage::setPixmap(const QPixmap& image)
{
    image_ = image;
    updateGeometry();
    update();
}

QSize BoutonImage::sizeHint() const
{
    return image_.deviceIndependentSize().toSize();
}

void BoutonImage::paintEvent(QPaintEvent* /*evenement*/)
{
    QPainter peintre(this);
    peintre.drawPixmap(0, 0, image_);
    if (!hasFocus())
        return;
    const QRect bord = rect().adjusted(0, 0, -1, -1);
    peintre.setPen(QPen(palette().color(QPalette::Highlight), EpaisseurCadre, Qt::SolidLine,
                        Qt::SquareCap, Qt::MiterJoin));
    peintre.drawRect(bord.adjusted(1, 1, -1, -1));
    peintre.setPen(palette().color(QPalette::HighlightedText));
    peintre.drawRect(bord.adjusted(EpaisseurCadre, EpaisseurCadre, -EpaisseurCadre, -EpaisseurCadre));
}

void BoutonImage::keyPressEvent(QKeyEvent* evenement)
{
    // Space is a button's own key; Enter presses the picture too, as it would a push button.
    if (!(evenement->modifiers() & ~Qt::KeypadModifier)
        && (evenement->key() == Qt::Key_Return || evenement->key() == Qt::Key_Enter)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(evenement);
}
