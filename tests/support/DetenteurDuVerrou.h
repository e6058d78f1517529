#pragma once

#include "core/scores/FichierScores.h"

#include <QtTest>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// Another process holding the lock of KELVANE.LCK in the current directory, from its
// creation until Libere(), or until it is dropped.
class DetenteurDuVerrou {
public:
    DetenteurDuVerrou()
    {
        int pret[2];
        QVERIFY(::pipe(pret) == 0 && ::pipe(ordre_) == 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ordre_[1]); // so that the read below ends once the parent closes its end
            int raison = 0;
            Descripteur verrou = VerrouilleFichierVerrou(SystemePosix(), PolitiqueAttente{}, raison);
            [[maybe_unused]] const ssize_t ecrit = ::write(pret[1], "v", 1);
            char octet;
            [[maybe_unused]] const ssize_t lu = ::read(ordre_[0], &octet, 1); // until Libere()
            ::_exit(verrou.Ouvert() ? 0 : 1);
        }
        ::close(ordre_[0]);
        ::close(pret[1]);
        char octet = 0;
        QCOMPARE(::read(pret[0], &octet, 1), ssize_t{1});
        ::close(pret[0]);
    }
    ~DetenteurDuVerrou()
    {
        if (pid_ > 0)
            ::kill(pid_, SIGKILL);
        Libere();
    }

    // The process lets go of the lock and ends.
    void Libere()
    {
        if (pid_ <= 0)
            return;
        ::close(ordre_[1]);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    int ordre_[2] = {-1, -1};
};
