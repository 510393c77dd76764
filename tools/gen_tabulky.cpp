// Turns the published tables of the data folder into C++ constants:
//
//   gen_tabulky <data folder> <output folder>
//
// writes TabulkaOdchylek.cpp, TabulkaOdlehlosti.cpp and
// TabulkaIdentickychBodu.cpp, which define the arrays that
// core/VestaveneTabulky.h declares. Each value is written as the decimal of
// the file with an L suffix, so the compiler stores the long double nearest to
// it; "-0.000" becomes a positive zero. A table whose SHA-256 is not that of
// the published file, any line that does not fit the expected layout, a node
// given twice and a node missing all stop the build.

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/Sha256.h"

namespace {

constexpr int kRadkyOdchylek = 241, kSloupceOdchylek = 152;
constexpr int kRadkyOdlehlosti = 175, kSloupceOdlehlosti = 306;
constexpr int kPocetIdentickychBodu = 3071;

[[noreturn]] void chyba(const std::string& soubor, int radek, const std::string& co) {
  std::ostringstream s;
  s << soubor << ":" << radek << ": " << co;
  throw std::runtime_error(s.str());
}

std::vector<std::string> rozdel(const std::string& radek) {
  std::vector<std::string> pole;
  std::string::size_type od = 0;
  for (;;) {
    auto carka = radek.find(',', od);
    pole.push_back(radek.substr(od, carka - od));
    if (carka == std::string::npos) break;
    od = carka + 1;
  }
  return pole;
}

// A decimal as it stands in the file, checked and made a long double literal.
struct Hodnota {
  std::string literal;
  long double cislo;
};

Hodnota hodnota(const std::string& text, const std::string& soubor, int radek) {
  bool cislice = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') cislice = true;
    else if (!(c == '.' || ((c == '-' || c == '+') && i == 0))) chyba(soubor, radek, "not a decimal: '" + text + "'");
  }
  if (!cislice) chyba(soubor, radek, "not a decimal: '" + text + "'");
  errno = 0;
  char* konec = nullptr;
  long double v = std::strtold(text.c_str(), &konec);
  if (errno != 0 || *konec != '\0' || !std::isfinite(v)) chyba(soubor, radek, "not a decimal: '" + text + "'");
  if (v == 0.0L) return {"0.0L", 0.0L};
  std::string lit = text;
  if (lit.find('.') == std::string::npos) lit += ".0";
  return {lit + "L", v};
}

// The published tables: file name and digest. A table that differs in one
// byte would be built in without a word, so the build refuses it instead.
struct Tabulka {
  const char* nazev;
  const char* sha256;
};
constexpr Tabulka kOdchylky = {"table_yx_3_v1202.csv",
                               "99329ee4b353782750cec89aa01b8a45c9bd6114e779565ea7a4a966a6971dcf"};
constexpr Tabulka kOdlehlosti = {"CR-2005_v1005.csv",
                                 "591401b6693aaac4b989fbee1ac8ba38258d6e67d17ea4af4ba58df216546bb2"};
constexpr Tabulka kIdentickeBody = {"identical_points.csv",
                                    "896120d1f5d4af7c31a55a967c79360567b6c78f0057a8e5a828e22094b5f2b9"};

// The path of a table in the data folder.
std::string cesta(const std::string& slozka, const Tabulka& tabulka) { return slozka + "/" + tabulka.nazev; }

// The lines of a table, read whole and checked against its published digest
// before any of it is used.
std::vector<std::string> radky(const std::string& slozka, const Tabulka& tabulka) {
  const std::string soubor = cesta(slozka, tabulka);
  std::ifstream f(soubor, std::ios::binary);
  if (!f) throw std::runtime_error("cannot open " + soubor);
  const std::string bajty{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  if (f.bad()) throw std::runtime_error("cannot read " + soubor);
  const std::string digest = Sha256Hex(bajty);
  if (digest != tabulka.sha256)
    throw std::runtime_error(soubor + " is not the published table " + tabulka.nazev + ": its SHA-256 is " +
                             digest + ", expected " + tabulka.sha256);
  std::vector<std::string> vysledek;
  std::istringstream text(bajty);
  std::string r;
  while (std::getline(text, r)) {
    if (!r.empty() && r.back() == '\r') r.pop_back();
    vysledek.push_back(r);
  }
  return vysledek;
}

int index(long double v, long double pocatek, long double krok, const std::string& soubor, int radek) {
  long double i = (v - pocatek) / krok;
  long double zaokr = std::round(i);
  if (std::fabs(i - zaokr) > 1e-6L) chyba(soubor, radek, "position is not a grid node");
  return static_cast<int>(zaokr);
}

void zapis(const std::string& cesta, const std::string& obsah) {
  std::ofstream f(cesta, std::ios::binary | std::ios::trunc);
  f << obsah;
  if (!f) throw std::runtime_error("cannot write " + cesta);
}

std::string odchylky(const std::string& slozka) {
  const std::string soubor = cesta(slozka, kOdchylky);
  std::vector<std::string> dY(kRadkyOdchylek * kSloupceOdchylek), dX(dY.size());
  int n = 0;
  for (const auto& r : radky(slozka, kOdchylky)) {
    ++n;
    auto p = rozdel(r);
    if (p.size() != 4) chyba(soubor, n, "expected Y,X,dY,dX");
    int radek = index(hodnota(p[0], soubor, n).cislo, 428000.0L, 2000.0L, soubor, n);
    int sloupec = index(hodnota(p[1], soubor, n).cislo, 930000.0L, 2000.0L, soubor, n);
    if (radek < 0 || radek >= kRadkyOdchylek || sloupec < 0 || sloupec >= kSloupceOdchylek)
      chyba(soubor, n, "node outside the 241 x 152 grid");
    auto k = static_cast<std::size_t>(radek * kSloupceOdchylek + sloupec);
    if (!dY[k].empty()) chyba(soubor, n, "node given twice");
    dY[k] = hodnota(p[2], soubor, n).literal;
    dX[k] = hodnota(p[3], soubor, n).literal;
  }
  std::ostringstream s;
  s << "// Generated by tools/gen_tabulky from " << kOdchylky.nazev << ". Do not edit.\n"
    << "#include \"core/VestaveneTabulky.h\"\n"
       "namespace varkona::tabulky {\n"
       "const long double odchylky[kRadkyOdchylek][kSloupceOdchylek][2] = {\n";
  for (int radek = 0; radek < kRadkyOdchylek; ++radek) {
    s << "{";
    for (int sloupec = 0; sloupec < kSloupceOdchylek; ++sloupec) {
      auto k = static_cast<std::size_t>(radek * kSloupceOdchylek + sloupec);
      if (dY[k].empty()) chyba(soubor, 0, "node [" + std::to_string(radek) + "][" + std::to_string(sloupec) + "] missing");
      s << "{" << dY[k] << "," << dX[k] << "},";
    }
    s << "},\n";
  }
  s << "};\n}  // namespace varkona::tabulky\n";
  return s.str();
}

std::string odlehlosti(const std::string& slozka) {
  const std::string soubor = cesta(slozka, kOdlehlosti);
  std::vector<std::string> zeta(kRadkyOdlehlosti * kSloupceOdlehlosti);
  int n = 0;
  for (const auto& r : radky(slozka, kOdlehlosti)) {
    ++n;
    auto p = rozdel(r);
    if (p.size() != 3) chyba(soubor, n, "expected B,L,zeta");
    // B is rounded to five decimals in the file (48.31667 for 48 deg 19'),
    // so the row is the nearest whole number of minutes.
    long double b = hodnota(p[0], soubor, n).cislo, l = hodnota(p[1], soubor, n).cislo;
    long double rr = (b - 48.3L) * 60.0L, ss = (l - 11.7L) / 0.025L;
    if (std::fabs(rr - std::round(rr)) > 0.01L || std::fabs(ss - std::round(ss)) > 0.01L)
      chyba(soubor, n, "position is not a grid node");
    int radek = static_cast<int>(std::round(rr)), sloupec = static_cast<int>(std::round(ss));
    if (radek < 0 || radek >= kRadkyOdlehlosti || sloupec < 0 || sloupec >= kSloupceOdlehlosti)
      chyba(soubor, n, "node outside the 175 x 306 grid");
    auto k = static_cast<std::size_t>(radek * kSloupceOdlehlosti + sloupec);
    if (!zeta[k].empty()) chyba(soubor, n, "node given twice");
    zeta[k] = hodnota(p[2], soubor, n).literal;
  }
  std::ostringstream s;
  s << "// Generated by tools/gen_tabulky from " << kOdlehlosti.nazev << ". Do not edit.\n"
    << "#include \"core/VestaveneTabulky.h\"\n"
       "namespace varkona::tabulky {\n"
       "const long double odlehlosti[kRadkyOdlehlosti][kSloupceOdlehlosti] = {\n";
  for (int radek = 0; radek < kRadkyOdlehlosti; ++radek) {
    s << "{";
    for (int sloupec = 0; sloupec < kSloupceOdlehlosti; ++sloupec) {
      auto k = static_cast<std::size_t>(radek * kSloupceOdlehlosti + sloupec);
      if (zeta[k].empty()) chyba(soubor, 0, "node [" + std::to_string(radek) + "][" + std::to_string(sloupec) + "] missing");
      s << zeta[k] << ",";
    }
    s << "},\n";
  }
  s << "};\n}  // namespace varkona::tabulky\n";
  return s.str();
}

std::string identickeBody(const std::string& slozka) {
  const std::string soubor = cesta(slozka, kIdentickeBody);
  auto vse = radky(slozka, kIdentickeBody);
  if (vse.empty() || vse[0] != "Y_jtsk,X_jtsk,X_wgs,Y_wgs,Z_wgs,odlehlost")
    chyba(soubor, 1, "expected the header Y_jtsk,X_jtsk,X_wgs,Y_wgs,Z_wgs,odlehlost");
  if (static_cast<int>(vse.size()) - 1 != kPocetIdentickychBodu)
    chyba(soubor, 0, "expected " + std::to_string(kPocetIdentickychBodu) + " records");
  std::ostringstream s;
  s << "// Generated by tools/gen_tabulky from " << kIdentickeBody.nazev << ". Do not edit.\n"
    << "#include \"core/VestaveneTabulky.h\"\n"
       "namespace varkona::tabulky {\n"
       "const long double identickeBody[kPocetIdentickychBodu][6] = {\n";
  for (std::size_t i = 1; i < vse.size(); ++i) {
    int n = static_cast<int>(i) + 1;
    auto p = rozdel(vse[i]);
    if (p.size() != 6) chyba(soubor, n, "expected six values");
    s << "{";
    for (const auto& t : p) s << hodnota(t, soubor, n).literal << ",";
    s << "},\n";
  }
  s << "};\n}  // namespace varkona::tabulky\n";
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_tabulky <data folder> <output folder>\n";
    return 2;
  }
  std::setlocale(LC_ALL, "C");
  try {
    const std::string data = argv[1], out = argv[2];
    zapis(out + "/TabulkaOdchylek.cpp", odchylky(data));
    zapis(out + "/TabulkaOdlehlosti.cpp", odlehlosti(data));
    zapis(out + "/TabulkaIdentickychBodu.cpp", identickeBody(data));
  } catch (const std::exception& e) {
    std::cerr << "gen_tabulky: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
