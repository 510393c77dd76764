/*
 * Provides the default parameter set and output precision, two text helpers (Czech counts and
 * UTF-8 prefixes), and the reader and checks of the twenty-line parameter file. NactiParametry
 * maps each file line to a field through a pointer table kept in file order. It trims the line's
 * control characters, parses it with TextNaCislo, and wraps any failure in ChybaNaRadku with a
 * Czech message built from kParametrRadku. That table must list the parameters in the same order
 * as the pointer table. OverRadkyParametru screens the same twenty lines before saving, and
 * NevhodneParametry judges the values of a set.
 */
#include "core/Definice.h"

#include <cstdio>

#include "core/CtiData.h"
#include "core/Chyby.h"

// Only 2, 3 and 4 take the second form; 0 and every count from 5 take the third, so Pocet(22,
// "řádek", "řádky", "řádků") gives "22 řádků".
std::string Pocet(std::size_t pocet, const char* jeden, const char* dvaAzCtyri, const char* petAVic) {
  return std::to_string(pocet) + " " + (pocet == 1 ? jeden : pocet >= 2 && pocet <= 4 ? dvaAzCtyri : petAVic);
}

std::string PrvnichZnaku(std::string_view text, std::size_t znaku) {
  std::size_t konec = 0;
  // Each step passes one lead byte and the bytes of form 10xxxxxx after it, so a cut never splits
  // a well-formed sequence: "čx" with znaku 1 passes 0xC4 and 0x8D, stops at 'x' and returns "č".
  for (std::size_t i = 0; konec < text.size() && i < znaku; ++i) {
    ++konec;  // past the lead byte, then past its continuation bytes
    while (konec < text.size() && (static_cast<unsigned char>(text[konec]) & 0xC0) == 0x80) ++konec;
  }
  return std::string(text.substr(0, konec));
}

void NastavPuvodniParametry(TParametry& p) {
  p.tx_bw = 570.83789L;
  p.ty_bw = 85.682641L;
  p.tz_bw = 462.84673L;
  p.m_bw = 0.0000035610256L;
  p.rx_bw = 4.9984501L;
  p.ry_bw = 1.5867074L;
  p.rz_bw = 5.2611106L;
  p.tx_wb = -570.8285L;
  p.ty_wb = -85.676889L;
  p.tz_wb = -462.84202L;
  p.m_wb = -0.0000035623099L;
  p.rx_wb = -4.9984037L;
  p.ry_wb = -1.5867164L;
  p.rz_wb = -5.2610779L;
  p.a_bessel = 6377397.1551L;
  p.b_bessel = 6356078.9629L;
  p.a_wgs = 6378137.0L;
  p.b_wgs = 6356752.3142L;
  p.ferro = 17.666666667L;  // 17 deg 40' to nine decimals, not 17 + 2/3
  p.ohrada = 5000.0L;
}

void NastavPuvodniPresnost(TPresnost& p) {
  p.xyz_x = 3;
  p.xyz_y = 3;
  p.xyz_z = 3;
  p.blh_b = 8;
  p.blh_l = 8;
  p.blh_h = 3;
  p.xyh_x = 3;
  p.xyh_y = 3;
  p.xyh_h = 3;
}

namespace {

// What each line of a parameter file holds, for the messages.
constexpr const char* kParametrRadku[20] = {
    "hlavní poloosa WGS84",
    "vedlejší poloosa WGS84",
    "hlavní poloosa Besselova elipsoidu",
    "vedlejší poloosa Besselova elipsoidu",
    "poledník Ferro",
    "translace X klíče Bessel › WGS84",
    "translace Y klíče Bessel › WGS84",
    "translace Z klíče Bessel › WGS84",
    "rotace X klíče Bessel › WGS84",
    "rotace Y klíče Bessel › WGS84",
    "rotace Z klíče Bessel › WGS84",
    "změna měřítka klíče Bessel › WGS84",
    "translace X klíče WGS84 › Bessel",
    "translace Y klíče WGS84 › Bessel",
    "translace Z klíče WGS84 › Bessel",
    "rotace X klíče WGS84 › Bessel",
    "rotace Y klíče WGS84 › Bessel",
    "rotace Z klíče WGS84 › Bessel",
    "změna měřítka klíče WGS84 › Bessel",
    "počáteční velikost ohrady",
};

// i is 0-based and must be below 20; the message shows it from 1.
std::string Radek(std::size_t i) { return "Řádek " + std::to_string(i + 1) + " (" + kParametrRadku[i] + ")"; }

// "1 řádek", "3 řádky", "19 řádků".
std::string PocetRadku(std::size_t pocet) { return Pocet(pocet, "řádek", "řádky", "řádků"); }

}  // namespace

void NactiParametry(const TStringList& radky, TParametry& p, std::string_view znacka) {
  // The file order, which is not the record order.
  Extended* const pole[20] = {&p.a_wgs, &p.b_wgs, &p.a_bessel, &p.b_bessel, &p.ferro,
                              &p.tx_bw, &p.ty_bw, &p.tz_bw, &p.rx_bw, &p.ry_bw, &p.rz_bw, &p.m_bw,
                              &p.tx_wb, &p.ty_wb, &p.tz_wb, &p.rx_wb, &p.ry_wb, &p.rz_wb, &p.m_wb,
                              &p.ohrada};
  for (std::size_t i = 0; i < 20; ++i) {
    // The first missing line is reported with ChybaIndexu(i) as line i + 1; an empty list gets the
    // whole-file message instead.
    if (i >= radky.size()) {
      throw ChybaNaRadku<ChybaIndexu>(
          ChybaIndexu(static_cast<long long>(i)), i + 1,
          radky.empty()
              ? (znacka.empty() ? std::string("Soubor je prázdný")
                                : "Soubor obsahuje jen značku kódování " + std::string(znacka)) +
                    ": soubor parametrů má dvacet řádků, na každém jedno číslo."
              : Radek(i) + " chybí: soubor má jen " + PocetRadku(radky.size()) + ", soubor parametrů jich má dvacet.");
    }
    // An empty result means the line held only blanks or control characters, which selects the
    // empty-line message below rather than the not-a-number one.
    const std::string cislo = OrizniRidici(radky[i]);
    try {
      *pole[i] = TextNaCislo(cislo);
    } catch (const ChybaKonverze& chyba) {
      throw ChybaNaRadku<ChybaKonverze>(
          chyba, i + 1,
          cislo.empty() ? Radek(i) + " " + PopisPrazdnehoRadku(radky[i], i + 1, radky.size(), znacka) + "."
                        : Radek(i) + ": " + PopisNecisla(cislo) + ".");
    }
  }
}

void OverRadkyParametru(const TStringList& radky) {
  // Lines past the twentieth are skipped, because NactiParametry never reads them.
  for (std::size_t i = 0; i < radky.size() && i < 20; ++i) {
    const std::string& radek = radky[i];
    for (std::size_t j = 0; j < radek.size(); ++j) {
      const unsigned char c = static_cast<unsigned char>(radek[j]);
      const unsigned char dalsi = j + 1 < radek.size() ? static_cast<unsigned char>(radek[j + 1]) : 0;
      unsigned kod;
      if (c < 0x20 || c == 0x7F) {
        kod = c;
      } else if (c == 0xC2 && dalsi >= 0x80 && dalsi <= 0x9F) {
        kod = dalsi;  // U+0080 .. U+009F
      } else {
        continue;
      }
      const std::string parametr = std::string("Text parametru „") + kParametrRadku[i] + "“";
      // A line break gets its own message, because it would shift every later value onto another
      // line.
      if (kod == '\r' || kod == '\n') {
        throw ChybaSouboru(parametr +
                           " obsahuje zalomení řádku: hodnoty za ním by se v souboru posunuly na jiné řádky.");
      }
      char kodText[16];
      // kod is at most 0xFF, so the text is at most "U+00FF" and fits the buffer.
      std::snprintf(kodText, sizeof kodText, "U+%04X", kod);
      throw ChybaSouboru(parametr + " obsahuje řídicí znak " + kodText + ", který do souboru parametrů nepatří.");
    }
  }
}

bool NevhodneParametry(TParametry p) {
  // Written as "not (good)" so that a NaN fails every test.
  bool spatne = false;
  spatne |= !(p.a_bessel > 0.0L);
  spatne |= !(p.b_bessel > 0.0L);
  spatne |= !(p.a_wgs > 0.0L);
  spatne |= !(p.b_wgs > 0.0L);
  // Both ends of the range are allowed: 0 and 360 pass.
  spatne |= !(p.ferro >= 0.0L && p.ferro <= 360.0L);
  spatne |= !(p.ohrada > 0.0L);
  return spatne;
}
