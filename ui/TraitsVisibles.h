#pragma once

class QWidget;

// The contrast ratio a line that shows a control's bounds keeps against the window behind it
// (WCAG 2, non-text contrast).
inline constexpr double ContrasteMinimalDesTraits = 3.0;

// Makes the window's thin strokes visible under any desktop palette: a group's frame is drawn
// in a colour that stands out from the window (the default style draws it from a light,
// half-transparent picture, which vanishes on a dark window), and every edit field's caret is
// two pixels wide (one pixel is lost on a dark field). Call it once on every top-level window
// the program builds, before it is first shown.
void RendLesTraitsVisibles(QWidget& fenetre);
