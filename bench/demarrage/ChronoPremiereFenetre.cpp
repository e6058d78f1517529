// Starts a program under the current X display and measures the time from launch to the
// first window it maps, then its peak memory once that window has had time to paint.
// Prints "<milliseconds> <peak resident kB>" and ends the program.
// Usage: chrono-premiere-fenetre <program> [arguments...]

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long PicMemoireKo(pid_t pid)
{
    std::ifstream statut("/proc/" + std::to_string(pid) + "/status");
    std::string ligne;
    while (std::getline(statut, ligne))
        if (ligne.rfind("VmHWM:", 0) == 0)
            return std::strtol(ligne.c_str() + 6, nullptr, 10);
    return -1;
}

bool AttendsPremiereFenetre(Display* affichage, std::chrono::milliseconds delai)
{
    const auto limite = std::chrono::steady_clock::now() + delai;
    pollfd attente{ConnectionNumber(affichage), POLLIN, 0};
    while (std::chrono::steady_clock::now() < limite) {
        while (XPending(affichage) > 0) {
            XEvent evenement;
            XNextEvent(affichage, &evenement);
            if (evenement.type == MapNotify)
                return true;
        }
        poll(&attente, 1, 5);
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <programme> [arguments...]\n", argv[0]);
        return 2;
    }
    Display* affichage = XOpenDisplay(nullptr);
    if (!affichage) {
        std::fprintf(stderr, "pas d'affichage X\n");
        return 2;
    }
    XSelectInput(affichage, DefaultRootWindow(affichage), SubstructureNotifyMask);
    XSync(affichage, False);

    const auto debut = std::chrono::steady_clock::now();
    const pid_t enfant = fork();
    if (enfant == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const bool vue = AttendsPremiereFenetre(affichage, std::chrono::seconds(20));
    const auto fin = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let it paint
    const long pic = PicMemoireKo(enfant);
    kill(enfant, SIGKILL);
    waitpid(enfant, nullptr, 0);
    XCloseDisplay(affichage);
    if (!vue) {
        std::fprintf(stderr, "aucune fenêtre affichée\n");
        return 1;
    }
    std::printf("%.2f %ld\n", std::chrono::duration<double, std::milli>(fin - debut).count(), pic);
    return 0;
}
