#pragma once

#include "scores/Sco_dlg.h"
#include "scores/UKv_pwd.h"
#include "scores/UKv_sco.h"

// The score windows of a run, created together after the main window and kept to the end:
// the table, the password dialog and the name dialog, which the save and the erasure share.
struct FenetresScores {
    TFormScore tableau;
    TPasswordDlg motDePasse;
    TFNomdlg nom;
};
