#include "ui/Konstanty.h"

#include "core/Chyby.h"
#include "core/CtiData.h"
#include "core/FormatCisel.h"
#include "core/TextovySoubor.h"

namespace {

// The parameter of each field, Edit1 .. Edit20.
constexpr Extended TParametry::*kParametrPole[20] = {
    &TParametry::tx_bw,    &TParametry::ty_bw,    &TParametry::tz_bw, &TParametry::rx_bw,
    &TParametry::ry_bw,    &TParametry::rz_bw,    &TParametry::m_bw,  &TParametry::a_wgs,
    &TParametry::b_wgs,    &TParametry::a_bessel, &TParametry::b_bessel, &TParametry::tx_wb,
    &TParametry::ty_wb,    &TParametry::tz_wb,    &TParametry::rx_wb, &TParametry::ry_wb,
    &TParametry::rz_wb,    &TParametry::m_wb,     &TParametry::ferro, &TParametry::ohrada};

// Edit7 and Edit18 hold the scale changes.
constexpr bool JeZmenaMeritka(std::size_t pole) { return pole == 6 || pole == 17; }

// The field (0-based) of each line of the parameter file.
constexpr std::size_t kPoleRadku[20] = {7, 8, 9, 10, 18, 0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 17, 19};

}  // namespace

TTextyPoli TextyParametru(const TParametry& parametry) {
  TTextyPoli texty;
  for (std::size_t i = 0; i < texty.size(); ++i) {
    const Extended hodnota = parametry.*kParametrPole[i];
    texty[i] = JeZmenaMeritka(i) ? CisloNaTextMeritka(hodnota) : CisloNaTextObecne(hodnota);
  }
  return texty;
}

bool CtiTextyParametru(const TTextyPoli& texty, TParametry& novy) {
  for (std::size_t i = 0; i < texty.size(); ++i) {
    try {
      novy.*kParametrPole[i] = TextNaCislo(ZamenTecku(texty[i]));
    } catch (const ChybaKonverze&) {
      return false;
    }
  }
  return true;
}

bool NastavZTextu(const TTextyPoli& texty, TParametry& parametry) {
  TParametry novy;
  if (!CtiTextyParametru(texty, novy) || NevhodneParametry(novy)) return false;
  parametry = novy;
  return true;
}

TStringList RadkySouboruParametru(const TTextyPoli& texty) {
  TStringList radky;
  radky.reserve(20);
  for (const std::size_t pole : kPoleRadku) radky.push_back(texty[pole]);
  return radky;
}

std::filesystem::path SPriponouTxt(const std::filesystem::path& jmeno) {
  std::string text = jmeno.string();
#ifdef _WIN32
  const std::size_t oddelovac = text.find_last_of("\\/:");
#else
  const std::size_t oddelovac = text.find_last_of('/');
#endif
  const std::size_t tecka = text.find_last_of('.');
  if (tecka != std::string::npos && (oddelovac == std::string::npos || tecka > oddelovac)) text.erase(tecka);
  return text + ".txt";
}

void UlozSouborParametru(const std::filesystem::path& zvolene, const TTextyPoli& texty) {
  UlozTextovySoubor(SPriponouTxt(zvolene), RadkySouboruParametru(texty));
}

TParametry NactiSouborParametru(const std::filesystem::path& soubor) {
  TParametry novy;
  NactiParametry(NactiTextovySoubor(soubor), novy);
  return novy;
}
