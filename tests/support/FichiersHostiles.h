#pragma once

// What the hostile-file tests share: files of random bytes written piece by piece (so the test
// itself stays small), the time and the peak memory a read costs, and a run on a thread of its
// own so that a reader stuck on a file that never ends fails the test instead of hanging it.

#include "support/RepertoireDeTest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <type_traits>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool SousSanitiseur = true;
#elif defined(__has_feature)
inline constexpr bool SousSanitiseur = __has_feature(address_sanitizer);
#else
inline constexpr bool SousSanitiseur = false;
#endif

inline constexpr qint64 Mo = 1 << 20;

// Appends `taille` random bytes, one megabyte at a time. Without Ctrl-Z, a text reader cannot
// stop early at the end-of-text byte, which random bytes hold every 256 bytes or so.
enum class CtrlZ { Permis, Exclu };
inline void AjouteAleatoire(QFile& fichier, qint64 taille, CtrlZ ctrlZ = CtrlZ::Permis)
{
    QByteArray morceau(Mo, Qt::Uninitialized);
    for (qint64 reste = taille; reste > 0; reste -= morceau.size()) {
        morceau.resize(std::min(reste, Mo));
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(morceau.data()),
                                              morceau.size() / 4);
        if (ctrlZ == CtrlZ::Exclu)
            morceau.replace('\x1A', '\x1B');
        QCOMPARE(fichier.write(morceau), morceau.size());
    }
}

// A field of /proc/self/status, in kB.
inline qint64 StatutKo(const QByteArray& champ)
{
    QFile statut("/proc/self/status");
    if (!statut.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray& ligne : statut.readAll().split('\n'))
        if (ligne.startsWith(champ + ':'))
            return ligne.mid(champ.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

struct Cout {
    qint64 millisecondes = 0;
    qint64 croissancePicKo = 0; // how far the peak resident memory rose above the start
};

// Runs `lecture` and measures it. The kernel's peak (VmHWM) is reset first where it allows it,
// so that the peak of an earlier test does not hide this one's.
template <typename Lecture>
Cout Mesure(Lecture lecture)
{
    QFile remiseAZero("/proc/self/clear_refs");
    if (remiseAZero.open(QIODevice::WriteOnly))
        remiseAZero.write("5");
    remiseAZero.close();
    const qint64 depart = std::max(StatutKo("VmRSS"), 0LL);
    QElapsedTimer chrono;
    chrono.start();
    lecture();
    Cout cout;
    cout.millisecondes = chrono.elapsed();
    cout.croissancePicKo = StatutKo("VmHWM") - depart;
    qInfo("%lld ms, pic de mémoire +%lld Ko", cout.millisecondes, cout.croissancePicKo);
    return cout;
}

// Runs `lecture` on a detached thread and hands back its result, or rethrows its exception,
// when it ends within `delai`; nothing when it is still running then (the stuck thread ends with
// the process). What `lecture` uses must outlive it: capture it by value.
template <typename Lecture>
auto FinitAvant(std::chrono::milliseconds delai, Lecture lecture)
    -> std::optional<std::future<std::invoke_result_t<Lecture>>>
{
    std::packaged_task<std::invoke_result_t<Lecture>()> tache(std::move(lecture));
    auto resultat = tache.get_future();
    std::thread(std::move(tache)).detach();
    if (resultat.wait_for(delai) != std::future_status::ready)
        return std::nullopt;
    return resultat;
}

// The rows of a table of paths that name no regular file: a directory, a named pipe (which
// would block an open until a writer came), a socket (which no open takes) and /dev/zero
// (which never ends).
inline void CiblesQuiNeSontPasDesFichiers()
{
    QTest::addColumn<QString>("cible"); // what the file name points to; "tube" makes a pipe
    QTest::newRow("dossier") << QStringLiteral("dossier");
    QTest::newRow("tube nommé") << QStringLiteral("tube");
    QTest::newRow("socket") << QStringLiteral("socket");
    QTest::newRow("/dev/zero, sans fin") << QStringLiteral("/dev/zero");
}

// A Unix socket bound at `chemin`; its name stays once the socket is closed.
inline void CreeSocket(const QString& chemin)
{
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray local = chemin.toLocal8Bit();
    QVERIFY(static_cast<std::size_t>(local.size()) < sizeof adresse.sun_path);
    std::copy(local.begin(), local.end(), adresse.sun_path);
    const int prise = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(prise >= 0);
    const int lie = ::bind(prise, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse);
    ::close(prise);
    QCOMPARE(lie, 0);
}

// Makes `nom`, in the test's directory, a symbolic link to `cible` of the table above.
inline void LieVersCible(const RepertoireDeTest& repertoire, const QString& cible, const QString& nom)
{
    if (cible == "dossier")
        QVERIFY(QDir::current().mkdir(cible));
    if (cible == "tube")
        QCOMPARE(mkfifo(repertoire.chemin(cible).toLocal8Bit().constData(), 0600), 0);
    if (cible == "socket")
        CreeSocket(repertoire.chemin(cible));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QFile::link(cible, repertoire.chemin(nom)));
}
