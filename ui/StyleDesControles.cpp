#include "ui/StyleDesControles.h"

#include <QEvent>
#include <QWidget>

namespace {

class StyleAChaqueAffichage : public QObject {
public:
    StyleAChaqueAffichage(QWidget& fenetre, QStyle& style,
                          std::function<bool(const QWidget&)> concerne)
        : QObject(&fenetre), style_(style), concerne_(std::move(concerne))
    {
        fenetre.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() != QEvent::Show)
            return false;
        for (QWidget* controle : static_cast<QWidget*>(objet)->findChildren<QWidget*>())
            if (controle->style() != &style_ && concerne_(*controle))
                controle->setStyle(&style_);
        return false;
    }

private:
    QStyle& style_;
    std::function<bool(const QWidget&)> concerne_;
};

} // namespace

void DonneLeStyleAChaqueAffichage(QWidget& fenetre, QStyle& style,
                                  std::function<bool(const QWidget&)> concerne)
{
    new StyleAChaqueAffichage(fenetre, style, std::move(concerne));
}
