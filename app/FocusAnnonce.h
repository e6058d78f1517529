#pragma once

class QString;
class QWidget;

// A screen reader speaks the control that takes the focus, not the faces or the colours: the
// control is given the focus with what it should say. A control that kept the focus while the
// window was refilled in silence is told to screen readers as focused anew: it has something
// new to say.
void DonneLeFocusEtAnnonce(QWidget& controle, const QString& annonce);
