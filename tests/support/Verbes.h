#pragma once

#include "core/verbes/ChargeVerbes.h"
#include "core/exercice/Exercice.h"
#include "core/verbes/TrieTraductions.h"

#include <QByteArray>

#include <memory>

// Verb lines and drill states for the tests, Windows-1252 with CR LF as the shipped files.

// Three English verbs. In the order of the translations (Theme mode) they are go (aller),
// begin (commencer), be (être); in file order (Version mode) begin, go, be.
inline const QByteArray VerbesAnglais = QByteArrayLiteral(
    "begin*began*begun*commencer\r\n"
    "go*went*gone*aller\r\n"
    "be*was*been*\xEAtre\r\n");

// Line `numero` of a made-up file: "inf<n>*pre<n>*par<n>*trad<n>".
inline QByteArray LigneVerbe(int numero)
{
    const QByteArray n = QByteArray::number(numero);
    return "inf" + n + "*pre" + n + "*par" + n + "*trad" + n + "\r\n";
}

inline QByteArray FichierDeVerbes(int premier, int dernier)
{
    QByteArray contenu;
    for (int i = premier; i <= dernier; ++i)
        contenu += LigneVerbe(i);
    return contenu;
}

// The state after a load of three verbs, both tables filled as the loader fills them. The
// drill state is large: tests keep it on the heap.
inline std::unique_ptr<EtatExercice> EtatAvecTroisVerbes()
{
    auto etat = std::make_unique<EtatExercice>();
    const LectureVerbes lecture = AnalyseVerbes("go*went*gone*aller\r\nbe*was*been*\xEAtre\r\n"
                                                "do*did*done*faire\r\n");
    etat->verbesDuFichier = lecture.verbes;
    TrieTraductions(*etat);
    return etat;
}
