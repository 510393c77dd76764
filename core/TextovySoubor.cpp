#include "core/TextovySoubor.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "core/Chyby.h"

namespace {

constexpr const char* kAnsi = "WINDOWS-1250";
constexpr const char* kAnsiNazev = "Windows-1250";

class Prevodnik {
 public:
  Prevodnik(const char* z, const char* na) : cd_(iconv_open(na, z)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw ChybaSouboru(std::string("Převod textu z kódování ") + z + " do " + na +
                         " není v systému k dispozici.");
    }
  }
  ~Prevodnik() { iconv_close(cd_); }
  Prevodnik(const Prevodnik&) = delete;
  Prevodnik& operator=(const Prevodnik&) = delete;

  // Converts the whole input and appends it to vystup. Returns true, or false
  // with chybaNa set to the input offset where a character is invalid (or
  // incomplete at the end); what stood before it is converted.
  bool Preved(std::string_view vstup, std::string& vystup, std::size_t& chybaNa) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* zdroj = const_cast<char*>(vstup.data());
    std::size_t zbyva = vstup.size();
    char blok[4096];
    while (zbyva > 0) {
      char* cil = blok;
      std::size_t misto = sizeof blok;
      const std::size_t vysledek = iconv(cd_, &zdroj, &zbyva, &cil, &misto);
      vystup.append(blok, static_cast<std::size_t>(cil - blok));
      if (vysledek == static_cast<std::size_t>(-1) && errno != E2BIG) {
        chybaNa = static_cast<std::size_t>(zdroj - vstup.data());
        return false;
      }
    }
    return true;
  }

 private:
  iconv_t cd_;
};

std::string TextChyby(int cislo) {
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
    default: return std::strerror(cislo);
  }
}

std::string Jmeno(const std::filesystem::path& soubor) { return "„" + soubor.string() + "“"; }

// The 1-based number of the line in which a text ends.
std::size_t CisloRadku(std::string_view text) {
  std::size_t radek = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++radek;
  }
  return radek;
}

// Length of the UTF-8 character that begins with this byte (1 for a stray byte).
std::size_t DelkaZnaku(unsigned char prvni) {
  if (prvni >= 0xF0 && prvni < 0xF8) return 4;
  if (prvni >= 0xE0) return 3;
  if (prvni >= 0xC0) return 2;
  return 1;
}

std::string KodZnaku(std::string_view znak) {
  // Decodes one UTF-8 character that has already passed iconv's check.
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(znak[i]); };
  unsigned long kod = b(0);
  if (znak.size() == 2) kod = ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
  if (znak.size() == 3) kod = ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
  if (znak.size() == 4)
    kod = ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) | (b(3) & 0x3Fu);
  char text[16];
  std::snprintf(text, sizeof text, "U+%04lX", kod);
  return text;
}

class Deskriptor {
 public:
  explicit Deskriptor(int fd) : fd_(fd) {}
  ~Deskriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Deskriptor(const Deskriptor&) = delete;
  Deskriptor& operator=(const Deskriptor&) = delete;
  int fd() const { return fd_; }
  // Closes now and reports the error of the close.
  int zavri() {
    const int vysledek = ::close(fd_);
    fd_ = -1;
    return vysledek;
  }

 private:
  int fd_;
};

}  // namespace

TStringList DekodujRadky(std::string_view bajty) {
  const char* kodovani = kAnsi;
  const char* nazev = kAnsiNazev;
  if (bajty.substr(0, 3) == "\xEF\xBB\xBF") {
    kodovani = nazev = "UTF-8";
    bajty.remove_prefix(3);
  } else if (bajty.substr(0, 2) == "\xFF\xFE") {
    kodovani = nazev = "UTF-16LE";
    bajty.remove_prefix(2);
  } else if (bajty.substr(0, 2) == "\xFE\xFF") {
    kodovani = nazev = "UTF-16BE";
    bajty.remove_prefix(2);
  }

  std::string text;
  text.reserve(bajty.size());
  std::size_t chybaNa = 0;
  Prevodnik prevodnik(kodovani, "UTF-8");
  if (!prevodnik.Preved(bajty, text, chybaNa)) {
    throw ChybaSouboru("řádek " + std::to_string(CisloRadku(text)) + " není platný text v kódování " + nazev);
  }

  TStringList radky;
  std::string radek;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      radky.push_back(std::move(radek));
      radek.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      radek += c;
    }
  }
  if (!radek.empty()) radky.push_back(std::move(radek));
  return radky;
}

std::string ZakodujRadky(const TStringList& radky) {
  Prevodnik prevodnik("UTF-8", kAnsi);
  std::string bajty;
  for (std::size_t i = 0; i < radky.size(); ++i) {
    const std::string& radek = radky[i];
    std::size_t chybaNa = 0;
    if (!prevodnik.Preved(radek, bajty, chybaNa)) {
      const std::string cislo = "řádek " + std::to_string(i + 1) + " („" + radek + "“)";
      const std::size_t delka = DelkaZnaku(static_cast<unsigned char>(radek[chybaNa]));
      bool platny = chybaNa + delka <= radek.size() && (delka > 1 || static_cast<unsigned char>(radek[chybaNa]) < 0x80);
      for (std::size_t k = 1; platny && k < delka; ++k) {
        platny = (static_cast<unsigned char>(radek[chybaNa + k]) & 0xC0) == 0x80;
      }
      if (!platny) throw ChybaSouboru(cislo + " není platný text UTF-8");
      const std::string_view znak(radek.data() + chybaNa, delka);
      throw ChybaSouboru(cislo + " obsahuje znak „" + std::string(znak) + "“ (" + KodZnaku(znak) +
                         "), který kódování " + kAnsiNazev + " neumí zapsat");
    }
    bajty += "\r\n";
  }
  return bajty;
}

TStringList NactiTextovySoubor(const std::filesystem::path& soubor) {
  Deskriptor fd(::open(soubor.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.fd() < 0) throw ChybaSouboru("Soubor " + Jmeno(soubor) + " nelze otevřít: " + TextChyby(errno) + ".");
  std::string bajty;
  char blok[65536];
  for (;;) {
    const ssize_t precteno = ::read(fd.fd(), blok, sizeof blok);
    if (precteno == 0) break;
    if (precteno < 0) {
      if (errno == EINTR) continue;
      throw ChybaSouboru("Soubor " + Jmeno(soubor) + " nelze přečíst: " + TextChyby(errno) + ".");
    }
    bajty.append(blok, static_cast<std::size_t>(precteno));
  }
  try {
    return DekodujRadky(bajty);
  } catch (const ChybaSouboru& e) {
    throw ChybaSouboru("Soubor " + Jmeno(soubor) + " nelze načíst: " + e.what() + ".");
  }
}

void UlozTextovySoubor(const std::filesystem::path& soubor, const TStringList& radky) {
  std::string bajty;
  try {
    bajty = ZakodujRadky(radky);
  } catch (const ChybaSouboru& e) {
    throw ChybaSouboru("Soubor " + Jmeno(soubor) + " nelze uložit: " + e.what() + ". Nic nebylo zapsáno.");
  }
  const auto selhani = [&](const char* co, int cislo) {
    return ChybaSouboru("Soubor " + Jmeno(soubor) + " nelze uložit (" + co + "): " + TextChyby(cislo) +
                        ". Původní soubor zůstal beze změny.");
  };

  // A link is followed, so that the file it names gets the text and the link stays.
  std::filesystem::path cil = soubor;
  std::error_code chyba;
  if (std::filesystem::is_symlink(soubor, chyba)) {
    const std::filesystem::path skutecny = std::filesystem::canonical(soubor, chyba);
    if (!chyba) cil = skutecny;
  }
  const std::filesystem::path slozka = cil.has_parent_path() ? cil.parent_path() : std::filesystem::path(".");
  // The rename would replace a file that its owner made read-only; writing it
  // in place would be refused, so the save is too.
  if (::access(cil.c_str(), F_OK) == 0 && ::access(cil.c_str(), W_OK) != 0) {
    throw selhani("soubor je chráněn proti zápisu", errno);
  }

  // The temporary file: new, beside the target (a rename never crosses disks),
  // created with the umask's permissions like any new file.
  std::random_device nahoda;
  std::filesystem::path docasny;
  int fd = -1;
  for (int pokus = 0; pokus < 100 && fd < 0; ++pokus) {
    char pripona[32];
    std::snprintf(pripona, sizeof pripona, ".%08x.tmp", static_cast<unsigned>(nahoda()));
    docasny = slozka / ("." + cil.filename().string() + pripona);
    fd = ::open(docasny.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw selhani("dočasný soubor nelze vytvořit", errno);
  Deskriptor soubor_fd(fd);
  const auto zahod = [&](const char* co, int cislo) {
    ::unlink(docasny.c_str());
    return selhani(co, cislo);
  };

  // An existing file keeps its permissions.
  struct stat puvodni {};
  if (::stat(cil.c_str(), &puvodni) == 0) ::fchmod(fd, puvodni.st_mode & 07777);

  std::size_t zapsano = 0;
  while (zapsano < bajty.size()) {
    const ssize_t kus = ::write(fd, bajty.data() + zapsano, bajty.size() - zapsano);
    if (kus < 0) {
      if (errno == EINTR) continue;
      throw zahod("zápis", errno);
    }
    zapsano += static_cast<std::size_t>(kus);
  }
  if (::fsync(fd) != 0) throw zahod("zápis na disk", errno);
  if (soubor_fd.zavri() != 0) throw zahod("zavření", errno);
  if (::rename(docasny.c_str(), cil.c_str()) != 0) throw zahod("přejmenování", errno);

  // Make the rename itself durable; a failure here no longer endangers the text.
  const int fdSlozky = ::open(slozka.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fdSlozky >= 0) {
    ::fsync(fdSlozky);
    ::close(fdSlozky);
  }
}
