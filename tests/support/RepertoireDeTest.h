#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// A fresh, empty working directory for one test: the program reads and writes its files in
// the current directory, so each test gets its own and leaves nothing behind.
class RepertoireDeTest {
public:
    // `modele`: where and under what name to make it, as QTemporaryDir takes it; by default in
    // the system's temporary directory.
    explicit RepertoireDeTest(const QString& modele = {})
        : ancien_(QDir::currentPath()), dossier_(modele.isEmpty() ? QDir::tempPath() + QStringLiteral("/kelvane-test-XXXXXX") : modele)
    {
        QVERIFY2(dossier_.isValid(), "temporary directory");
        QDir::setCurrent(dossier_.path());
    }
    ~RepertoireDeTest() { QDir::setCurrent(ancien_); }
    RepertoireDeTest(const RepertoireDeTest&) = delete;
    RepertoireDeTest& operator=(const RepertoireDeTest&) = delete;

    // With the system's separators, as the program's messages name its files.
    QString chemin(const QString& nom) const
    {
        return QDir::toNativeSeparators(dossier_.filePath(nom));
    }

    void ecris(const QString& nom, const QByteArray& octets) const
    {
        QFile fichier(chemin(nom));
        QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(fichier.write(octets), octets.size());
    }

    QByteArray lis(const QString& nom) const
    {
        QFile fichier(chemin(nom));
        if (!fichier.open(QIODevice::ReadOnly))
            return {};
        return fichier.readAll();
    }

    bool existe(const QString& nom) const { return QFile::exists(chemin(nom)); }

private:
    QString ancien_;
    QTemporaryDir dossier_;
};
