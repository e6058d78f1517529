#include "core/fichiers/SystemeFichiers.h"

// The file layer on Windows, through Win32's own calls. Names are UTF-8 in the program and
// UTF-16 for the system, so that any name, a share's (\\serveur\classe\...) included, gets
// through. A descriptor is the C library's wrapping of the system's handle (_open_osfhandle):
// the layer's interface stays the same on every system, and every read and write goes straight
// to the handle, in binary. Files are opened sharing reading, writing and deletion, as POSIX
// lets any process do; the lock is LockFileEx's, which Windows enforces on the other handles.

#include <windows.h>

#include <aclapi.h>
#include <io.h>
#include <sddl.h>
#include <shlobj.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace {

std::wstring Large(const std::string& texte)
{
    if (texte.empty())
        return {};
    const int taille = ::MultiByteToWideChar(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()),
                                             nullptr, 0);
    std::wstring large(static_cast<std::size_t>(taille), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), large.data(), taille);
    return large;
}

std::string Etroit(const wchar_t* texte, std::size_t longueur)
{
    if (longueur == 0)
        return {};
    const int taille = ::WideCharToMultiByte(CP_UTF8, 0, texte, static_cast<int>(longueur), nullptr, 0,
                                             nullptr, nullptr);
    std::string etroit(static_cast<std::size_t>(taille), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, texte, static_cast<int>(longueur), etroit.data(), taille, nullptr,
                          nullptr);
    return etroit;
}

// The POSIX reason of a Win32 error, which the error messages put in French.
int RaisonPosix(DWORD erreur)
{
    switch (erreur) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_NETWORK_ACCESS_DENIED: return EACCES;
    case ERROR_SHARING_VIOLATION: return EBUSY;
    case ERROR_LOCK_VIOLATION: return EAGAIN;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_INVALID_PARAMETER: return EINVAL;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION: return EOPNOTSUPP;
    case ERROR_CANT_RESOLVE_FILENAME:
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return EPIPE;
    case ERROR_TOO_MANY_LINKS: return EMLINK;
    case ERROR_NETNAME_DELETED: return ESTALE;
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_HOST_UNREACHABLE:
    case ERROR_REM_NOT_LIST: return EHOSTDOWN;
    case ERROR_SEM_TIMEOUT: return ETIMEDOUT;
    case ERROR_UNEXP_NET_ERR:
    case ERROR_BAD_NET_RESP: return EREMOTEIO;
    default: return EIO;
    }
}

// Fails as POSIX calls do: -1, the reason in errno.
int Echec()
{
    errno = RaisonPosix(::GetLastError());
    return -1;
}

HANDLE PoigneeDe(int descripteur)
{
    const auto poignee = reinterpret_cast<HANDLE>(::_get_osfhandle(descripteur));
    if (poignee == INVALID_HANDLE_VALUE)
        errno = EBADF;
    return poignee;
}

// What CreateFileW does when the name holds nothing, or something, as the open flags say.
DWORD Disposition(int drapeaux)
{
    if ((drapeaux & O_CREAT) && (drapeaux & O_EXCL))
        return CREATE_NEW;
    if (drapeaux & O_CREAT)
        return (drapeaux & O_TRUNC) ? CREATE_ALWAYS : OPEN_ALWAYS;
    return (drapeaux & O_TRUNC) ? TRUNCATE_EXISTING : OPEN_EXISTING;
}

constexpr DWORD PartageTout = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens a name to ask what it is: a folder as well as a file, and the link itself with
// `sansLien`.
HANDLE OuvrePourEtat(const std::string& chemin, bool sansLien)
{
    return ::CreateFileW(Large(chemin).c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES, PartageTout, nullptr,
                         OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | (sansLien ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr);
}

// A handle closed when it goes out of scope.
struct FermePoignee {
    void operator()(HANDLE poignee) const { ::CloseHandle(poignee); }
};
using Poignee = std::unique_ptr<void, FermePoignee>;

// A security identifier as text, "S-1-5-21-...".
std::string TexteSid(PSID sid)
{
    LPWSTR texte = nullptr;
    if (!::ConvertSidToStringSidW(sid, &texte))
        return {};
    std::string resultat = Etroit(texte, std::wcslen(texte));
    ::LocalFree(texte);
    return resultat;
}

// The owner of an open file, or nothing where the file system keeps none (FAT).
std::string ProprietaireDe(HANDLE poignee)
{
    PSID proprietaire = nullptr;
    PSECURITY_DESCRIPTOR descripteur = nullptr;
    if (::GetSecurityInfo(poignee, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &proprietaire, nullptr,
                          nullptr, nullptr, &descripteur)
        != ERROR_SUCCESS)
        return {};
    std::string texte = TexteSid(proprietaire);
    ::LocalFree(descripteur);
    return texte;
}

EtatFichier::Sorte SorteDe(HANDLE poignee, DWORD attributs)
{
    if (attributs & FILE_ATTRIBUTE_REPARSE_POINT)
        return EtatFichier::Sorte::Lien;
    if (attributs & FILE_ATTRIBUTE_DIRECTORY)
        return EtatFichier::Sorte::Dossier;
    switch (::GetFileType(poignee)) {
    case FILE_TYPE_DISK: return EtatFichier::Sorte::Fichier;
    case FILE_TYPE_PIPE: return EtatFichier::Sorte::Tube;
    default: return EtatFichier::Sorte::Autre;
    }
}

int EtatPar(HANDLE poignee, EtatFichier& etat)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(poignee, &info)) {
        // A pipe or a console has no such information.
        if (::GetFileType(poignee) == FILE_TYPE_DISK)
            return Echec();
        etat = {};
        etat.sorte = ::GetFileType(poignee) == FILE_TYPE_PIPE ? EtatFichier::Sorte::Tube
                                                              : EtatFichier::Sorte::Autre;
        return 0;
    }
    etat.sorte = SorteDe(poignee, info.dwFileAttributes);
    etat.identite = {};
    // The 128-bit identity where the file system has it (ReFS needs it), the 64-bit index else.
    FILE_ID_INFO identite{};
    if (::GetFileInformationByHandleEx(poignee, FileIdInfo, &identite, sizeof identite)) {
        etat.identite.volume = identite.VolumeSerialNumber;
        std::memcpy(etat.identite.fichier.data(), identite.FileId.Identifier, sizeof identite.FileId);
    } else {
        etat.identite.volume = info.dwVolumeSerialNumber;
        const std::uint64_t index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
        std::memcpy(etat.identite.fichier.data(), &index, sizeof index);
    }
    etat.taille = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    etat.proprietaire = ProprietaireDe(poignee);
    etat.groupe = 0;
    // The read-only attribute, as the write bits; a folder's does not bar adding files.
    const bool dossier = etat.sorte == EtatFichier::Sorte::Dossier;
    const bool lectureSeule = !dossier && (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
    etat.mode = (lectureSeule ? 0444 : 0666) | (dossier ? 0111 : 0);
    etat.liens = info.nNumberOfLinks;
    return 0;
}

int EtatDeNom(const std::string& chemin, EtatFichier& etat, bool sansLien)
{
    const HANDLE poignee = OuvrePourEtat(chemin, sansLien);
    if (poignee == INVALID_HANDLE_VALUE)
        return Echec();
    const Poignee garde(poignee);
    return EtatPar(poignee, etat);
}

// The final name of an open file or folder, without the "\\?\" the system puts before it.
std::optional<std::string> NomFinal(HANDLE poignee)
{
    std::wstring nom(MAX_PATH, L'\0');
    for (;;) {
        const DWORD longueur = ::GetFinalPathNameByHandleW(poignee, nom.data(), static_cast<DWORD>(nom.size()),
                                                           FILE_NAME_NORMALIZED);
        if (longueur == 0) {
            Echec();
            return std::nullopt;
        }
        if (longueur < nom.size()) {
            nom.resize(longueur);
            break;
        }
        nom.resize(longueur);
    }
    if (nom.rfind(L"\\\\?\\UNC\\", 0) == 0)
        nom = L"\\\\" + nom.substr(8);
    else if (nom.rfind(L"\\\\?\\", 0) == 0)
        nom = nom.substr(4);
    return Etroit(nom.data(), nom.size());
}

} // namespace

int SystemeFichiers::Ouvre(const std::string& chemin, int drapeaux, ModeFichier mode)
{
    DWORD acces = 0;
    switch (drapeaux & (O_RDONLY | O_WRONLY | O_RDWR)) {
    case O_WRONLY: acces = GENERIC_WRITE; break;
    case O_RDWR: acces = GENERIC_READ | GENERIC_WRITE; break;
    default: acces = GENERIC_READ; break;
    }
    DWORD options = FILE_FLAG_BACKUP_SEMANTICS;
    if (drapeaux & O_NOFOLLOW)
        options |= FILE_FLAG_OPEN_REPARSE_POINT;
    const DWORD attributs = (drapeaux & O_CREAT) && (mode & 0222) == 0 ? FILE_ATTRIBUTE_READONLY
                                                                       : FILE_ATTRIBUTE_NORMAL;
    HANDLE poignee = ::CreateFileW(Large(chemin).c_str(), acces, PartageTout, nullptr, Disposition(drapeaux),
                                   options | attributs, nullptr);
    if (poignee == INVALID_HANDLE_VALUE)
        return Echec();
    // A link (a reparse point) opened as itself is refused as POSIX's O_NOFOLLOW refuses one.
    BY_HANDLE_FILE_INFORMATION info{};
    if ((drapeaux & O_NOFOLLOW) && ::GetFileInformationByHandle(poignee, &info)
        && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        ::CloseHandle(poignee);
        errno = ELOOP;
        return -1;
    }
    const int descripteur = ::_open_osfhandle(reinterpret_cast<intptr_t>(poignee), _O_BINARY);
    if (descripteur < 0) {
        ::CloseHandle(poignee);
        errno = EMFILE;
    }
    return descripteur;
}

ssize_t SystemeFichiers::Lit(int descripteur, void* tampon, std::size_t taille)
{
    const HANDLE poignee = PoigneeDe(descripteur);
    if (poignee == INVALID_HANDLE_VALUE)
        return -1;
    DWORD lus = 0;
    const auto demande = static_cast<DWORD>(std::min<std::size_t>(taille, 1u << 30));
    if (!::ReadFile(poignee, tampon, demande, &lus, nullptr)) {
        // The writer of a pipe gone is its end, as on POSIX.
        if (::GetLastError() == ERROR_BROKEN_PIPE || ::GetLastError() == ERROR_HANDLE_EOF)
            return 0;
        return Echec();
    }
    return static_cast<ssize_t>(lus);
}

ssize_t SystemeFichiers::Ecrit(int descripteur, const void* octets, std::size_t taille)
{
    const HANDLE poignee = PoigneeDe(descripteur);
    if (poignee == INVALID_HANDLE_VALUE)
        return -1;
    DWORD ecrits = 0;
    const auto demande = static_cast<DWORD>(std::min<std::size_t>(taille, 1u << 30));
    if (!::WriteFile(poignee, octets, demande, &ecrits, nullptr))
        return Echec();
    return static_cast<ssize_t>(ecrits);
}

off_t SystemeFichiers::Positionne(int descripteur, off_t position)
{
    const HANDLE poignee = PoigneeDe(descripteur);
    LARGE_INTEGER voulue{}, atteinte{};
    voulue.QuadPart = position;
    if (poignee == INVALID_HANDLE_VALUE || !::SetFilePointerEx(poignee, voulue, &atteinte, FILE_BEGIN))
        return poignee == INVALID_HANDLE_VALUE ? -1 : Echec();
    return static_cast<off_t>(atteinte.QuadPart);
}

int SystemeFichiers::Synchronise(int descripteur)
{
    const HANDLE poignee = PoigneeDe(descripteur);
    if (poignee == INVALID_HANDLE_VALUE)
        return -1;
    return ::FlushFileBuffers(poignee) ? 0 : Echec();
}

int SystemeFichiers::Ferme(int descripteur)
{
    return ::_close(descripteur);
}

int SystemeFichiers::Renomme(const std::string& ancien, const std::string& nouveau)
{
    return ::MoveFileExW(Large(ancien).c_str(), Large(nouveau).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        ? 0
        : Echec();
}

int SystemeFichiers::Lie(const std::string& ancien, const std::string& nouveau)
{
    return ::CreateHardLinkW(Large(nouveau).c_str(), Large(ancien).c_str(), nullptr) ? 0 : Echec();
}

int SystemeFichiers::Supprime(const std::string& chemin)
{
    return ::DeleteFileW(Large(chemin).c_str()) ? 0 : Echec();
}

// Windows keeps no mode bits: the owner's write bit is the read-only attribute, set or cleared
// only when it differs (the handle may not be allowed to write attributes).
int SystemeFichiers::ChangeMode(int descripteur, ModeFichier mode)
{
    const HANDLE poignee = PoigneeDe(descripteur);
    FILE_BASIC_INFO base{};
    if (poignee == INVALID_HANDLE_VALUE)
        return -1;
    if (!::GetFileInformationByHandleEx(poignee, FileBasicInfo, &base, sizeof base))
        return Echec();
    const bool lectureSeule = (mode & 0200) == 0;
    if (((base.FileAttributes & FILE_ATTRIBUTE_READONLY) != 0) == lectureSeule)
        return 0;
    base.FileAttributes ^= FILE_ATTRIBUTE_READONLY;
    return ::SetFileInformationByHandle(poignee, FileBasicInfo, &base, sizeof base) ? 0 : Echec();
}

int SystemeFichiers::Tronque(int descripteur, off_t taille)
{
    const HANDLE poignee = PoigneeDe(descripteur);
    if (poignee == INVALID_HANDLE_VALUE)
        return -1;
    // The offset stays where it was, as ftruncate leaves it.
    LARGE_INTEGER zero{}, ici{}, fin{};
    fin.QuadPart = taille;
    if (!::SetFilePointerEx(poignee, zero, &ici, FILE_CURRENT)
        || !::SetFilePointerEx(poignee, fin, nullptr, FILE_BEGIN) || !::SetEndOfFile(poignee)) {
        const int echec = Echec();
        ::SetFilePointerEx(poignee, ici, nullptr, FILE_BEGIN);
        return echec;
    }
    return ::SetFilePointerEx(poignee, ici, nullptr, FILE_BEGIN) ? 0 : Echec();
}

// The whole file, as fcntl's start 0 and length 0 say. A lock taken again replaces the one held,
// as fcntl's does: Windows would stack a second one, or refuse a shared lock made exclusive.
int SystemeFichiers::Verrouille(int descripteur, short type)
{
    const HANDLE poignee = PoigneeDe(descripteur);
    if (poignee == INVALID_HANDLE_VALUE)
        return -1;
    // Nothing held is no failure: Windows says ERROR_NOT_LOCKED, Wine ERROR_LOCK_VIOLATION.
    OVERLAPPED debut{};
    if (!::UnlockFileEx(poignee, 0, MAXDWORD, MAXDWORD, &debut) && ::GetLastError() != ERROR_NOT_LOCKED
        && ::GetLastError() != ERROR_LOCK_VIOLATION)
        return Echec();
    if (type == F_UNLCK)
        return 0;
    const DWORD options = LOCKFILE_FAIL_IMMEDIATELY | (type == F_WRLCK ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    return ::LockFileEx(poignee, options, 0, MAXDWORD, MAXDWORD, &debut) ? 0 : Echec();
}

int SystemeFichiers::Etat(const std::string& chemin, EtatFichier& etat)
{
    return EtatDeNom(chemin, etat, false);
}

int SystemeFichiers::EtatSansLien(const std::string& chemin, EtatFichier& etat)
{
    return EtatDeNom(chemin, etat, true);
}

int SystemeFichiers::EtatOuvert(int descripteur, EtatFichier& etat)
{
    const HANDLE poignee = PoigneeDe(descripteur);
    if (poignee == INVALID_HANDLE_VALUE)
        return -1;
    return EtatPar(poignee, etat);
}

// The folder takes the access list of its parent, which plays the part of the mode.
int SystemeFichiers::CreeDossier(const std::string& chemin, ModeFichier)
{
    return ::CreateDirectoryW(Large(chemin).c_str(), nullptr) ? 0 : Echec();
}

// Windows leaves groups to access lists: a class folder is set up by them (see the README).
int SystemeFichiers::ChangeGroupe(int, GroupeFichier)
{
    errno = EOPNOTSUPP;
    return -1;
}

bool PeutDonnerLeGroupe(GroupeFichier)
{
    return false;
}

std::string NomDuGroupe(GroupeFichier groupe)
{
    return std::to_string(groupe);
}

// Judged by the access list against the person's token, as opening would be.
int SystemeFichiers::Accessible(const std::string& chemin, int acces)
{
    PSECURITY_DESCRIPTOR securite = nullptr;
    const DWORD lecture = ::GetNamedSecurityInfoW(Large(chemin).c_str(), SE_FILE_OBJECT,
                                                  OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION
                                                      | DACL_SECURITY_INFORMATION,
                                                  nullptr, nullptr, nullptr, nullptr, &securite);
    if (lecture != ERROR_SUCCESS) {
        errno = RaisonPosix(lecture);
        return -1;
    }
    const std::unique_ptr<void, decltype(&::LocalFree)> garde(securite, &::LocalFree);
    HANDLE processus = nullptr, jeton = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &processus))
        return Echec();
    const Poignee gardeProcessus(processus);
    if (!::DuplicateToken(processus, SecurityImpersonation, &jeton))
        return Echec();
    const Poignee gardeJeton(jeton);
    // FILE_ADD_FILE and FILE_TRAVERSE share their bits with a file's writing and running.
    DWORD voulu = 0;
    if (acces & R_OK)
        voulu |= FILE_READ_DATA;
    if (acces & W_OK)
        voulu |= FILE_WRITE_DATA;
    if (acces & X_OK)
        voulu |= FILE_EXECUTE;
    if (voulu == 0)
        voulu = FILE_READ_ATTRIBUTES;
    GENERIC_MAPPING correspondance = {FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                                      FILE_ALL_ACCESS};
    ::MapGenericMask(&voulu, &correspondance);
    PRIVILEGE_SET privileges{};
    DWORD taillePrivileges = sizeof privileges, accorde = 0;
    BOOL permis = FALSE;
    if (!::AccessCheck(securite, jeton, voulu, &correspondance, &privileges, &taillePrivileges, &accorde,
                       &permis))
        return Echec();
    if (!permis) {
        errno = EACCES;
        return -1;
    }
    return 0;
}

int SystemeFichiers::ChangeDossier(const std::string& chemin)
{
    return ::SetCurrentDirectoryW(Large(chemin).c_str()) ? 0 : Echec();
}

int SystemeFichiers::ChangeDossierOuvert(int descripteur)
{
    const HANDLE poignee = PoigneeDe(descripteur);
    if (poignee == INVALID_HANDLE_VALUE)
        return -1;
    const std::optional<std::string> nom = NomFinal(poignee);
    return nom ? ChangeDossier(*nom) : -1;
}

// Windows keeps no status flags on a file: none to read, nothing to change.
int SystemeFichiers::Drapeaux(int descripteur)
{
    return PoigneeDe(descripteur) == INVALID_HANDLE_VALUE ? -1 : 0;
}

int SystemeFichiers::ChangeDrapeaux(int descripteur, int)
{
    return Drapeaux(descripteur);
}

std::optional<std::string> SystemeFichiers::CheminReel(const std::string& chemin)
{
    const HANDLE poignee = ::CreateFileW(Large(chemin).c_str(), FILE_READ_ATTRIBUTES, PartageTout, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (poignee == INVALID_HANDLE_VALUE) {
        Echec();
        return std::nullopt;
    }
    const Poignee garde(poignee);
    return NomFinal(poignee);
}

// Links are never followed by name here: the export's descriptor names (/dev/fd/N) are POSIX's.
std::optional<std::string> SystemeFichiers::LitLien(const std::string&)
{
    errno = EINVAL;
    return std::nullopt;
}

std::optional<std::string> SystemeFichiers::CheminProgramme()
{
    std::wstring nom(MAX_PATH, L'\0');
    for (;;) {
        const DWORD longueur = ::GetModuleFileNameW(nullptr, nom.data(), static_cast<DWORD>(nom.size()));
        if (longueur == 0) {
            Echec();
            return std::nullopt;
        }
        if (longueur < nom.size())
            return Etroit(nom.data(), longueur);
        nom.resize(nom.size() * 2);
    }
}

// The token's user, as GetSecurityInfo says a file's owner.
std::string SystemeFichiers::Utilisateur()
{
    static const std::string utilisateur = [] {
        HANDLE jeton = nullptr;
        if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &jeton))
            return std::string();
        const Poignee garde(jeton);
        DWORD taille = 0;
        ::GetTokenInformation(jeton, TokenUser, nullptr, 0, &taille);
        std::string tampon(taille, '\0');
        if (!::GetTokenInformation(jeton, TokenUser, tampon.data(), taille, &taille))
            return std::string();
        return TexteSid(reinterpret_cast<TOKEN_USER*>(tampon.data())->User.Sid);
    }();
    return utilisateur;
}

SystemeFichiers& SystemePosix()
{
    static SystemeFichiers systeme;
    return systeme;
}

std::optional<std::string> DonneesApplicationsWindows()
{
    PWSTR dossier = nullptr;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &dossier) != S_OK) {
        ::CoTaskMemFree(dossier);
        return std::nullopt;
    }
    std::string chemin = Etroit(dossier, std::wcslen(dossier));
    ::CoTaskMemFree(dossier);
    return chemin;
}
