#include "app/SaisieMotDePasse.h"

#include "core/motdepasse/MotDePasse.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <optional>
#include <unistd.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <termios.h>
#endif

namespace {

#ifdef _WIN32
// The console's echo off for the time it lives; Windows gives the console its settings back when
// the program ends, however it ends.
class SansEcho {
public:
    SansEcho() : console_(::GetStdHandle(STD_INPUT_HANDLE))
    {
        actif_ = ::GetConsoleMode(console_, &avant_)
              && ::SetConsoleMode(console_, avant_ & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    }
    ~SansEcho()
    {
        if (actif_)
            ::SetConsoleMode(console_, avant_);
    }
    SansEcho(const SansEcho&) = delete;
    SansEcho& operator=(const SansEcho&) = delete;

private:
    HANDLE console_;
    DWORD avant_ = 0;
    bool actif_ = false;
};
#else

// The terminal's settings while the echo is off, so that an interrupt restores them: a shell
// left without echo would hide everything typed next.
termios terminalAvant{};

void RestaureTerminal()
{
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminalAvant);
}

void RestaureEtTermine(int signal)
{
    RestaureTerminal();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Echo off for the time it lives; the line end the person types is still shown.
class SansEcho {
public:
    SansEcho()
    {
        if (::tcgetattr(STDIN_FILENO, &terminalAvant) != 0)
            return;
        termios sansEcho = terminalAvant;
        sansEcho.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        sansEcho.c_lflag |= ECHONL;
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            std::signal(signal, RestaureEtTermine);
        actif_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &sansEcho) == 0;
    }
    ~SansEcho()
    {
        if (actif_)
            RestaureTerminal();
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            std::signal(signal, SIG_DFL);
    }
    SansEcho(const SansEcho&) = delete;
    SansEcho& operator=(const SansEcho&) = delete;

private:
    bool actif_ = false;
};
#endif

struct Ligne {
    std::string texte; // no more than one byte past the longest password
    bool tropLongue = false;
};

// One line of standard input, without its line end (LF, or CR LF). Read a byte at a time, so
// that nothing past the line is taken from a pipe, and kept no further than a password can be
// long. Nothing when the input ends before any character or line end, or fails.
std::optional<Ligne> LitLigne()
{
    Ligne ligne;
    for (;;) {
        char octet = 0;
        const ssize_t lu = ::read(STDIN_FILENO, &octet, 1);
        if (lu < 0 && errno == EINTR)
            continue;
        if (lu <= 0) {
            if (ligne.texte.empty())
                return std::nullopt;
            break;
        }
        if (octet == '\n')
            break;
        if (ligne.texte.size() <= LongueurMaxMotDePasse)
            ligne.texte.push_back(octet);
        else
            ligne.tropLongue = true;
    }
    if (!ligne.texte.empty() && ligne.texte.back() == '\r')
        ligne.texte.pop_back();
    ligne.tropLongue = ligne.tropLongue || ligne.texte.size() > LongueurMaxMotDePasse;
    return ligne;
}

// The echo goes off before the question is shown: what the person types once they see it is
// neither shown nor discarded with what was typed ahead.
std::optional<Ligne> Demande(const char* invite)
{
    const SansEcho sansEcho;
    std::fputs(invite, stderr);
    std::fflush(stderr);
    return LitLigne();
}

SaisieMotDePasse Refus(const char* raison)
{
    return {{}, raison};
}

SaisieMotDePasse Verifiee(const std::optional<Ligne>& ligne)
{
    if (!ligne)
        return Refus("aucun mot de passe lu");
    if (ligne->tropLongue)
        return Refus("ce mot de passe est trop long");
    return {ligne->texte, {}};
}

} // namespace

SaisieMotDePasse LitNouveauMotDePasse()
{
    if (!::isatty(STDIN_FILENO))
        return Verifiee(LitLigne());
    const SaisieMotDePasse premiere = Verifiee(Demande("Nouveau mot de passe : "));
    if (!premiere.refus.empty())
        return premiere;
    const SaisieMotDePasse seconde = Verifiee(Demande("Tapez-le une seconde fois : "));
    if (!seconde.refus.empty())
        return seconde;
    if (seconde.motDePasse != premiere.motDePasse)
        return Refus("les deux saisies diffèrent");
    return premiere;
}
