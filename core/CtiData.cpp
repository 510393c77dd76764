#include "core/CtiData.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <new>

#include "core/Chyby.h"
#include "core/Soubezne.h"

namespace {

bool jeCislice(char c) { return c >= '0' && c <= '9'; }
bool jeRidici(char c) { return static_cast<unsigned char>(c) <= 32; }

// The parts of a number text: the value is the digits of cela and desetinna,
// read as one integer, times 10^(exponent - desetinna.size()).
struct TvarCisla {
  bool zaporne = false;
  std::string_view cela, desetinna;
  long long exponent = 0;
};

// Reads the grammar of TextNaCislo ("." and "," alike); false when the text
// is not of it.
bool RozeberCislo(std::string_view text, TvarCisla& tvar) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) tvar.zaporne = text[i++] == '-';
  const std::size_t celaOd = i;
  while (i < n && jeCislice(text[i])) ++i;
  tvar.cela = text.substr(celaOd, i - celaOd);
  bool carka = false;
  if (i < n && (text[i] == ',' || text[i] == '.')) {
    carka = true;
    const std::size_t od = ++i;
    while (i < n && jeCislice(text[i])) ++i;
    tvar.desetinna = text.substr(od, i - od);
  }
  if (tvar.cela.empty() && tvar.desetinna.empty() && !carka) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool zapornyExp = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) zapornyExp = text[i++] == '-';
    for (; i < n && jeCislice(text[i]); ++i) {
      // Saturate: beyond this any mantissa over- or underflows anyway.
      if (tvar.exponent < 100000000) tvar.exponent = tvar.exponent * 10 + (text[i] - '0');
    }
    if (zapornyExp) tvar.exponent = -tvar.exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  return i == n;
}

// Powers of ten that the 64-bit mantissa holds exactly (5^27 < 2^64).
constexpr int kPresnychMocnin = 27;
constexpr Extended kMocninyDeseti[kPresnychMocnin + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
    1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// The field text shortened for a message: its first 40 characters, and "…"
// where it goes on. Only those are copied: a field may be a gigabyte long.
std::string Zkracene(std::string_view text) {
  constexpr std::size_t kZnaku = 40;
  std::string zacatek = PrvnichZnaku(text, kZnaku);
  if (zacatek.size() < text.size()) zacatek += "…";
  return zacatek;
}

// The field text as a message quotes it: shortened, control characters shown
// by their codes.
std::string CitacePole(std::string_view text) { return Citace(Zkracene(text)); }

// The next field of a line whose ends hold no control character: the text up
// to the first blank or tabulator; the rest loses the separator and every
// control character that follows it.
std::string_view DalsiPole(std::string_view& zbytek) {
  const std::size_t mezera = zbytek.find_first_of(" \t");
  const std::string_view pole = zbytek.substr(0, mezera);
  if (mezera == std::string_view::npos) {
    zbytek = {};
  } else {
    std::size_t od = mezera;
    while (od < zbytek.size() && jeRidici(zbytek[od])) ++od;
    zbytek.remove_prefix(od);
  }
  return pole;
}

// Refuses a text as no number. The error names it shortened, with its dots
// turned into commas.
[[noreturn]] void Odmitni(std::string_view text) { throw ChybaKonverze(ZamenTecku(Zkracene(text))); }

std::string_view BezRidicichNaKrajich(std::string_view text) {
  std::size_t od = 0, do_ = text.size();
  while (od < do_ && jeRidici(text[od])) ++od;
  while (do_ > od && jeRidici(text[do_ - 1])) --do_;
  return text.substr(od, do_ - od);
}

}  // namespace

Extended TextNaCislo(std::string_view text) {
  TvarCisla tvar;
  if (!RozeberCislo(text, tvar)) Odmitni(text);

  // The significant digits as an integer, while they fit in 19 digits;
  // trailing zeros only count once a nonzero digit follows them.
  std::uint64_t mantisa = 0;
  long long platnych = 0, nul = 0;
  for (const std::string_view cast : {tvar.cela, tvar.desetinna}) {
    for (const char c : cast) {
      if (c == '0') {
        nul += platnych > 0;
        continue;
      }
      platnych += nul + 1;
      if (platnych <= 19) {
        for (; nul > 0; --nul) mantisa *= 10;
        mantisa = mantisa * 10 + static_cast<std::uint64_t>(c - '0');
      }
      nul = 0;
    }
  }
  if (platnych == 0) return tvar.zaporne ? -0.0L : 0.0L;

  // An integer of at most 19 digits and a power of ten up to 10^27 are both
  // exact, so one multiplication or division rounds the decimal value once,
  // as the full conversion below would.
  const long long mocnina = tvar.exponent - static_cast<long long>(tvar.desetinna.size()) + nul;
  if (platnych <= 19 && mocnina >= -kPresnychMocnin && mocnina <= kPresnychMocnin) {
    const Extended m = static_cast<Extended>(mantisa);
    const Extended hodnota = mocnina >= 0 ? m * kMocninyDeseti[mocnina] : m / kMocninyDeseti[-mocnina];
    return tvar.zaporne ? -hodnota : hodnota;
  }

  // The digits without leading zeros decide between overflow and underflow:
  // the decimal exponent of the leading digit tells which way a value left
  // the range.
  const std::size_t nulCelych = std::min(tvar.cela.find_first_not_of('0'), tvar.cela.size());
  const std::size_t nulDesetinnych = std::min(tvar.desetinna.find_first_not_of('0'), tvar.desetinna.size());
  const std::size_t prvni = nulCelych < tvar.cela.size() ? nulCelych : tvar.cela.size() + nulDesetinnych;
  const long long rad = static_cast<long long>(tvar.cela.size()) - static_cast<long long>(prvni) - 1 + tvar.exponent;
  // Far beyond the range (10^4933) whatever the digits: refused before the
  // digits are copied.
  if (rad > 5000) Odmitni(text);
  const std::string normal = std::string(tvar.cela.empty() ? "0" : tvar.cela) + "." + std::string(tvar.desetinna) +
                             "e" + std::to_string(tvar.exponent);
  Extended hodnota = 0.0L;
  const auto [konec, chyba] = std::from_chars(normal.data(), normal.data() + normal.size(), hodnota);
  if (chyba == std::errc::result_out_of_range) {
    if (rad > 0) Odmitni(text);
    // Below the normal range from_chars gives no value, not even a subnormal
    // one. The C library's reading, in the "C" locale whatever the process's,
    // rounds to the nearest value: a subnormal one, or 0 for less than half
    // the smallest.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (c == static_cast<locale_t>(nullptr)) throw std::bad_alloc();
    const Extended maly = strtold_l(normal.c_str(), nullptr, c);
    return tvar.zaporne ? -maly : maly;
  }
  if (chyba != std::errc() || konec != normal.data() + normal.size()) Odmitni(text);
  return tvar.zaporne ? -hodnota : hodnota;
}

std::string ZamenTecku(std::string_view text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

std::string DoplnMezery(std::string_view text, int n) {
  return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ') + std::string(text);
}

bool PridejPredponu(TStringList& radky, std::string_view predpona) {
  ProvedPoUsecich(radky.size(), [&](std::size_t od, std::size_t po) {
    for (std::size_t i = od; i < po; ++i) radky[i].insert(0, predpona);
  });
  return true;
}

std::string OrizniRidici(std::string_view text) { return std::string(BezRidicichNaKrajich(text)); }

TStringList RozdelRadek(std::string_view radek) {
  TStringList pole;
  for (std::string_view zbytek = BezRidicichNaKrajich(radek); !zbytek.empty();) pole.emplace_back(DalsiPole(zbytek));
  return pole;
}

TBod CtiBod(std::string_view radek) {
  std::string_view zbytek = BezRidicichNaKrajich(radek);
  long long index = 0;
  const auto pole = [&]() {
    if (zbytek.empty()) throw ChybaIndexu(index);
    ++index;
    return DalsiPole(zbytek);
  };
  TBod bod;
  bod.cislo = OrizniCislo(pole());
  bod.x = TextNaCislo(pole());
  bod.y = TextNaCislo(pole());
  bod.z = TextNaCislo(pole());
  return bod;
}

std::string PopisNecisla(std::string_view text) {
  TvarCisla tvar;
  return CitacePole(text) + (RozeberCislo(text, tvar) ? " je mimo rozsah čísel" : " není číslo");
}

std::string PopisPrazdnehoRadku(std::string_view radek, std::size_t cisloRadku, std::size_t pocetRadku,
                                std::string_view znacka) {
  if (!radek.empty()) return "obsahuje jen mezery, tabulátory nebo jiné řídicí znaky";
  if (cisloRadku != pocetRadku) return "je prázdný";
  // A file's one line end makes its one line; only a second makes an empty line after the last.
  if (pocetRadku == 1) {
    return "je prázdný: je to jediný řádek souboru, soubor obsahuje jen " +
           (znacka.empty() ? std::string() : "značku kódování " + std::string(znacka) + " a ") + "konec řádku";
  }
  return "je prázdný: soubor končí prázdným řádkem (na jeho konci jsou dva konce řádku za sebou)";
}

std::string PopisChybyBodu(std::string_view radek, std::size_t cisloRadku, std::size_t pocetRadku, bool sCislem,
                           std::string_view znacka) {
  static const char* const kSouradnice[3] = {"první", "druhá", "třetí"};
  const std::string kde = "Řádek " + std::to_string(cisloRadku);
  std::string_view zbytek = BezRidicichNaKrajich(radek);
  if (zbytek.empty()) return kde + " " + PopisPrazdnehoRadku(radek, cisloRadku, pocetRadku, znacka) + ".";
  if (sCislem) DalsiPole(zbytek);  // the point number, never read as a number
  for (const char* souradnice : kSouradnice) {
    if (zbytek.empty()) return kde + ": chybí " + souradnice + " souřadnice.";
    const std::string_view pole = DalsiPole(zbytek);
    try {
      TextNaCislo(pole);
    } catch (const ChybaKonverze&) {
      return kde + ": " + souradnice + " souřadnice " + PopisNecisla(pole) + ".";
    }
  }
  return kde + " je v pořádku.";
}
