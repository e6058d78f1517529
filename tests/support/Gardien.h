#pragma once

#include "core/salle/Registre.h"

#include "Reglages.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <memory>
#include <string>

// The class rooms' keeper installed as the package installs it: owned by root, set-group-ID to
// the keeper's group (made, as a system group, when this machine has none, and then left for
// the next tests), in a folder of the test's that every account may cross, and named to the
// program's side for the test's process. Only root can: a test checks Pret() and skips
// otherwise. `programme` is the keeper built with the tests.
class GardienInstalle {
public:
    explicit GardienInstalle(const char* programme = KELVANE_REGISTRE)
    {
        if (::geteuid() != 0)
            return;
        if (!::getgrnam(GroupeRegistre))
            QProcess::execute(QStringLiteral("groupadd"), {QStringLiteral("--system"), QString::fromLatin1(GroupeRegistre)});
        const group* groupe = ::getgrnam(GroupeRegistre); // made meanwhile by another test, maybe
        if (!groupe)
            return;
        groupe_ = groupe->gr_gid;
        // A file system mounted nosuid would run it without its group.
        for (const QString& racine : {QStringLiteral("/tmp"), QCoreApplication::applicationDirPath()}) {
            struct statvfs systeme {};
            if (::statvfs(QFile::encodeName(racine).constData(), &systeme) == 0 && !(systeme.f_flag & ST_NOSUID)) {
                dossier_ = std::make_unique<QTemporaryDir>(racine + QStringLiteral("/kelvane-gardien-XXXXXX"));
                break;
            }
        }
        if (!dossier_ || !dossier_->isValid())
            return;
        chemin_ = QFile::encodeName(dossier_->filePath(QString::fromLatin1(NomProgrammeRegistre))).toStdString();
        if (!QFile::copy(QString::fromLocal8Bit(programme), QString::fromStdString(chemin_))
            || ::chmod(QFile::encodeName(dossier_->path()).constData(), 0755) != 0
            || ::chown(chemin_.c_str(), 0, groupe_) != 0 || ::chmod(chemin_.c_str(), 02755) != 0)
            return;
        ChangeCheminRegistre(chemin_);
        pret_ = true;
    }

    bool Pret() const { return pret_; }
    gid_t Groupe() const { return groupe_; }
    const std::string& Chemin() const { return chemin_; }

private:
    std::unique_ptr<QTemporaryDir> dossier_;
    std::string chemin_;
    gid_t groupe_ = 0;
    bool pret_ = false;
};
