#pragma once

class QWidget;

// Makes the window's focused control show its focus from the moment the window opens.
// The usual styles (Fusion among them) draw the focus frame of a radio button or a check box
// only once the user has moved the focus with the keyboard in that window, and Fusion marks a
// focused push button only as it marks the default one; until then the control that holds the
// focus, and takes Enter or Space, looks like the others. Call it once on every top-level
// window the program builds, before it is first shown.
void MontreToujoursLeFocus(QWidget& fenetre);
