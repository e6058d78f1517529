#include "app/FocusAnnonce.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

void DonneLeFocusEtAnnonce(QWidget& controle, const QString& annonce)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Said with the control, as its description.
    controle.setAccessibleDescription(annonce);
#endif
    if (controle.hasFocus()) {
        QAccessibleEvent focus(&controle, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    } else {
        controle.setFocus();
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Announced after the focus: a screen reader that takes announcements speaks a focus before
    // the description changed just before it, and would say the verb before.
    QAccessibleAnnouncementEvent annonceAccessible(&controle, annonce);
    QAccessible::updateAccessibility(&annonceAccessible);
#endif
}
