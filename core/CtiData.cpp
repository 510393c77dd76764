#include "core/CtiData.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <new>

#include "core/Chyby.h"

namespace {

bool jeCislice(char c) { return c >= '0' && c <= '9'; }
bool jeRidici(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

Extended TextNaCislo(std::string_view vstup) {
  const std::string text = ZamenTecku(vstup);
  const auto odmitni = [&]() -> Extended { throw ChybaKonverze(text); };

  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool zaporne = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) zaporne = text[i++] == '-';
  const std::size_t celaOd = i;
  while (i < n && jeCislice(text[i])) ++i;
  const std::string_view cela(text.data() + celaOd, i - celaOd);
  std::string_view desetinna;
  bool carka = false;
  if (i < n && text[i] == ',') {
    carka = true;
    const std::size_t od = ++i;
    while (i < n && jeCislice(text[i])) ++i;
    desetinna = std::string_view(text.data() + od, i - od);
  }
  if (cela.empty() && desetinna.empty() && !carka) return odmitni();
  long long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool zapornyExp = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) zapornyExp = text[i++] == '-';
    for (; i < n && jeCislice(text[i]); ++i) {
      // Saturate: beyond this any mantissa over- or underflows anyway.
      if (exponent < 100000000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (zapornyExp) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return odmitni();

  // The digits without leading zeros decide between overflow and underflow.
  std::string cislice = std::string(cela) + std::string(desetinna);
  const auto prvni = cislice.find_first_not_of('0');
  if (prvni == std::string::npos) return zaporne ? -0.0L : 0.0L;

  std::string normal = std::string(cela.empty() ? "0" : cela) + "." + std::string(desetinna) + "e" +
                       std::to_string(exponent);
  Extended hodnota = 0.0L;
  const auto [konec, chyba] = std::from_chars(normal.data(), normal.data() + normal.size(), hodnota);
  if (chyba == std::errc::result_out_of_range) {
    // The decimal exponent of the leading digit tells which way it left the range.
    const long long rad = static_cast<long long>(cela.size()) - static_cast<long long>(prvni) - 1 + exponent;
    if (rad > 0) return odmitni();
    // Below the normal range from_chars gives no value, not even a subnormal
    // one. The C library's reading, in the "C" locale whatever the process's,
    // rounds to the nearest value: a subnormal one, or 0 for less than half
    // the smallest.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (c == static_cast<locale_t>(nullptr)) throw std::bad_alloc();
    const Extended maly = strtold_l(normal.c_str(), nullptr, c);
    return zaporne ? -maly : maly;
  }
  if (chyba != std::errc() || konec != normal.data() + normal.size()) return odmitni();
  return zaporne ? -hodnota : hodnota;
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
  for (auto& radek : radky) radek.insert(0, predpona);
  return true;
}

std::string OrizniRidici(std::string_view text) {
  std::size_t od = 0, do_ = text.size();
  while (od < do_ && jeRidici(text[od])) ++od;
  while (do_ > od && jeRidici(text[do_ - 1])) --do_;
  return std::string(text.substr(od, do_ - od));
}

TStringList RozdelRadek(std::string_view radek) {
  TStringList pole;
  std::string zbytek = OrizniRidici(radek);
  if (zbytek.empty()) return pole;
  std::replace(zbytek.begin(), zbytek.end(), '\t', ' ');
  std::size_t od = 0;
  for (;;) {
    const std::size_t mezera = zbytek.find(' ', od);
    if (mezera == std::string::npos) break;
    pole.push_back(zbytek.substr(od, mezera - od));
    od = mezera;
    while (od < zbytek.size() && jeRidici(zbytek[od])) ++od;
  }
  pole.push_back(zbytek.substr(od));
  return pole;
}

TBod CtiBod(std::string_view radek) {
  const TStringList pole = RozdelRadek(radek);
  const auto policko = [&](std::size_t i) -> const std::string& {
    if (i >= pole.size()) throw ChybaIndexu(static_cast<long long>(i));
    return pole[i];
  };
  TBod bod;
  bod.cislo = OrizniCislo(policko(0));
  bod.x = TextNaCislo(policko(1));
  bod.y = TextNaCislo(policko(2));
  bod.z = TextNaCislo(policko(3));
  return bod;
}
