#pragma once

#include "core/fichiers/ErreurES.h"
#include "core/scores/FichierScores.h"
#include "core/salle/RequeteRegistre.h"
#include "core/fichiers/SystemeFichiers.h"

#include <string>

// The keeper of a class room: a small program, kelvane-registre, installed beside Kelvane and
// set-group-ID to the system group that owns a room's score, lock, journal and password files
// (GroupeRegistre, an installation setting: kelvane). Pupils read the table directly but write nothing in the room themselves;
// each change goes through the keeper, which checks the room, opens its files and gives its
// group up before it reads the request. This side starts it with an empty environment, hands it
// the request on its standard input and reads its answer, each bounded.

// The keeper refused the request or failed to make the change: its French reason, told as it
// gave it. Nothing was changed.
class RefusDuGardien : public ErreurExpliquee {
public:
    explicit RefusDuGardien(const std::string& raison);
};

// True when the table of the current folder is kept by the keeper: its score file belongs to
// the keeper's group. Every account's change then goes through the keeper, which keeps the
// files' group, the teacher's included.
bool DossierGarde(SystemeFichiers& systeme = SystemePosix());

// The keeper's program: kelvane-registre in the installed program's own folder. Tests that
// install one elsewhere name it here; nothing a user sets changes it.
const std::string& CheminRegistre();
void ChangeCheminRegistre(std::string chemin);

// Runs the keeper on the current folder with `requete`, waiting in `politique`'s way (its
// `patiente` runs between two looks at the answer, its `continuer` is asked as for a lock held
// by another change: the keeper itself gives up after a short wait, answers Occupe, and is asked
// again). Returns the keeper's answer when it is Fait or MotDePasseRefuse; throws RefusDuGardien
// when it refused, ErreurES saying why it could not be asked, and AttenteAbandonnee when the
// person gave up waiting.
ReponseRegistre DemandeAuRegistre(const RequeteRegistre& requete, const PolitiqueAttente& politique = {});

// The save and the erasure of the score window, in the current folder: through the keeper where
// it keeps the table, directly otherwise (AjouteScore, EffaceJoueur). The password goes with the
// erasure for the keeper, which checks it again (RefusDuGardien when it is not the password in
// force); elsewhere the password dialog has checked it.
void AjouteScoreAuDossier(const Score& score, const PolitiqueAttente& politique = {});
IssueEffacement EffaceJoueurDuDossier(const std::string& nom, const std::string& motDePasse,
                                      const PolitiqueAttente& politique = {});

// Whether `saisi` is the password in force in a folder the keeper keeps, asked of the keeper.
bool MotDePasseAccepteParRegistre(const std::string& saisi);
