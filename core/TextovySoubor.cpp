#include "core/TextovySoubor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "core/Chyby.h"

namespace fs = std::filesystem;

namespace {

// openat takes its mode as a variadic argument, which a pointer to it cannot pass on.
int Otevri(int slozka, const char* soubor, int priznaky, mode_t prava) {
  return ::openat(slozka, soubor, priznaky, prava);
}

}  // namespace

TVolaniSouboru volaniSouboru = {::pwrite,    ::ftruncate, ::fsync,      ::fallocate, ::flistxattr, ::fgetxattr,
                                ::fsetxattr, ::fremovexattr, Otevri,    ::close,     ::fstatat,    ::fstat,
                                ::faccessat, ::fchmod,    ::fchown,     ::renameat2, ::unlinkat,   ::readlinkat,
                                ::lseek,     ::flock,     ::linkat};

namespace {

// ---------------------------------------------------------------------------
// Files

// Why a file operation failed, in Czech, from its errno. The C library's own
// texts are English, so none of them is ever shown: an error not named here
// is given by its number.
std::string PopisErrno(int cislo) {
  switch (cislo) {
    case ENOENT: return "soubor nebo složka neexistuje";
    case EACCES:
    case EPERM: return "přístup byl odepřen";
    case EISDIR: return "je to složka";
    case ENOTDIR: return "část cesty není složka";
    case ENOSPC: return "na disku není místo";
    case EDQUOT: return "byla překročena disková kvóta";
    case EROFS: return "disk je jen pro čtení";
    case EFBIG: return "soubor je příliš velký";
    case ENAMETOOLONG: return "název je příliš dlouhý";
    case EIO: return "chyba vstupu/výstupu";
    case ELOOP: return "příliš mnoho symbolických odkazů za sebou";
    case EMFILE:
    case ENFILE: return "je otevřeno příliš mnoho souborů";
    case ENOMEM: return "nedostatek paměti";
    case EBUSY:
    case ETXTBSY: return "soubor je právě používán";
    case EINVAL: return "operaci zde nelze provést";
    case EINTR: return "operace byla přerušena signálem";
    case EAGAIN: return "prostředek je dočasně nedostupný";
    case EXDEV: return "soubory leží na různých discích";
    case ENXIO: return "zařízení nebo adresa neexistuje";
    case ENODEV: return "zařízení neexistuje";
    case ESTALE: return "soubor na síťovém disku už není platný";
    case EOPNOTSUPP: return "operaci souborový systém nepodporuje";
    case ENOSYS: return "operaci systém nepodporuje";
    case ETIMEDOUT: return "vypršel časový limit";
    case EEXIST: return "soubor již existuje";
    case EMLINK: return "příliš mnoho odkazů na soubor";
    case EBADF: return "neplatný popisovač souboru";
    case ENOLCK: return "soubor nelze zamknout";
    case ENODATA: return "údaj neexistuje";
    case ENOTCONN:
    case ECONNRESET:
    case ECONNABORTED: return "spojení se síťovým diskem bylo přerušeno";
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTDOWN:
    case EHOSTUNREACH: return "síť je nedostupná";
    case EOVERFLOW: return "hodnota je příliš velká";
    default: return "neznámá chyba systému (číslo " + std::to_string(cislo) + ")";
  }
}

// Why a file of this kind is neither read nor replaced.
std::string DruhSouboru(mode_t rezim) {
  if (S_ISDIR(rezim)) return "je to složka";
  if (S_ISFIFO(rezim)) return "je to roura (FIFO), ne obyčejný soubor";
  if (S_ISCHR(rezim) || S_ISBLK(rezim)) return "je to zařízení, ne obyčejný soubor";
  if (S_ISSOCK(rezim)) return "je to soket, ne obyčejný soubor";
  return "není to obyčejný soubor";
}

// A file name as messages quote it.
std::string Jmeno(const fs::path& soubor) { return Citace(soubor.string()); }

// Repeats a system call for as long as a signal interrupts it.
template <typename Volani>
auto BezPreruseni(Volani volani) {
  for (;;) {
    const auto vysledek = volani();
    if (vysledek >= 0 || errno != EINTR) return vysledek;
  }
}

class Deskriptor {
 public:
  Deskriptor() = default;
  explicit Deskriptor(int fd) : fd_(fd) {}
  ~Deskriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Deskriptor(Deskriptor&& d) noexcept : fd_(std::exchange(d.fd_, -1)) {}
  Deskriptor& operator=(Deskriptor&& d) noexcept {
    if (this != &d) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = std::exchange(d.fd_, -1);
    }
    return *this;
  }
  int fd() const { return fd_; }
  // Closes now, after the data is flushed; the errno of a failed close, 0
  // when it closed. Linux releases the descriptor even when a signal
  // interrupts the close, so that is no failure and no reason to close again
  // (the number may already be another file's).
  int zavri() {
    const int vysledek = volaniSouboru.close(fd_);
    fd_ = -1;
    return vysledek == 0 || errno == EINTR ? 0 : errno;
  }

 private:
  int fd_ = -1;
};

// Files are opened without waiting, so that a pipe or a device put in place
// of the file at the last moment cannot hang the program; once the file is
// known to be a regular one, it is read and written the ordinary way.
void CekejJakoObvykle(int fd) {
  const int priznaky = ::fcntl(fd, F_GETFL);
  if (priznaky >= 0) ::fcntl(fd, F_SETFL, priznaky & ~O_NONBLOCK);
}

// The whole content of an open regular file. The file may grow while it is read.
std::pair<std::unique_ptr<char[]>, std::size_t> PrectiVse(int fd, std::size_t velikost, int& chyba) {
  // One byte more than the size shows at once whether the file has grown.
  std::size_t kapacita = velikost + 1, precteno = 0;
  auto bajty = std::make_unique_for_overwrite<char[]>(kapacita);
  for (;;) {
    if (precteno == kapacita) {
      auto vetsi = std::make_unique_for_overwrite<char[]>(kapacita * 2);
      std::memcpy(vetsi.get(), bajty.get(), precteno);
      bajty = std::move(vetsi);
      kapacita *= 2;
    }
    const ssize_t kus = ::read(fd, bajty.get() + precteno, kapacita - precteno);
    if (kus == 0) break;
    if (kus < 0) {
      if (errno == EINTR) continue;
      chyba = errno;
      return {nullptr, 0};
    }
    precteno += static_cast<std::size_t>(kus);
  }
  return {std::move(bajty), precteno};
}

// What a symbolic link held open (O_PATH) points to, nullopt when it cannot
// be read. The size fstat gave is a hint only (zero on some file systems):
// a target that fills the buffer is read again into a larger one.
std::optional<std::string> CilOdkazu(int odkaz, std::size_t velikost) {
  std::string cil(std::max<std::size_t>(velikost + 1, 256), '\0');
  for (;;) {
    const ssize_t delka = BezPreruseni([&] { return volaniSouboru.readlinkat(odkaz, "", cil.data(), cil.size()); });
    if (delka < 0) return std::nullopt;
    if (static_cast<std::size_t>(delka) < cil.size()) {
      cil.resize(static_cast<std::size_t>(delka));
      return cil;
    }
    if (cil.size() > (std::size_t{1} << 20)) return std::nullopt;
    cil.resize(cil.size() * 2);
  }
}

// Whether a symbolic link in the folder may be followed. In a folder that
// every user may write and that has the sticky bit (/tmp), another user can
// plant a link under a name the save passes, as the file or as a folder on
// the way, pointing at what only the saver may write; the kernel refuses to
// follow such a link (fs.protected_symlinks) only where the system is set
// so, and the save walks every link itself. So it applies the rule,
// whatever the system's setting: there a link is followed only when it
// belongs to the user saving or to the folder's owner. 0 when it may be,
// else the errno of the folder's examination or EPERM.
int OdkazSmiSledovat(int slozka, const struct stat& st) {
  struct stat s {};
  if (BezPreruseni([&] { return volaniSouboru.fstat(slozka, &s); }) != 0) return errno;
  const bool sdilena = (s.st_mode & S_ISVTX) != 0 && (s.st_mode & S_IWOTH) != 0;
  return !sdilena || st.st_uid == ::geteuid() || st.st_uid == s.st_uid ? 0 : EPERM;
}

// The parts of a path between its slashes; a path that ends with a slash
// names a folder, and ends with ".".
std::vector<std::string> CastiCesty(const std::string& cesta) {
  std::vector<std::string> casti;
  for (std::size_t od = 0; od < cesta.size();) {
    const std::size_t konec = std::min(cesta.find('/', od), cesta.size());
    if (konec > od) casti.emplace_back(cesta, od, konec - od);
    od = konec + 1;
  }
  if (!cesta.empty() && cesta.back() == '/') casti.emplace_back(".");
  return casti;
}

// Examines what the name in the folder holds, without following a link;
// false with errno when it cannot.
bool ZkoumejJmeno(int slozka, const std::string& jmeno, struct stat& st) {
  return BezPreruseni([&] { return volaniSouboru.fstatat(slozka, jmeno.c_str(), &st, AT_SYMLINK_NOFOLLOW); }) == 0;
}

// Where a save goes: the folder, held open, and the name of the file in it.
// Every later step works relative to the folder, so a folder of the path
// that someone swaps for a link meanwhile is not followed.
struct TCil {
  Deskriptor slozka;  // O_PATH
  fs::path kde;       // the folder as the walk reached it, for messages
  std::string jmeno;
  bool existuje = false;
  struct stat st {};  // of what the name held, when it existed
};

// A refused walk: the reason, and whether it was a folder on the way that
// could not be reached (the file then can have been made there nowhere).
struct TOdmitnutaCesta {
  std::string proc;
  int cislo = 0;  // the errno of a missing folder on the way, else 0
};

// Looks the path up as the kernel would, one part at a time, each opened
// without following a link (O_PATH | O_NOFOLLOW) and examined through that
// handle, so what is examined is what is used: "." and ".." as the kernel
// takes them, every symbolic link read and its target walked in its place,
// relative or absolute, whether it stands for a folder or the file. A link
// is followed only where OdkazSmiSledovat allows; a chain of more than 40 is
// a loop. A link at the end whose target is missing names the new file.
// Throws TOdmitnutaCesta.
TCil NajdiCil(const fs::path& soubor) {
  const std::string& text = soubor.native();
  if (text.empty()) throw TOdmitnutaCesta{PopisErrno(ENOENT), ENOENT};
  // The root for an absolute path, the working folder for a relative one.
  const auto zacatek = [](const char* slozka) {
    Deskriptor d(
        BezPreruseni([&] { return volaniSouboru.openat(AT_FDCWD, slozka, O_PATH | O_DIRECTORY | O_CLOEXEC, 0); }));
    if (d.fd() < 0) throw TOdmitnutaCesta{PopisErrno(errno)};
    return d;
  };
  TCil cil;
  std::vector<std::string> zbyva = CastiCesty(text);  // from its end
  std::reverse(zbyva.begin(), zbyva.end());
  if (text.front() == '/') {
    cil.slozka = zacatek("/");
    cil.kde = "/";
  } else {
    cil.slozka = zacatek(".");
  }
  for (int odkazu = 0;;) {
    const std::string cast = std::move(zbyva.back());
    zbyva.pop_back();
    const bool posledni = zbyva.empty();
    if (cast == "." || cast == "..") {
      if (posledni) throw TOdmitnutaCesta{DruhSouboru(S_IFDIR)};
      if (cast == "..") {
        Deskriptor nad(BezPreruseni(
            [&] { return volaniSouboru.openat(cil.slozka.fd(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC, 0); }));
        if (nad.fd() < 0) throw TOdmitnutaCesta{PopisErrno(errno)};
        cil.slozka = std::move(nad);
        cil.kde = cil.kde.empty() || cil.kde.filename() == ".." ? cil.kde / ".." : cil.kde.parent_path();
      }
      continue;
    }
    Deskriptor polozka(BezPreruseni([&] {
      return volaniSouboru.openat(cil.slozka.fd(), cast.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC, 0);
    }));
    if (polozka.fd() < 0) {
      if (errno == ENOENT && posledni) {
        cil.jmeno = cast;
        return cil;
      }
      throw TOdmitnutaCesta{PopisErrno(errno), posledni ? 0 : errno};
    }
    struct stat st {};
    if (BezPreruseni([&] { return volaniSouboru.fstat(polozka.fd(), &st); }) != 0)
      throw TOdmitnutaCesta{PopisErrno(errno)};
    if (S_ISLNK(st.st_mode)) {
      if (++odkazu > 40) throw TOdmitnutaCesta{PopisErrno(ELOOP)};
      const std::string odkaz = "symbolický odkaz " + Jmeno(cil.kde / cast);
      if (const int chyba = OdkazSmiSledovat(cil.slozka.fd(), st)) {
        if (chyba != EPERM) throw TOdmitnutaCesta{odkaz + " nelze ověřit: " + PopisErrno(chyba)};
        throw TOdmitnutaCesta{odkaz +
                              " ve sdílené složce patří jinému uživateli než vám nebo majiteli složky, a proto nebyl "
                              "sledován"};
      }
      const auto kam = CilOdkazu(polozka.fd(), static_cast<std::size_t>(st.st_size));
      if (!kam) throw TOdmitnutaCesta{odkaz + " nelze přečíst: " + PopisErrno(errno)};
      if (kam->empty()) throw TOdmitnutaCesta{PopisErrno(ENOENT)};
      const std::vector<std::string> casti = CastiCesty(*kam);
      zbyva.insert(zbyva.end(), casti.rbegin(), casti.rend());
      if (kam->front() == '/') {
        cil.slozka = zacatek("/");
        cil.kde = "/";
      }
      continue;
    }
    if (posledni) {
      cil.jmeno = cast;
      cil.existuje = true;
      cil.st = st;
      return cil;
    }
    if (!S_ISDIR(st.st_mode)) throw TOdmitnutaCesta{PopisErrno(ENOTDIR)};
    cil.slozka = std::move(polozka);
    cil.kde /= cast;
  }
}

// Whether a new file of ours can be given this owner and group.
bool VlastnikPredatelny(uid_t vlastnik, gid_t skupina) {
  if (::geteuid() == 0) return true;
  if (vlastnik != ::geteuid()) return false;
  if (skupina == ::getegid()) return true;
  std::vector<gid_t> skupiny(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  const int pocet = ::getgroups(static_cast<int>(skupiny.size()), skupiny.data());
  return pocet >= 0 && std::find(skupiny.begin(), skupiny.begin() + pocet, skupina) != skupiny.begin() + pocet;
}

// Why a new file cannot be made in the folder, from the errno of its
// creation. A disk without a free inode answers ENOSPC as one without a free
// block, though it shows free space: the free inodes tell the two apart (a
// file system that counts none, such as btrfs, gives no count at all).
std::string ProcNelzeVytvorit(int slozka, int cislo) {
  struct statvfs disk {};
  if (cislo == ENOSPC && BezPreruseni([&] { return ::fstatvfs(slozka, &disk); }) == 0 && disk.f_files > 0 &&
      (disk.f_favail == 0 || disk.f_ffree == 0))
    return "na disku nelze vytvořit další soubor, nejsou na něm volné i-uzly";
  return PopisErrno(cislo);
}

// A save refused before anything was written or made.
ChybaSouboru NicNezapsano(const fs::path& soubor, const std::string& proc) {
  return ChybaSouboru("Soubor " + Jmeno(soubor) + " nelze uložit: " + proc + ". Nic nebylo zapsáno.");
}

// What stood under the name when a save's attempt began: a refusal says
// what became of that.
enum class TPodJmenem {
  Puvodni,  // the file the save began on
  Nic,      // nothing: the save was to make the file
  Jiny,     // a file that another save put there while this one ran
};

// A failed save: the step, the reason and what became of the file.
class Selhani {
 public:
  Selhani(const fs::path& soubor, TPodJmenem podJmenem) : soubor_(soubor), podJmenem_(podJmenem) {}
  // Nothing has been written to the file, or all of it was undone; dovetek,
  // when given, tells of a temporary file left behind.
  ChybaSouboru operator()(const std::string& co, int cislo, const std::string& dovetek = {}) const {
    return nezmeneno(co, PopisErrno(cislo), dovetek);
  }
  // The same with the reason in words.
  ChybaSouboru nezmeneno(const std::string& co, const std::string& proc, const std::string& dovetek = {}) const {
    static const char* const kStav[] = {
        "Původní soubor zůstal beze změny.",
        "Soubor nebyl vytvořen.",
        "Text nebyl uložen; soubor, který pod tímto jménem mezitím uložilo jiné ukládání, zůstal beze změny.",
    };
    return Chyba(co, proc, kStav[static_cast<int>(podJmenem_)] + dovetek);
  }
  // A failure whose outcome only the caller can word.
  ChybaSouboru jinak(const std::string& co, const std::string& proc, const std::string& stav) const {
    return Chyba(co, proc, stav);
  }
  // The file itself was being written: it holds the old text, the new one or
  // bytes that end with zeros, which a load refuses.
  ChybaSouboru castecne(const std::string& co, int cislo) const {
    return Chyba(co, PopisErrno(cislo), "Soubor mohl zůstat přepsán jen zčásti.");
  }
  // The file grew by zeros and could not surely be cut back.
  ChybaSouboru sNulami(const std::string& co, int cislo) const {
    return Chyba(co, PopisErrno(cislo),
                 "Původní text zůstal beze změny, soubor však mohl zůstat delší, s nulovými bajty za textem.");
  }
  // The whole new text was written over the old file, only zeros after it,
  // and the file could not be cut to the text.
  ChybaSouboru bezZkraceni(const std::string& co, int cislo) const {
    return Chyba(co, PopisErrno(cislo), "Nový text byl zapsán celý, soubor však zůstal delší, s nulovými bajty za textem.");
  }
  // The whole new text is in the file, but a write took away what could
  // not be given back (co says what).
  ChybaSouboru bezPrav(const std::string& co, const std::string& proc, const std::string& ztraceno) const {
    return Chyba(co, proc, "Nový text byl zapsán celý, soubor však přišel o " + ztraceno + ".");
  }
  // The rename put the text under the name, and what stands there now could
  // not be examined.
  ChybaSouboru neovereno(const std::string& co, int cislo) const {
    return Chyba(co, PopisErrno(cislo), "Nový text byl uložen pod jménem souboru, nepodařilo se však ověřit, že tam zůstal.");
  }
  // The whole new text is in the file written in place and flushed, but
  // whether the name still leads to it could not be found out.
  ChybaSouboru neoverenoNaMiste(const std::string& co, int cislo) const {
    return Chyba(co, PopisErrno(cislo),
                 "Nový text byl zapsán celý, nepodařilo se však ověřit, že soubor zůstal pod svým jménem.");
  }
  // The text is saved, and yet something is to be told.
  ChybaSouboru ulozenoAle(const std::string& dovetek) const {
    return ChybaSouboru("Soubor " + Jmeno(soubor_) + " byl uložen. " + dovetek);
  }
  // The whole new text is in the file and flushed, but whether the writing
  // took away some of its bits could not be found out.
  ChybaSouboru pravaNeovereny(const std::string& co, int cislo) const {
    return Chyba(co, PopisErrno(cislo),
                 "Nový text byl zapsán celý, nepodařilo se však ověřit, že soubor nepřišel o svá práva.");
  }

 private:
  ChybaSouboru Chyba(const std::string& co, const std::string& proc, const std::string& stav) const {
    return ChybaSouboru("Soubor " + Jmeno(soubor_) + " nelze uložit (" + co + "): " + proc + ". " + stav);
  }
  const fs::path& soubor_;
  TPodJmenem podJmenem_;
};

// Writes `kolik` bytes at offset `kam`; 0 when all were written, the errno
// otherwise. A write that takes nothing (as some FUSE file systems answer)
// would be repeated for ever: it counts as a failure of the device.
int Zapis(int fd, const char* bajty, std::size_t kolik, off_t kam) {
  while (kolik > 0) {
    const ssize_t kus = BezPreruseni([&] { return volaniSouboru.pwrite(fd, bajty, kolik, kam); });
    if (kus < 0) return errno;
    if (kus == 0) return EIO;
    bajty += kus;
    kolik -= static_cast<std::size_t>(kus);
    kam += kus;
  }
  return 0;
}

// A stretch of a file, [od, po).
struct Usek {
  off_t od, po;
};

// What zeros are written from, a block at a time.
const std::array<char, 65536> nuly{};

// Writes zeros over the stretch; 0 or the errno.
int ZapisNuly(int fd, Usek usek) {
  while (usek.od < usek.po) {
    const auto kus = std::min<off_t>(usek.po - usek.od, nuly.size());
    if (const int chyba = Zapis(fd, nuly.data(), static_cast<std::size_t>(kus), usek.od)) return chyba;
    usek.od += kus;
  }
  return 0;
}

// The holes of a sparse file within a stretch of it, where the file system
// can tell them. A search that fails leaves the rest of the stretch as data:
// the zeroing of an old tail leaves the holes out, and a hole that is not
// one would keep old text.
std::vector<Usek> Diry(int fd, Usek usek) {
  const off_t konec = usek.po;
  std::vector<Usek> diry;
  for (off_t od = usek.od; od < konec;) {
    const off_t dira = BezPreruseni([&] { return volaniSouboru.lseek(fd, od, SEEK_HOLE); });
    if (dira < 0 || dira >= konec) break;
    off_t data = BezPreruseni([&] { return volaniSouboru.lseek(fd, dira, SEEK_DATA); });
    if (data < 0 && errno != ENXIO) break;
    if (data < 0 || data > konec) data = konec;  // no data after it: the hole runs to the end
    if (data <= dira) break;                     // the file changed under us
    diry.push_back({dira, data});
    od = data;
  }
  return diry;
}

// Writes zeros over the stretch from its end backwards, leaving out its
// holes, which read as zeros already and would only take blocks; 0 or the
// errno. Its last two bytes go first, one write each, the last byte first:
// a write cut short keeps its start, so once any other zero is written the
// stretch ends with a zero unit whatever the encoding. The last byte alone
// would not do: in a UTF-16LE file it is the zero high byte of the line end
// already, and zeros torn off in the middle of the old text would leave a
// file that ends with a whole line and loads. Nor would both bytes in one
// write: cut short, it would make the CR of a Windows-1250 line end a zero
// and leave its LF.
int ZapisNulyPozpatku(int fd, Usek usek, const std::vector<Usek>& diry) {
  int jednotlive = 2;
  const auto zapis = [&](off_t od, off_t po) {
    while (po > od) {
      const auto kus = std::min<off_t>(po - od, jednotlive > 0 ? 1 : static_cast<off_t>(nuly.size()));
      if (jednotlive > 0) --jednotlive;
      if (const int chyba = Zapis(fd, nuly.data(), static_cast<std::size_t>(kus), po - kus)) return chyba;
      po -= kus;
    }
    return 0;
  };
  off_t po = usek.po;
  for (auto dira = diry.rbegin(); dira != diry.rend(); ++dira) {
    if (const int chyba = zapis(dira->po, po)) return chyba;
    po = dira->od;
  }
  return zapis(usek.od, po);
}

// The names of a file's extended attributes, or nullopt when they cannot be
// listed. The list may change between the call that gives its size and the
// one that reads it; a list grown past the buffer is asked for again (an
// empty buffer is only given the size it would need), a few times. A call
// that a signal interrupts is made again, as a list not read would send the
// save in place.
std::optional<std::vector<std::string>> NazvyAtributu(int fd) {
  for (int pokus = 0; pokus < 10; ++pokus) {
    const ssize_t delka = BezPreruseni([&] { return volaniSouboru.flistxattr(fd, nullptr, 0); });
    if (delka < 0) return errno == ENOTSUP ? std::optional<std::vector<std::string>>(std::in_place) : std::nullopt;
    std::string seznam(static_cast<std::size_t>(delka), '\0');
    const ssize_t precteno = BezPreruseni([&] { return volaniSouboru.flistxattr(fd, seznam.data(), seznam.size()); });
    if (precteno < 0 && errno != ERANGE) return std::nullopt;
    if (precteno < 0 || static_cast<std::size_t>(precteno) > seznam.size()) continue;
    seznam.resize(static_cast<std::size_t>(precteno));
    // Each name ends with a NUL.
    std::vector<std::string> nazvy;
    for (std::size_t od = 0; od < seznam.size();) {
      const std::size_t konec = std::min(seznam.find('\0', od), seznam.size());
      if (konec > od) nazvy.emplace_back(seznam, od, konec - od);
      od = konec + 1;
    }
    return nazvy;
  }
  return std::nullopt;
}

// The value of one extended attribute of an open file; nullopt when it
// cannot be read (ENODATA: the file has none of that name). A value grown
// past the buffer between the two calls is asked for again, a few times.
std::optional<std::string> HodnotaAtributu(int fd, const char* nazev) {
  for (int pokus = 0; pokus < 10; ++pokus) {
    const ssize_t delka = BezPreruseni([&] { return volaniSouboru.fgetxattr(fd, nazev, nullptr, 0); });
    if (delka < 0) return std::nullopt;
    std::string hodnota(static_cast<std::size_t>(delka), '\0');
    const ssize_t precteno =
        BezPreruseni([&] { return volaniSouboru.fgetxattr(fd, nazev, hodnota.data(), hodnota.size()); });
    if (precteno < 0 && errno != ERANGE) return std::nullopt;
    if (precteno < 0 || static_cast<std::size_t>(precteno) > hodnota.size()) continue;
    hodnota.resize(static_cast<std::size_t>(precteno));
    return hodnota;
  }
  return std::nullopt;
}

// Gives the new file every extended attribute of the old one (desktop tags,
// comments, capabilities); false when one cannot be read or given. An
// attribute the new file already holds with the same value (a security
// label) is left alone.
bool ZkopirujAtributy(int puvodni, int fd) {
  const auto nazvy = NazvyAtributu(puvodni);
  if (!nazvy) return false;
  for (const std::string& nazev : *nazvy) {
    const auto hodnota = HodnotaAtributu(puvodni, nazev.c_str());
    if (!hodnota) return false;
    if (HodnotaAtributu(fd, nazev.c_str()) == hodnota) continue;
    if (BezPreruseni([&] {
          return volaniSouboru.fsetxattr(fd, nazev.c_str(), hodnota->data(), hodnota->size(), 0);
        }) != 0)
      return false;
  }
  return true;
}

// A temporary file in the save's folder, removed when it goes out of scope
// (an exception, memory running out) unless it has taken the target's place
// or been removed.
class DocasnySoubor {
 public:
  DocasnySoubor(int slozka, std::string jmeno) noexcept : slozka_(slozka), jmeno_(std::move(jmeno)) {}
  ~DocasnySoubor() {
    if (!jmeno_.empty()) ::unlinkat(slozka_, jmeno_.c_str(), 0);
  }
  DocasnySoubor(const DocasnySoubor&) = delete;
  DocasnySoubor& operator=(const DocasnySoubor&) = delete;
  const std::string& jmeno() const { return jmeno_; }
  void Prejmenovan() noexcept { jmeno_.clear(); }
  // Removes the file now. 0 when it is gone, also when the removal failed
  // but the file went all the same; when it stayed, the errno of the removal.
  int Odstran() {
    const std::string jmeno = std::exchange(jmeno_, {});
    if (BezPreruseni([&] { return volaniSouboru.unlinkat(slozka_, jmeno.c_str(), 0); }) == 0) return 0;
    const int chyba = errno;
    struct stat st {};
    return ZkoumejJmeno(slozka_, jmeno, st) ? chyba : 0;
  }

 private:
  int slozka_;
  std::string jmeno_;
};

// How long a save waits in all for other saves of the same file (their
// locks) to end, in steps of kKrokCekani.
constexpr auto kCekani = std::chrono::seconds(5);
constexpr auto kKrokCekani = std::chrono::milliseconds(20);

// Locks the open file for this save alone, waiting until `do` for another
// save to end. 0 when locked; EWOULDBLOCK when the other one did not end in
// time; else the errno, which BezZamku tells apart for a file system that
// keeps no locks or has run out of them.
int Zamkni(int fd, std::chrono::steady_clock::time_point konec) {
  for (;;) {
    if (BezPreruseni([&] { return volaniSouboru.flock(fd, LOCK_EX | LOCK_NB); }) == 0) return 0;
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= konec) return errno;
    std::this_thread::sleep_for(kKrokCekani);
  }
}

// Whether a lock that failed so is one the file system cannot give at all
// (a network file system's lock service gone or out of locks), not one held
// by someone else.
bool BezZamku(int cislo) { return cislo == ENOLCK || cislo == EOPNOTSUPP || cislo == ENOSYS || cislo == EINVAL; }

// Whether two examinations saw one file.
bool TentyzSoubor(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// How a save went.
enum class TVysledek {
  Ulozeno,  // the text is at the name, flushed
  NaMiste,  // nothing changed: the old file is to be written in place
  Znovu,    // nothing changed: another save gave the name to a new file, to start again on
};

// What the save began on, which decides whose file it may start again on.
struct TZacatek {
  bool existoval = false;  // a file stood at the name
  uid_t vlastnik = 0;      // its owner
};

// Why a save writes nothing: the file its checks looked at is no longer
// under its name.
const char* const kNahrazenOdkazem = "soubor byl mezitím nahrazen symbolickým odkazem";
const char* const kNahrazenJinym = "soubor byl mezitím nahrazen jiným souborem";
const char* const kCiziSoubor = "jméno souboru mezitím zabral soubor jiného uživatele";
// What a refusal on such a file says became of it.
const char* const kDoNejNicNezapsano = "Text nebyl uložen a do toho souboru nebylo nic zapsáno.";
// Why it waited in vain.
const char* const kZamcen = "soubor právě ukládá nebo má zamčený jiný program";
// Why opening it would wait: another program's lease (a file server's for
// its clients) that an opening to write breaks, and O_NONBLOCK does not wait
// for.
const char* const kZapujcka = "soubor má právě otevřený jiný program, který jeho změnu zatím nedovoluje";

// Examines the name anew, for the next attempt of the save.
void ZkoumejZnovu(TCil& cil, const Selhani& selhani) {
  cil.existuje = ZkoumejJmeno(cil.slozka.fd(), cil.jmeno, cil.st);
  if (!cil.existuje && errno != ENOENT) throw selhani("otevření", errno);
}

// The names in the folder that a save gives its temporary files
// (".vk", eight hex digits, ".tmp") and that are other names of the file of
// the examination st: where a file system cannot rename without replacing,
// a new file takes its name by a second name of its temporary file, which
// its save removes at once, or a save killed in between leaves behind.
std::vector<std::string> DocasnaJmena(int slozka, const struct stat& st) {
  std::vector<std::string> jmena;
  const int fd = BezPreruseni(
      [&] { return volaniSouboru.openat(slozka, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); });
  if (fd < 0) return jmena;
  DIR* slozkaDocasnych = ::fdopendir(fd);
  if (slozkaDocasnych == nullptr) {
    ::close(fd);
    return jmena;
  }
  while (const dirent* polozka = ::readdir(slozkaDocasnych)) {
    const std::string_view jmeno = polozka->d_name;
    if (jmeno.size() != 15 || !jmeno.starts_with(".vk") || !jmeno.ends_with(".tmp") ||
        jmeno.substr(3, 8).find_first_not_of("0123456789abcdef") != std::string_view::npos)
      continue;
    struct stat docasny {};
    if (ZkoumejJmeno(slozka, std::string(jmeno), docasny) && TentyzSoubor(docasny, st))
      jmena.emplace_back(jmeno);
  }
  ::closedir(slozkaDocasnych);
  return jmena;
}

// The name holds another file than the one the save examined, locked or
// meant to make. A save that replaced the file leaves a regular file of one
// link there (or, after a removal, nothing; one whose other name is a
// save's temporary name counts as one of one link), and the save starts
// again on it (Znovu, with cil examined anew), but only on a file of the
// user saving or of the owner of the file it began on: a file that someone
// else made there meanwhile would be given the text to read, or be given
// away to the saver whose text it would then hold. A symbolic link or
// another name of some file was put there by someone else, maybe to have a
// file only the saver may write written. Those are refused, with nothing
// written. poPrejmenovani: the attempt began on nothing, and its rename
// found the name taken.
TVysledek ZnovuNaNovemSouboru(TCil& cil, const TZacatek& zacatek, const Selhani& selhani, bool poPrejmenovani) {
  ZkoumejZnovu(cil, selhani);
  if (!cil.existuje) return TVysledek::Znovu;
  // Where the attempt began on nothing there was nothing to replace: the
  // name was taken.
  const char* const co = poPrejmenovani ? "přejmenování" : "otevření";
  if (S_ISLNK(cil.st.st_mode)) {
    if (poPrejmenovani)
      throw selhani.jinak(co, "jméno souboru mezitím zabral symbolický odkaz",
                          "Text nebyl uložen a přes odkaz nebylo nic zapsáno.");
    throw selhani.nezmeneno(co, kNahrazenOdkazem);
  }
  if (!S_ISREG(cil.st.st_mode) ||
      cil.st.st_nlink != 1 + (cil.st.st_nlink > 1 ? DocasnaJmena(cil.slozka.fd(), cil.st).size() : 0)) {
    if (poPrejmenovani) throw selhani.jinak(co, "jméno souboru mezitím zabral jiný soubor", kDoNejNicNezapsano);
    throw selhani.nezmeneno(co, kNahrazenJinym);
  }
  const uid_t vlastnik = cil.st.st_uid;
  if (vlastnik != ::geteuid() && !(zacatek.existoval && vlastnik == zacatek.vlastnik))
    throw selhani.jinak(co, kCiziSoubor, kDoNejNicNezapsano);
  return TVysledek::Znovu;
}

// After the text is in place, whether the name still leads to the file
// written (fd): the replacing save's temporary file may have been removed or
// swapped by its new owner before the rename, and any file may be moved away
// by whoever may rename in its folder. nullopt when it does; otherwise the
// error that says where the text is and what the name holds now, or that
// this could not be found out. A save cannot tell whether a file that left
// the name did so before its rename or after, and says both.
std::optional<ChybaSouboru> OverUlozeni(const TCil& cil, int fd, bool prejmenovanim, const Selhani& selhani) {
  const char* const co = "ověření uložení";
  const auto neovereno = [&](int cislo) {
    return prejmenovanim ? selhani.neovereno(co, cislo) : selhani.neoverenoNaMiste(co, cislo);
  };
  struct stat zapsany {}, jmenem {};
  if (BezPreruseni([&] { return volaniSouboru.fstat(fd, &zapsany); }) != 0) return neovereno(errno);
  const bool nic = !ZkoumejJmeno(cil.slozka.fd(), cil.jmeno, jmenem);
  if (nic && errno != ENOENT) return neovereno(errno);
  if (!nic && TentyzSoubor(zapsany, jmenem)) return std::nullopt;
  const std::string naJmene = nic                       ? "Pod jménem souboru nyní nic není."
                              : S_ISLNK(jmenem.st_mode) ? "Pod jménem souboru je nyní symbolický odkaz."
                                                        : "Pod jménem souboru je nyní jiný soubor.";
  const bool nekde = zapsany.st_nlink > 0;
  if (!prejmenovanim) {
    return selhani.jinak(co, "soubor byl během ukládání přesunut jinam nebo odstraněn",
                         "Nový text byl zapsán celý do souboru, který pod tímto jménem stál" +
                             std::string(nekde ? ", a je v něm pod jiným jménem. "
                                               : ", ten však byl odstraněn i se všemi svými jmény, takže text "
                                                 "není v žádném souboru. ") +
                             naJmene);
  }
  if (nekde) {
    return selhani.jinak(co,
                         "zapsaný soubor byl přesunut pod jiné jméno, buď ještě jako dočasný soubor před "
                         "přejmenováním, nebo po něm",
                         "Celý nový text je v něm. " + naJmene);
  }
  return selhani.jinak(co,
                       "zapsaný soubor byl odstraněn nebo nahrazen, buď ještě jako dočasný soubor před "
                       "přejmenováním, nebo po něm",
                       "Text tak není v žádném souboru. " + naJmene);
}

// Saves through a temporary file renamed over the target (puvodni, open and
// locked, of the examination st; none for a new file). NaMiste, with
// nothing changed, when the temporary file cannot be made for want of
// inodes or given the old file's owner, group, mode, lack of an access list
// and extended attributes; Znovu when another save made the new file first.
TVysledek UlozNahrazenim(const TCil& cil, int puvodni, const struct stat* st, const std::string& bajty,
                         const Selhani& selhani) {
  const int slozka = cil.slozka.fd();
  // Short, so that a name as long as the file system allows still has room
  // beside it; beside the target, as a rename never crosses disks. A new file
  // gets the umask's permissions and the folder's default access list like
  // any other. In place of an old file it is made for its owner alone until
  // its text is written: a descriptor that another user opened before then
  // would read the saved text after the rename. The mode of creation is also
  // what masks the named entries of an inherited list.
  const mode_t prava = st != nullptr ? 0600 : 0666;
  std::random_device nahoda;
  std::string jmenoDocasneho;
  int fd = -1;
  for (int pokus = 0; pokus < 100 && fd < 0; ++pokus) {
    char jmeno[32];
    std::snprintf(jmeno, sizeof jmeno, ".vk%08x.tmp", static_cast<unsigned>(nahoda()));
    jmenoDocasneho = jmeno;
    fd = BezPreruseni([&] {
      return volaniSouboru.openat(slozka, jmenoDocasneho.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, prava);
    });
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    // Every inode taken (or the user's quota of them), where the old file
    // may still have the blocks the text needs.
    if (st != nullptr && (errno == ENOSPC || errno == EDQUOT)) return TVysledek::NaMiste;
    // The user asked for no temporary file: what stops it is the folder.
    throw selhani.nezmeneno("do složky nelze zapisovat", ProcNelzeVytvorit(slozka, errno));
  }
  Deskriptor soubor(fd);
  DocasnySoubor docasny(slozka, jmenoDocasneho);
  const auto cesta = [&](const std::string& jmeno) { return Jmeno((cil.kde.empty() ? fs::path(".") : cil.kde) / jmeno); };
  // After a failure the temporary file is removed before the message is
  // made, so that the message can say truly whether it stayed.
  const auto selzeProtoze = [&](const char* co, const std::string& proc) {
    const std::string jmeno = docasny.jmeno();
    const int zustal = docasny.Odstran();
    return selhani.nezmeneno(
        co, proc, zustal == 0 ? "" : " Dočasný soubor " + cesta(jmeno) + " zůstal na disku: " + PopisErrno(zustal) + ".");
  };
  const auto selze = [&](const char* co, int cislo) { return selzeProtoze(co, PopisErrno(cislo)); };
  // Writing in place or starting again instead would go on past a temporary
  // file left behind, hidden, unmentioned: that refuses the save.
  const auto bezDocasneho = [&](TVysledek vysledek) {
    const std::string jmeno = docasny.jmeno();
    if (const int zustal = docasny.Odstran())
      throw selhani("odstranění dočasného souboru", zustal, " Dočasný soubor " + cesta(jmeno) + " zůstal na disku.");
    return vysledek;
  };
  const auto naMiste = [&] { return bezDocasneho(TVysledek::NaMiste); };
  // Locked from the start, where the file system gives locks: once renamed,
  // it is the file that the next save of the name opens, and that save is to
  // wait until this one has ended.
  Zamkni(fd, std::chrono::steady_clock::now());

  // The new file took the folder's default access list, where it has one;
  // the old file had none (or it would be written in place), and the new one
  // is to let no one in whom the old one did not. ENODATA and ENOTSUP say
  // there is none.
  bool seznamOdebran = false;
  if (st != nullptr) {
    seznamOdebran = BezPreruseni([&] { return volaniSouboru.fremovexattr(fd, "system.posix_acl_access"); }) == 0;
    if (!seznamOdebran && errno != ENODATA && errno != ENOTSUP) return naMiste();
  }

  if (const int chyba = Zapis(fd, bajty.data(), bajty.size(), 0)) throw selze("zápis", chyba);
  if (BezPreruseni([&] { return volaniSouboru.fsync(fd); }) != 0) throw selze("zápis na disk", errno);

  if (st != nullptr) {
    // Only now is the file given away. Its new owner could remove it from a
    // shared folder and put something else under its name before the
    // rename, which the check after the rename finds; the later, the
    // shorter that time. The owner and group first: changing them clears the
    // set-id bits and capabilities, and a write by another user than root
    // clears them too, so the mode and the attributes come after both.
    // Where the new file cannot be given them (another user's file, a file
    // system that keeps no owners or modes) the old file is written in place,
    // which keeps them.
    struct stat novy {};
    if (BezPreruseni([&] { return volaniSouboru.fstat(fd, &novy); }) != 0) throw selze("dočasný soubor", errno);
    const bool jinyVlastnik = novy.st_uid != st->st_uid || novy.st_gid != st->st_gid;
    if (jinyVlastnik && BezPreruseni([&] { return volaniSouboru.fchown(fd, st->st_uid, st->st_gid); }) != 0)
      return naMiste();
    if (BezPreruseni([&] { return volaniSouboru.fstat(fd, &novy); }) != 0) throw selze("dočasný soubor", errno);
    // The list made its mask the group's permissions: the mode is set again.
    const bool jinaPrava = seznamOdebran || (novy.st_mode & 07777) != (st->st_mode & 07777);
    if (jinaPrava && BezPreruseni([&] { return volaniSouboru.fchmod(fd, st->st_mode & 07777); }) != 0)
      return naMiste();
    if (!ZkopirujAtributy(puvodni, fd)) return naMiste();
    // What changed since the text's flush is flushed too, before the rename
    // makes it the file.
    if (BezPreruseni([&] { return volaniSouboru.fsync(fd); }) != 0) throw selze("zápis na disk", errno);
  }

  // A new name is taken only while it is free: a file that another save
  // made there meanwhile is saved over as any existing file, locked first.
  // Where the file system cannot rename so (NFS), a second name of the
  // temporary file, which is as sure to fail on a taken name, and then the
  // temporary name goes; a file system without either would replace a file
  // that another save is writing, and the save is refused.
  const char* const jmeno = cil.jmeno.c_str();
  int prejmenovano = BezPreruseni([&] {
    return volaniSouboru.renameat2(slozka, docasny.jmeno().c_str(), slozka, jmeno, st != nullptr ? 0 : RENAME_NOREPLACE);
  });
  bool odkazem = false;
  if (prejmenovano != 0 && st == nullptr && (errno == EINVAL || errno == ENOSYS)) {
    prejmenovano = BezPreruseni(
        [&] { return volaniSouboru.linkat(slozka, docasny.jmeno().c_str(), slozka, jmeno, 0); });
    if (prejmenovano != 0 && (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL))
      throw selzeProtoze("přejmenování",
                         "souborový systém neumí obsadit nové jméno tak, aby nepřepsal soubor, který by pod ním "
                         "mezitím uložilo jiné ukládání");
    odkazem = prejmenovano == 0;
  }
  if (prejmenovano != 0 && st == nullptr && errno == EEXIST) return bezDocasneho(TVysledek::Znovu);
  if (prejmenovano != 0) throw selze("přejmenování", errno);
  // A temporary name that stays beside the saved file is its second name,
  // told of once the save is known to have put its text in place.
  std::string zbylyDocasny;
  if (odkazem) {
    const std::string docasneJmeno = docasny.jmeno();
    if (const int zustal = docasny.Odstran())
      zbylyDocasny = "Dočasný soubor " + cesta(docasneJmeno) + " však zůstal na disku jako jeho druhé jméno (příští uložení ho odstraní): " +
                     PopisErrno(zustal) + ".";
  } else {
    docasny.Prejmenovan();
  }

  // Make the rename itself durable before the locks go; a failure here no
  // longer endangers the text.
  Deskriptor slozkaKZapisu(BezPreruseni(
      [&] { return volaniSouboru.openat(slozka, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); }));
  if (slozkaKZapisu.fd() >= 0) BezPreruseni([&] { return volaniSouboru.fsync(slozkaKZapisu.fd()); });

  if (std::optional<ChybaSouboru> chyba = OverUlozeni(cil, fd, true, selhani))
    throw zbylyDocasny.empty() ? *chyba : ChybaSouboru(std::string(chyba->what()) + " " + zbylyDocasny);
  if (!zbylyDocasny.empty()) throw selhani.ulozenoAle(zbylyDocasny);
  // The text is on the disk: a close that fails now loses nothing, and Linux
  // has released the file all the same.
  soubor.zavri();
  return TVysledek::Ulozeno;
}

// Gives back what a refused save in place took: the holes it filled are
// punched again where the file system can, and the file is cut back to its
// old size, which also frees the blocks reserved past its end (ext4 frees
// them even where the size is already the old one), then flushed. True when
// the file holds its old bytes and no more, on the disk too. The holes
// filled read as the zeros they were, so only growth can have changed the
// file.
bool VratRust(int fd, off_t stara, off_t delka, const std::vector<Usek>& diry) {
  for (const Usek& dira : diry) {
    const int vysledek = BezPreruseni([&] {
      return volaniSouboru.fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, dira.od, dira.po - dira.od);
    });
    if (vysledek != 0 && (errno == EOPNOTSUPP || errno == ENOSYS)) break;
  }
  if (delka <= stara) {
    BezPreruseni([&] { return volaniSouboru.fsync(fd); });
    return true;
  }
  const bool zkraceno = BezPreruseni([&] { return volaniSouboru.ftruncate(fd, stara); }) == 0;
  const bool zapsano = BezPreruseni([&] { return volaniSouboru.fsync(fd); }) == 0;
  if (zkraceno) return zapsano;
  // Still the old size: the file never grew.
  struct stat st {};
  return BezPreruseni([&] { return volaniSouboru.fstat(fd, &st); }) == 0 && st.st_size == stara;
}

// Makes the old bytes past a shorter text zeros, before any of the text is
// written: a hole punched where the file system can, elsewhere zeros written
// from the old end backwards, so that from the first of them on the file ends
// with zero bytes, which a load refuses. 0 or the errno.
int VynulujKonec(int fd, Usek konec, const std::vector<Usek>& diry) {
  if (konec.od >= konec.po) return 0;
  const bool vDire = BezPreruseni([&] {
    return volaniSouboru.fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, konec.od, konec.po - konec.od);
  }) == 0;
  return vDire ? 0 : ZapisNulyPozpatku(fd, konec, diry);
}

// Gives the file written in place back the mode bits and the capabilities
// that its writing cleared (see UlozNaMiste). The error to report when they
// cannot be given back, naming what the file lost, or cannot be examined.
std::optional<ChybaSouboru> VratPrava(int fd, mode_t prava, const std::optional<std::string>& schopnosti,
                                      const Selhani& selhani) {
  struct stat st {};
  if (BezPreruseni([&] { return volaniSouboru.fstat(fd, &st); }) != 0)
    return selhani.pravaNeovereny("obnovení práv", errno);
  if ((st.st_mode & 07777) != prava) {
    // A user may not give a file the set-group-id bit of a group he is not
    // in: the kernel then drops it without a word, so the result is checked.
    const bool dano = BezPreruseni([&] { return volaniSouboru.fchmod(fd, prava); }) == 0;
    const int chyba = errno;
    if (dano && BezPreruseni([&] { return volaniSouboru.fstat(fd, &st); }) != 0)
      return selhani.pravaNeovereny("obnovení práv", errno);
    if (!dano || (st.st_mode & 07777) != prava) {
      const mode_t ztracene = prava & ~st.st_mode & (S_ISUID | S_ISGID);
      const std::string co = ztracene == (S_ISUID | S_ISGID) ? "příznaky set-user-id a set-group-id"
                             : ztracene == S_ISUID           ? "příznak set-user-id"
                             : ztracene == S_ISGID           ? "příznak set-group-id"
                                                             : "svá práva";
      return selhani.bezPrav("obnovení práv", dano ? PopisErrno(EPERM) : PopisErrno(chyba), co);
    }
  }
  if (schopnosti && HodnotaAtributu(fd, "security.capability") != schopnosti &&
      BezPreruseni([&] {
        return volaniSouboru.fsetxattr(fd, "security.capability", schopnosti->data(), schopnosti->size(), 0);
      }) != 0)
    return selhani.bezPrav("obnovení práv", PopisErrno(errno), "atribut „security.capability“");
  return std::nullopt;
}

// Overwrites the target, so that no old byte is lost unless the text will
// fit, and so that whatever stops the save leaves the old text, the new one
// or a file that a load refuses: never the new points followed by old ones,
// nor the start of the new text over the end of the old one.
//
// While the text is written the file is longer than the text and ends with
// zero bytes: as long as the text where it grows the file; elsewhere as
// long as the old file, and at least two bytes past the text (one zero byte
// could be read as the high byte of the last UTF-16 character). A write cut
// short keeps its start, so every file on the way ends with zeros until the
// text is whole; only then is the file cut to it.
//
// First the file takes every block it needs for that: where the file
// system can reserve space, by reserving it, which also grows the file by
// zeros that take no time to write; elsewhere by writing zeros past the old end and
// into the holes of a sparse file (the zeros they read as). That is flushed,
// so no write after it needs a block the file does not hold; if any of it
// fails, VratRust gives the space back. Until then the file reads as its old
// text followed at most by zero bytes. Then the old bytes past a shorter
// text become zeros (VynulujKonec), then the text is written from the
// file's start, then the file is cut.
//
// The file is the one locked (soubor opened to write it, examined once
// locked as st), so that two saves at once do not cut each other's text: the
// second waits for the lock, or gives up. Once the text is on the disk, the
// name (cil) is checked to lead to it still: whoever may rename in the
// folder can have moved the file away meanwhile.
//
// Writing clears what a write may not keep: the set-id bits (written by
// another user than root) and the capabilities (security.capability). They
// are given back once the text is whole.
void UlozNaMiste(Deskriptor& soubor, const struct stat& st, const TCil& cil, const std::string& bajty,
                 const Selhani& selhani) {
  const int fd = soubor.fd();
  const std::optional<std::string> schopnosti = HodnotaAtributu(fd, "security.capability");

  const off_t stara = st.st_size, nova = static_cast<off_t>(bajty.size());
  // An empty file saved empty is left alone.
  const off_t delka = nova > stara || stara == 0 ? nova : std::max(stara, nova + 2);
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(delka) > limit.rlim_cur)
    throw selhani("rezervace místa", EFBIG);

  // Found before anything changes, so that a refused save knows the holes it
  // filled, and the zeroing of the old tail the holes it need not fill.
  const std::vector<Usek> diry = Diry(fd, {0, std::min(stara, nova)});
  const std::vector<Usek> diryZaTextem = nova < stara ? Diry(fd, {nova, stara}) : std::vector<Usek>{};
  const auto vrat = [&](const char* co, int cislo) {
    return VratRust(fd, stara, delka, diry) ? selhani(co, cislo) : selhani.sNulami(co, cislo);
  };
  // The old tail past a shorter text needs no block: it becomes zeros.
  const off_t rezervace = delka > stara ? delka : nova;
  bool rezervovano = false;
  if (rezervace > 0) {
    rezervovano = BezPreruseni([&] { return volaniSouboru.fallocate(fd, 0, 0, rezervace); }) == 0;
    if (!rezervovano && errno != EOPNOTSUPP && errno != ENOSYS) throw vrat("rezervace místa", errno);
  }
  if (!rezervovano) {
    int chyba = delka > stara ? ZapisNuly(fd, {stara, delka}) : 0;
    for (std::size_t i = 0; i < diry.size() && chyba == 0; ++i) chyba = ZapisNuly(fd, diry[i]);
    if (chyba != 0) throw vrat("zápis", chyba);
  }
  if (BezPreruseni([&] { return volaniSouboru.fsync(fd); }) != 0) throw vrat("zápis", errno);

  if (const int chyba = VynulujKonec(fd, {nova, stara}, diryZaTextem)) throw selhani.castecne("zápis", chyba);
  if (const int chyba = Zapis(fd, bajty.data(), bajty.size(), 0)) throw selhani.castecne("zápis", chyba);
  if (delka > nova && BezPreruseni([&] { return volaniSouboru.ftruncate(fd, nova); }) != 0)
    throw selhani.bezZkraceni("zkrácení", errno);
  const std::optional<ChybaSouboru> prava = VratPrava(fd, st.st_mode & 07777, schopnosti, selhani);
  if (BezPreruseni([&] { return volaniSouboru.fsync(fd); }) != 0) throw selhani.castecne("zápis na disk", errno);
  if (std::optional<ChybaSouboru> chyba = OverUlozeni(cil, fd, false, selhani)) throw *chyba;
  if (prava) throw *prava;
  // The text is on the disk: a close that fails now loses nothing, and Linux
  // has released the file all the same.
  soubor.zavri();
}

// Opens the old file in the folder, without following a link and without
// waiting (see CekejJakoObvykle).
Deskriptor OtevriStary(int slozka, const char* jmeno, int pristup) {
  return Deskriptor(BezPreruseni([&] {
    return volaniSouboru.openat(slozka, jmeno, pristup | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0);
  }));
}

// One attempt of a save at the file that the name in the folder held when it
// was examined (cil). An existing file is opened without following a link,
// checked to be the one examined, locked, and checked again to be the one
// under the name, since another save may have replaced it while this one
// waited; only then is it examined for the way to save it, which keeps the
// lock until the text is in place and flushed. Znovu when the name was given
// to another file that another save may have made (see ZnovuNaNovemSouboru);
// znovu says that this is such a later attempt.
TVysledek UlozDoCile(const fs::path& soubor, TCil& cil, const std::string& bajty, const TZacatek& zacatek,
                     bool znovu, std::chrono::steady_clock::time_point konecCekani) {
  const int slozka = cil.slozka.fd();
  const char* jmeno = cil.jmeno.c_str();
  const Selhani selhani(soubor, !cil.existuje ? TPodJmenem::Nic : znovu ? TPodJmenem::Jiny : TPodJmenem::Puvodni);
  if (!cil.existuje) {
    // Another save made the file first: saved over as any existing file.
    const TVysledek vysledek = UlozNahrazenim(cil, -1, nullptr, bajty, selhani);
    if (vysledek == TVysledek::Znovu) return ZnovuNaNovemSouboru(cil, zacatek, selhani, true);
    return vysledek;
  }
  if (!S_ISREG(cil.st.st_mode)) throw NicNezapsano(soubor, DruhSouboru(cil.st.st_mode));
  // The rename would replace a file that its owner made read-only; writing it
  // in place would be refused, so the save is too. Only a refusal says the
  // file is protected; any other failure (a failing disk) is named as it is.
  if (BezPreruseni([&] { return volaniSouboru.faccessat(slozka, jmeno, W_OK, 0); }) != 0) {
    const int chyba = errno;
    const bool chranen = chyba == EACCES || chyba == EPERM || chyba == EROFS;
    throw selhani(chranen ? "soubor je chráněn proti zápisu" : "ověření přístupu", chyba);
  }
  // Opened to read where it may be read: a lock needs no more, and a file
  // server's read lease refuses only an opening to write, which a
  // replacement never needs. A file that may only be written is opened so.
  const auto otevreno = [&](const Deskriptor& d) -> std::optional<TVysledek> {
    if (d.fd() >= 0) return std::nullopt;
    if (errno == ELOOP) throw selhani.nezmeneno("otevření", kNahrazenOdkazem);
    if (errno == ENOENT) return ZnovuNaNovemSouboru(cil, zacatek, selhani, false);
    if (errno == EWOULDBLOCK) throw selhani.nezmeneno("otevření", kZapujcka);
    throw selhani("otevření", errno);
  };
  Deskriptor stary = OtevriStary(slozka, jmeno, O_RDONLY);
  const bool kZapisu = stary.fd() < 0 && errno == EACCES;
  if (kZapisu) stary = OtevriStary(slozka, jmeno, O_WRONLY);
  if (const auto vysledek = otevreno(stary)) return *vysledek;
  const int fd = stary.fd();
  struct stat st {};
  if (BezPreruseni([&] { return volaniSouboru.fstat(fd, &st); }) != 0) throw selhani("otevření", errno);
  if (!TentyzSoubor(st, cil.st)) return ZnovuNaNovemSouboru(cil, zacatek, selhani, false);
  // NFS makes a flock a lock of the whole file of its own kind, which when
  // exclusive wants a descriptor open to write: there the lock goes through
  // the one a save in place writes through.
  int bezZamku = Zamkni(fd, konecCekani);
  Deskriptor zapis;
  const auto otevriKZapisu = [&]() -> std::optional<TVysledek> {
    zapis = OtevriStary(slozka, jmeno, O_WRONLY);
    if (const auto vysledek = otevreno(zapis)) return vysledek;
    struct stat otevreny {};
    if (BezPreruseni([&] { return volaniSouboru.fstat(zapis.fd(), &otevreny); }) != 0)
      throw selhani("otevření", errno);
    if (!TentyzSoubor(otevreny, st)) return ZnovuNaNovemSouboru(cil, zacatek, selhani, false);
    CekejJakoObvykle(zapis.fd());
    return std::nullopt;
  };
  if (bezZamku == EBADF && !kZapisu) {
    if (const auto vysledek = otevriKZapisu()) return *vysledek;
    bezZamku = Zamkni(zapis.fd(), konecCekani);
  }
  // Where the file system gives no lock, a replacement is still safe (its
  // check after the rename finds another save's doing), a save in place is
  // not: two of them at once would interleave their texts.
  if (bezZamku == EWOULDBLOCK) throw selhani.nezmeneno("zamčení", kZamcen);
  if (bezZamku != 0 && !BezZamku(bezZamku)) throw selhani("zamčení", bezZamku);
  struct stat jmenem {};
  if (!ZkoumejJmeno(slozka, cil.jmeno, jmenem)) {
    if (errno != ENOENT) throw selhani("otevření", errno);
    return ZnovuNaNovemSouboru(cil, zacatek, selhani, false);
  }
  if (!TentyzSoubor(jmenem, st)) return ZnovuNaNovemSouboru(cil, zacatek, selhani, false);
  // Examined once locked: the size, holes and all else are those another
  // save left.
  if (BezPreruseni([&] { return volaniSouboru.fstat(fd, &st); }) != 0) throw selhani("otevření", errno);
  // A temporary name that a killed save left as a second name of the file is
  // no name anyone gave it, and would send every later save in place: it
  // goes. A save still running holds the lock, or removes it itself.
  if (st.st_nlink > 1) {
    const std::vector<std::string> docasna = DocasnaJmena(slozka, st);
    for (const std::string& docasne : docasna)
      BezPreruseni([&] { return volaniSouboru.unlinkat(slozka, docasne.c_str(), 0); });
    if (!docasna.empty() && BezPreruseni([&] { return volaniSouboru.fstat(fd, &st); }) != 0)
      throw selhani("otevření", errno);
  }
  CekejJakoObvykle(fd);

  TStavCile stav;
  stav.existuje = true;
  stav.odkazu = st.st_nlink;
  stav.vlastnikPredatelny = VlastnikPredatelny(st.st_uid, st.st_gid);
  // A list that cannot be asked for may be there: only a file surely without
  // one is replaced, as the new file would not carry it.
  const ssize_t seznam =
      BezPreruseni([&] { return volaniSouboru.fgetxattr(fd, "system.posix_acl_access", nullptr, 0); });
  stav.seznamPristupu = seznam > 0 || (seznam < 0 && errno != ENODATA && errno != ENOTSUP);
  stav.slozkaZapisovatelna = BezPreruseni([&] { return volaniSouboru.faccessat(slozka, ".", W_OK | X_OK, 0); }) == 0;
  if (ZpusobUlozeni(stav) == TZpusobUlozeni::Nahrazenim) {
    const TVysledek vysledek = UlozNahrazenim(cil, fd, &st, bajty, selhani);
    if (vysledek != TVysledek::NaMiste) return vysledek;
  }
  if (bezZamku != 0) {
    const std::string proc = bezZamku == ENOLCK ? "služba zámků je nedostupná nebo jí došly zámky" : PopisErrno(bezZamku);
    throw selhani.jinak("zamčení",
                        "soubor nelze zamknout (" + proc +
                            "), a přepsat ho bez zámku by mohlo smísit jeho text s textem jiného ukládání téhož "
                            "souboru",
                        "Nic nebylo zapsáno.");
  }
  // Written through a descriptor of its own where the lock's may only read;
  // the lock stays with the file until the save ends.
  if (!kZapisu && zapis.fd() < 0) {
    if (const auto vysledek = otevriKZapisu()) return *vysledek;
  }
  UlozNaMiste(kZapisu ? stary : zapis, st, cil, bajty, selhani);
  return TVysledek::Ulozeno;
}

}  // namespace

TStringList NactiTextovySoubor(const fs::path& soubor, std::string* znacka) {
  const auto nelze = [&](const char* co, const std::string& proc) {
    return ChybaSouboru("Soubor " + Jmeno(soubor) + " nelze " + co + ": " + proc + ".");
  };
  const auto chybiPamet = [&] { return ChybaPametiSouboru(nelze("načíst", "nedostatek paměti").what()); };
  // Kinds are told apart before opening: opening a device may already do
  // something, and reading a pipe waits for a writer or never ends.
  struct stat st {};
  if (BezPreruseni([&] { return volaniSouboru.fstatat(AT_FDCWD, soubor.c_str(), &st, 0); }) != 0)
    throw nelze("otevřít", PopisErrno(errno));
  if (!S_ISREG(st.st_mode)) throw nelze("přečíst", DruhSouboru(st.st_mode));
  Deskriptor fd(BezPreruseni(
      [&] { return volaniSouboru.openat(AT_FDCWD, soubor.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0); }));
  if (fd.fd() < 0) throw nelze("otevřít", PopisErrno(errno));
  // The name may have been given to another file in the meantime.
  if (BezPreruseni([&] { return volaniSouboru.fstat(fd.fd(), &st); }) != 0) throw nelze("přečíst", PopisErrno(errno));
  if (!S_ISREG(st.st_mode)) throw nelze("přečíst", DruhSouboru(st.st_mode));
  CekejJakoObvykle(fd.fd());

  int chyba = 0;
  try {
    const auto [bajty, delka] = PrectiVse(fd.fd(), static_cast<std::size_t>(st.st_size), chyba);
    if (chyba == 0) return DekodujRadky(std::string_view(bajty.get(), delka), znacka);
  } catch (const ChybaPametiSouboru&) {
    throw chybiPamet();  // decoding
  } catch (const ChybaSouboru& e) {
    throw nelze("načíst", e.what());
  } catch (const std::bad_alloc&) {
    throw chybiPamet();  // reading
  } catch (const std::length_error&) {
    throw chybiPamet();
  }
  throw nelze("přečíst", PopisErrno(chyba));
}

TZpusobUlozeni ZpusobUlozeni(const TStavCile& stav) {
  if (!stav.existuje) return TZpusobUlozeni::Nahrazenim;
  const bool zachovaVse =
      stav.odkazu <= 1 && !stav.seznamPristupu && stav.vlastnikPredatelny && stav.slozkaZapisovatelna;
  return zachovaVse ? TZpusobUlozeni::Nahrazenim : TZpusobUlozeni::NaMiste;
}

void UlozTextovySoubor(const fs::path& soubor, const TStringList& radky) {
  const auto nic = [&](const std::string& proc) { return NicNezapsano(soubor, proc); };
  std::string bajty;
  try {
    bajty = ZakodujRadky(radky);
  } catch (const ChybaPametiSouboru& e) {
    throw ChybaPametiSouboru(nic(e.what()).what());
  } catch (const ChybaSouboru& e) {
    throw nic(e.what());
  }

  // A link is followed, so that the file it names gets the text and the link
  // stays; a link to nothing yet makes its target. A folder on the way that
  // is missing is where no file could be made.
  TCil cil;
  try {
    cil = NajdiCil(soubor);
  } catch (const TOdmitnutaCesta& odmitnuti) {
    if (odmitnuti.cislo == ENOENT)
      throw Selhani(soubor, TPodJmenem::Nic).nezmeneno("do složky nelze zapisovat", odmitnuti.proc);
    throw nic(odmitnuti.proc);
  }
  const auto konecCekani = std::chrono::steady_clock::now() + kCekani;
  const TZacatek zacatek{cil.existuje, cil.st.st_uid};
  // Another save may give the name to a new file while this one waits for
  // the old one's lock; then this one starts again on the new file. Each
  // time another save has ended, so only as many saves at once as would
  // take the rest of the waiting time can send it round again.
  for (bool znovu = false; UlozDoCile(soubor, cil, bajty, zacatek, znovu, konecCekani) != TVysledek::Ulozeno;) {
    znovu = true;
    if (std::chrono::steady_clock::now() >= konecCekani)
      throw Selhani(soubor, cil.existuje ? TPodJmenem::Jiny : TPodJmenem::Nic)
          .nezmeneno("otevření", "pod jménem souboru se mezitím stále znovu objevoval jiný soubor");
  }
}
