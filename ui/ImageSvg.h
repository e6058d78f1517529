#pragma once

class QString;
class QWidget;

// Shows an SVG picture in a widget with a "pixmap" property (a label, a picture button),
// drawn for the pixel density of the widget's screen, again whenever the widget appears or
// changes screen. A picture given by a form is drawn once, at its design size in pixels, and
// Qt then stretches it on a high-density screen: stair-step edges and blurred lines. The form
// keeps its picture, for Qt Designer and as the design size; a label whose contents are
// scaled gets a picture of its own size.
void DessineSvgALaDensite(QWidget& image, const QString& source);
