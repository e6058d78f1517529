#include "ui/BarreDEtat.h"

#include <QAccessibleWidget>

namespace {

class BarreDEtatAccessible : public QAccessibleWidget {
public:
    explicit BarreDEtatAccessible(QWidget* barre) : QAccessibleWidget(barre, QAccessible::StatusBar) {}

    // AT-SPI's "visible" is the bar's own, not its window's: screen readers keep the states an
    // object had when it was made (in a window not shown yet) and Qt tells them later only that
    // it is showing. A status bar they took for invisible they would never find.
    QAccessible::State state() const override
    {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.invisible = widget()->isHidden();
        return etat;
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* CreeBarreDEtatAccessible(const QString& classe, QObject* objet)
{
    if (classe == QLatin1String(BarreDEtat::staticMetaObject.className()) && objet->isWidgetType())
        return new BarreDEtatAccessible(static_cast<QWidget*>(objet));
    return nullptr;
}

} // namespace

BarreDEtat::BarreDEtat(QWidget* parent) : QFrame(parent)
{
    // Before any bar exists, so before any interface for one is asked for.
    static const bool fabriqueInstallee = [] {
        QAccessible::installFactory(CreeBarreDEtatAccessible);
        return true;
    }();
    Q_UNUSED(fabriqueInstallee);
}
