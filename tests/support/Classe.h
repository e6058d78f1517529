#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

// A class as a school sets it up: a teacher and two pupils, real accounts of this machine,
// each with a group of their own (as Debian makes them) and all three in the class's group.
// Made for one test with groupadd and useradd, and removed when it ends. Only root can make
// accounts: a test checks Prete() and skips otherwise.
class Classe {
public:
    struct Compte {
        QByteArray nom;
        uid_t uid = 0;
        gid_t gid = 0; // the account's own group
    };

    // The names start with `prefixe` (a few letters) and the test process's number, so that
    // tests running at the same time never share an account.
    explicit Classe(const char* prefixe = "kv")
    {
        if (::geteuid() != 0)
            return;
        const QByteArray racine = prefixe + QByteArray::number(::getpid());
        groupe_ = racine + 'g';
        professeur_.nom = racine + 'p';
        eleves_[0].nom = racine + 'a';
        eleves_[1].nom = racine + 'b';
        Retire(); // left behind by an earlier process of the same number
        if (!Commande("groupadd", {QString::fromLatin1(groupe_)}))
            return;
        for (Compte* compte : {&professeur_, &eleves_[0], &eleves_[1]}) {
            if (!Commande("useradd", {QStringLiteral("-M"), QStringLiteral("-U"), QStringLiteral("-G"),
                                      QString::fromLatin1(groupe_), QStringLiteral("-s"),
                                      QStringLiteral("/usr/sbin/nologin"), QStringLiteral("-d"),
                                      QStringLiteral("/nonexistent"), QString::fromLatin1(compte->nom)}))
                return;
            const passwd* entree = ::getpwnam(compte->nom.constData());
            if (!entree)
                return;
            compte->uid = entree->pw_uid;
            compte->gid = entree->pw_gid;
        }
        const group* entree = ::getgrnam(groupe_.constData());
        if (!entree)
            return;
        gidGroupe_ = entree->gr_gid;
        prete_ = true;
    }
    ~Classe() { Retire(); }
    Classe(const Classe&) = delete;
    Classe& operator=(const Classe&) = delete;

    bool Prete() const { return prete_; }

    // Makes the teacher a member of the group `nom` too, as the administrator does for the
    // keeper's group; the membership goes with the account.
    bool AjouteProfesseurAuGroupe(const char* nom) const
    {
        return Commande("usermod", {QStringLiteral("-a"), QStringLiteral("-G"), QString::fromLatin1(nom),
                                    QString::fromLatin1(professeur_.nom)});
    }
    bool RetireProfesseurDuGroupe(const char* nom) const
    {
        return Commande("gpasswd", {QStringLiteral("-d"), QString::fromLatin1(professeur_.nom), QString::fromLatin1(nom)});
    }
    const Compte& Professeur() const { return professeur_; }
    const Compte& Eleve(int i) const { return eleves_[i]; }
    const QByteArray& NomGroupe() const { return groupe_; }
    gid_t Groupe() const { return gidGroupe_; }

    // What a child process run as an account did: whether `travail` returned, and the text of
    // what it threw.
    struct Issue {
        bool reussie = false;
        QString erreur;
    };

    // Runs `travail` in a child process as `compte`, with its groups and the default umask 022,
    // as the account's own session would.
    static Issue EnTantQue(const Compte& compte, const std::function<void()>& travail)
    {
        return DansUnProcessus(travail, &compte);
    }

    // Runs `travail` in a child process: as `compte` when one is given (as EnTantQue does), as
    // this process otherwise.
    static Issue DansUnProcessus(const std::function<void()>& travail, const Compte* compte = nullptr)
    {
        return Attend(Demarre(travail, compte));
    }

    // A child process started by Demarre, and the pipe on which it tells what it threw.
    struct Processus {
        pid_t pid = -1;
        int tube = -1;
    };

    // Starts `travail` in a child process, as `compte` when one is given, and returns at once:
    // the test does its own part meanwhile, then Attend. Every child a test runs side by side is
    // started this way, from the test's one thread: a child forked while another thread of the
    // test runs may inherit a lock that thread held (the allocator's, the account database's)
    // and wait on it for ever.
    static Processus Demarre(const std::function<void()>& travail, const Compte* compte = nullptr)
    {
        int tube[2];
        if (::pipe(tube) != 0)
            return {};
        const pid_t enfant = ::fork();
        if (enfant == 0) {
            ::close(tube[0]);
            if (compte && !Devient(*compte))
                ::_exit(3);
            int code = 0;
            try {
                travail();
            } catch (const std::exception& erreur) {
                [[maybe_unused]] const ssize_t n = ::write(tube[1], erreur.what(), std::strlen(erreur.what()));
                code = 1;
            }
            ::_exit(code);
        }
        ::close(tube[1]);
        if (enfant < 0) {
            ::close(tube[0]);
            return {};
        }
        return {enfant, tube[0]};
    }

    // Waits for a child that Demarre started, and tells how it ended.
    static Issue Attend(const Processus& processus)
    {
        if (processus.pid < 0)
            return {false, QStringLiteral("pipe or fork failed")};
        QByteArray texte;
        char morceau[512];
        for (ssize_t n; (n = ::read(processus.tube, morceau, sizeof morceau)) > 0;)
            texte.append(morceau, n);
        ::close(processus.tube);
        int statut = 0;
        ::waitpid(processus.pid, &statut, 0);
        return {WIFEXITED(statut) && WEXITSTATUS(statut) == 0, QString::fromUtf8(texte)};
    }

    // Makes the calling process `compte`, with its groups and the default umask 022; for a
    // child process that the test starts, and kills, itself.
    static bool Devient(const Compte& compte)
    {
        if (::initgroups(compte.nom.constData(), compte.gid) != 0 || ::setgid(compte.gid) != 0
            || ::setuid(compte.uid) != 0)
            return false;
        ::umask(022);
        return true;
    }

private:
    // The account files are locked while one of these runs: tests running at the same time
    // take turns.
    static bool Commande(const char* programme, const QStringList& arguments)
    {
        for (int essai = 0; essai < 100; ++essai) {
            if (QProcess::execute(QString::fromLatin1(programme), arguments) == 0)
                return true;
            QThread::msleep(50);
        }
        qWarning("%s %s: failed", programme, qPrintable(arguments.join(' ')));
        return false;
    }

    void Retire() const
    {
        for (const Compte* compte : {&professeur_, &eleves_[0], &eleves_[1]})
            if (!compte->nom.isEmpty() && ::getpwnam(compte->nom.constData()))
                Commande("userdel", {QString::fromLatin1(compte->nom)});
        if (!groupe_.isEmpty() && ::getgrnam(groupe_.constData()))
            Commande("groupdel", {QString::fromLatin1(groupe_)});
    }

    QByteArray groupe_;
    Compte professeur_;
    Compte eleves_[2];
    gid_t gidGroupe_ = 0;
    bool prete_ = false;
};
