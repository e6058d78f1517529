#pragma once

class QApplication;

// Installs the toolkit's French translations, so that its built-in texts (the context menus of
// the edit fields, the standard buttons) are French like the rest of the program, whatever the
// user's locale. The translator lives as long as the application. Without the translation
// files the toolkit keeps its English texts.
void ChargeTraductionsQt(QApplication& application);
