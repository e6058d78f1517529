#include "app/LigneDeCommande.h"

#include "app/SaisieMotDePasse.h"
#include "app/SortieTerminal.h"
#include "core/fichiers/Chemins.h"
#include "core/fichiers/DossierTravail.h"
#include "core/fichiers/ErreurES.h"
#include "core/scores/ExportScores.h"
#include "core/motdepasse/MotDePasse.h"
#include "core/salle/PreparationClasse.h"
#include "core/verbes/VerbesLivres.h"
#include "ui/TexteQt.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <stdlib.h>

namespace {

// The command failed (a file, a folder, a refused password); 2 is a mistake on the command line.
constexpr int CodeErreurFichier = 1;
constexpr int CodeErreurUtilisation = 2;

constexpr const char* Utilisation =
    "Utilisation : kelvane [--dossier DOSSIER] [--exporter-scores FICHIER]\n"
    "              kelvane [--dossier DOSSIER] --mot-de-passe\n"
    "              kelvane --preparer-classe DOSSIER --groupe GROUPE\n"
    "\n"
    "Sans option, Kelvane ouvre sa fenêtre d'exercices.\n"
    "\n"
    "  --dossier DOSSIER\n"
    "      travaille dans DOSSIER (par exemple le dossier d'une classe) au lieu du dossier\n"
    "      propre à l'utilisateur ; la variable KELVANE_DOSSIER fait de même\n"
    "  --exporter-scores FICHIER\n"
    "      écrit le tableau des scores du dossier de travail dans FICHIER, sans ouvrir de\n"
    "      fenêtre : un classeur OpenDocument pour un nom en .ods, sinon un fichier CSV\n"
    "      (UTF-8, champs séparés par « ; ») ; « - » ou /dev/stdout écrit sur la sortie\n"
    "      standard, à la suite de ce qu'elle tient\n"
    "  --mot-de-passe\n"
    "      règle le mot de passe qui protège l'effacement des scores du dossier de travail :\n"
    "      il est demandé deux fois sans s'afficher, ou lu sur l'entrée standard quand ce\n"
    "      n'est pas un terminal, et seul son hachage est enregistré dans KELVANE.PWD\n"
    "  --preparer-classe DOSSIER --groupe GROUPE\n"
    "      prépare (ou répare) le dossier d'une classe, à lancer depuis le compte du\n"
    "      professeur : les élèves du groupe y enregistrent leurs scores sans pouvoir\n"
    "      ajouter, remplacer ni supprimer de fichier\n"
    "  -h, --help\n"
    "      affiche cette aide\n"
    "  --version\n"
    "      affiche la version de Kelvane\n"
    "\n"
    "Une option qui attend une valeur la prend aussi après « = » : --exporter-scores=scores.ods.\n"
    "Chaque option est donnée une fois au plus, et une seule commande à la fois.\n";

// What the command line asks for. The help wins over the command given beside it.
struct Demande {
    bool aide = false;
    std::optional<std::string> dossier;
    bool version = false;
    bool motDePasse = false;
    std::optional<std::string> destinationExport;
    std::optional<std::string> dossierClasse;
    std::optional<std::string> groupeClasse;
};

// One option of the program. One with a value takes it as the next argument or after "=".
struct Option {
    std::string_view nom;
    std::string_view court;  // a one-letter spelling, or nothing
    std::string_view valeur; // what the value is, for the messages; nothing for an option without one
    void (*retiens)(Demande& demande, std::string valeur);
};

constexpr Option Options[] = {
    {"--help", "-h", {}, [](Demande& demande, std::string) { demande.aide = true; }},
    {"--dossier", {}, "le chemin du dossier de travail",
     [](Demande& demande, std::string dossier) { demande.dossier = std::move(dossier); }},
    {"--version", {}, {}, [](Demande& demande, std::string) { demande.version = true; }},
    {"--mot-de-passe", {}, {}, [](Demande& demande, std::string) { demande.motDePasse = true; }},
    {"--exporter-scores", {}, "le nom du fichier à écrire",
     [](Demande& demande, std::string fichier) { demande.destinationExport = std::move(fichier); }},
    {"--preparer-classe", {}, "le dossier de la classe",
     [](Demande& demande, std::string dossier) { demande.dossierClasse = std::move(dossier); }},
    {"--groupe", {}, "le groupe des élèves",
     [](Demande& demande, std::string groupe) { demande.groupeClasse = std::move(groupe); }},
};

// The toolkit's own options, which the application object reads and takes out of the
// arguments when the window opens: they pass here as they are. The toolkit reads "-x" and
// "--x" alike, and the "=" form of only a few of them.
constexpr std::string_view OptionsQtAvecValeur[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowicon", "icon", "qwindowtitle", "title", "session", "style", "stylesheet", "display",
    "name", "visual",
};
constexpr std::string_view OptionsQtSansValeur[] = {
    "reverse", "testability", "nograb", "dograb", "widgetcount", "qdevel", "qdebug",
};
constexpr std::string_view OptionsQtAvecEgal[] = {"style=", "stylesheet=", "qmljsdebugger="};

// How many arguments a toolkit option starting at `argument` takes: 0 when it is none of them.
int ArgumentsQt(std::string_view argument, bool valeurSuit)
{
    if (!argument.starts_with('-'))
        return 0;
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const auto parmi = [argument](const auto& noms) {
        return std::find(std::begin(noms), std::end(noms), argument) != std::end(noms);
    };
    const auto commencePar = [argument](std::string_view debut) { return argument.starts_with(debut); };
    if (parmi(OptionsQtSansValeur)
        || std::any_of(std::begin(OptionsQtAvecEgal), std::end(OptionsQtAvecEgal), commencePar))
        return 1;
    if (parmi(OptionsQtAvecValeur))
        return valeurSuit ? 2 : 1;
    return 0;
}

// A mistake on the command line, told with the usage.
struct ErreurUtilisation {
    std::string message;
};

std::string Visible(std::string_view argument)
{
    return "« " + Affichable(argument) + " »";
}

const Option* Cherche(std::string_view nom)
{
    for (const Option& option : Options)
        if (nom == option.nom || (!option.court.empty() && nom == option.court))
            return &option;
    return nullptr;
}

// The commands that open no window run one at a time: with two, which is meant is unclear.
void RefuseDeuxCommandes(const Demande& demande)
{
    const std::pair<bool, const char*> commandes[] = {
        {demande.version, "--version"},
        {demande.motDePasse, "--mot-de-passe"},
        {demande.destinationExport.has_value(), "--exporter-scores"},
        {demande.dossierClasse.has_value(), "--preparer-classe"},
    };
    const char* premiere = nullptr;
    for (const auto& [donnee, nom] : commandes) {
        if (!donnee)
            continue;
        if (premiere)
            throw ErreurUtilisation{std::string(premiere) + " et " + nom
                                    + " sont deux commandes : une seule à la fois"};
        premiere = nom;
    }
}

Demande LitDemande(int argc, char** argv)
{
    Demande demande;
    std::vector<const Option*> donnees;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (const int pris = ArgumentsQt(argument, i + 1 < argc)) {
            i += pris - 1;
            continue;
        }
        const std::size_t egal =
            argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
        const std::string_view nom = argument.substr(0, egal);
        const Option* option = Cherche(nom);
        if (!option)
            throw ErreurUtilisation{argument.starts_with('-')
                                        ? "option inconnue " + Visible(nom)
                                        : "argument inattendu " + Visible(argument)};
        const std::string nomOption(option->nom);
        if (std::find(donnees.begin(), donnees.end(), option) != donnees.end())
            throw ErreurUtilisation{"l'option " + nomOption + " est donnée deux fois"};
        donnees.push_back(option);

        std::string valeur;
        if (option->valeur.empty()) {
            if (egal != std::string_view::npos)
                throw ErreurUtilisation{"l'option " + nomOption + " ne prend pas de valeur"};
        } else {
            if (egal != std::string_view::npos)
                valeur = argument.substr(egal + 1);
            else if (i + 1 < argc)
                valeur = argv[++i];
            if (valeur.empty())
                throw ErreurUtilisation{"l'option " + nomOption + " attend "
                                        + std::string(option->valeur)};
        }
        option->retiens(demande, std::move(valeur));
    }
    if (demande.dossierClasse.has_value() != demande.groupeClasse.has_value())
        throw ErreurUtilisation{"--preparer-classe attend le dossier de la classe, puis --groupe et "
                                "le groupe de ses élèves"};
    RefuseDeuxCommandes(demande);
    return demande;
}

// Runs one command; what stopped it is told on the standard error, in French.
template <typename Commande>
int Execute(Commande commande)
{
    try {
        commande();
        return 0;
    } catch (const std::exception& erreur) {
        SignaleErreur(TexteErreur(erreur));
        return CodeErreurFichier;
    }
}

// A command run from a terminal or a script has nobody to answer a question: it waits for the
// other instance to finish, and says why it is waiting, as the window does.
PolitiqueAttente AttenteDite()
{
    PolitiqueAttente politique;
    politique.continuer = [](std::chrono::seconds attendu) {
        SignaleErreur("une autre instance modifie le fichier des scores ; attente depuis "
                      + std::to_string(attendu.count()) + " s qu'elle ait fini…");
        return true;
    };
    return politique;
}

int Exporte(const std::string& destination)
{
    // Written to a pipe whose reader has gone, the export is to end with an error message, not
    // be killed by the signal (Windows sends none).
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    return Execute([&] {
        // A relative name is from the folder the command was typed in, not the working folder.
        const std::string fichier =
            destination == SortieStandard ? destination : std::filesystem::absolute(destination).string();
        EntreDans(ChoisitDossierTravail());
        if (const std::string avis = ExporteScores(fichier, SystemePosix(), AttenteDite()); !avis.empty())
            SignaleErreur(avis);
    });
}

int RefuseMotDePasse(const std::string& raison)
{
    SignaleErreur(raison + " ; le mot de passe n'a pas changé.");
    return CodeErreurFichier;
}

// The password is compared with what the password dialog takes, Windows-1252 text: a character
// that the dialog could not take could never be typed there.
int RegleMotDePasse()
{
    if (const int code = Execute([] { EntreDans(ChoisitDossierTravail()); }))
        return code;
    const SaisieMotDePasse saisie = LitNouveauMotDePasse();
    if (!saisie.refus.empty())
        return RefuseMotDePasse(saisie.refus);
    const std::optional<std::string> motDePasse = DepuisQt(QString::fromLocal8Bit(saisie.motDePasse));
    if (!motDePasse)
        return RefuseMotDePasse("ce mot de passe contient un caractère que la fenêtre du mot de "
                                "passe ne peut pas recevoir");
    if (motDePasse->empty())
        return RefuseMotDePasse("un mot de passe vide ne protégerait rien");
    return Execute([&] {
        EnregistreMotDePasse(*motDePasse);
        Dit(stdout, "Kelvane : mot de passe enregistré dans " + CheminFichier(NomFichierMotDePasse) + ".");
    });
}

int PrepareLaClasse(const std::string& dossier, const std::string& groupe)
{
    const RapportClasse rapport = PrepareClasse(dossier, groupe, DossierVerbesLivres());
    for (const std::string& fait : rapport.faits)
        std::printf("%s\n", fait.c_str());
    for (const std::string& probleme : rapport.problemes)
        std::fprintf(stderr, "Kelvane : %s\n", probleme.c_str());
    return rapport.problemes.empty() ? 0 : CodeErreurFichier;
}

} // namespace

std::optional<int> CommandeSansFenetre(int argc, char** argv)
{
    Demande demande;
    try {
        demande = LitDemande(argc, argv);
    } catch (const ErreurUtilisation& erreur) {
        std::fprintf(stderr, "Kelvane : %s.\n\n%s", erreur.message.c_str(), Utilisation);
        return CodeErreurUtilisation;
    }
    // The rest of the program finds the working folder there, so the option wins over the
    // variable.
    if (demande.dossier) {
#ifdef _WIN32
        ::_putenv_s("KELVANE_DOSSIER", demande.dossier->c_str());
#else
        ::setenv("KELVANE_DOSSIER", demande.dossier->c_str(), 1);
#endif
    }
    if (demande.aide) {
        std::fputs(Utilisation, stdout);
        return 0;
    }
    if (demande.version) {
        std::fputs("Kelvane " KELVANE_VERSION "\n", stdout);
        return 0;
    }
    if (demande.destinationExport)
        return Exporte(*demande.destinationExport);
    if (demande.motDePasse)
        return RegleMotDePasse();
    if (demande.dossierClasse)
        return PrepareLaClasse(*demande.dossierClasse, *demande.groupeClasse);
    return std::nullopt;
}
