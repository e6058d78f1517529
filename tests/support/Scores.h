#pragma once

#include "core/scores/Score.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <string>
#include <vector>

// Score records for the tests. Each carries non-zero bytes where the layout has no meaning
// (name tail, alignment), so that a record that is only moved or copied can be recognised
// byte for byte.
inline OctetsScore ScoreDeTest(const std::string& nom, std::int32_t note, std::int32_t repTot = 40)
{
    OctetsScore octets = EncodeScore(Score{nom, 36526, "Ang", repTot, repTot / 2, note});
    for (std::size_t i = 1 + nom.size(); i < 16; ++i)
        octets[i] = static_cast<unsigned char>(0xA0 + i);
    return octets;
}

inline QByteArray OctetsDe(const OctetsScore& score)
{
    return QByteArray(reinterpret_cast<const char*>(score.data()), static_cast<qsizetype>(score.size()));
}

inline QByteArray FichierDe(const std::vector<OctetsScore>& scores)
{
    QByteArray fichier;
    for (const OctetsScore& score : scores)
        fichier += OctetsDe(score);
    return fichier;
}

// The records of file bytes, the count rounded down as the program reads it.
inline std::vector<OctetsScore> ScoresDe(const QByteArray& fichier)
{
    std::vector<OctetsScore> scores(static_cast<std::size_t>(fichier.size()) / TailleScore);
    for (std::size_t i = 0; i < scores.size(); ++i)
        std::copy_n(fichier.constData() + i * TailleScore, TailleScore, scores[i].begin());
    return scores;
}

// Records named "J0", "J1", ... with the given marks.
inline std::vector<OctetsScore> JoueursNotes(const QList<int>& notes)
{
    std::vector<OctetsScore> scores;
    for (qsizetype i = 0; i < notes.size(); ++i)
        scores.push_back(ScoreDeTest("J" + std::to_string(i), notes[i], static_cast<int>(i) + 1));
    return scores;
}
