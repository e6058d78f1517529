#pragma once

// Keys typed while a modal window opens. Until the window manager gives the new window the
// keyboard, the X server sends the keys to the window that had it, or to the menu that started
// the command; Qt drops every key meant for a window that the modal window blocks, so a name
// typed fast into a dialog as it opens lost its first letters. On X, once this was called,
// such keys are held and sent again to the modal window, in their order, as soon as it has the
// keyboard; keys typed meanwhile wait behind them. Elsewhere it does nothing.
void GardeLaFrappeAvantLesDialogues();
