// Any bytes as a parameter file: decoded as a text file is, read into a set
// that holds the defaults, then checked. Besides crashes and sanitizer
// reports it checks that a file that reads gives finite values only and
// that a failed reading changes no field past the line that failed.
// The same bytes as the twenty field texts of the settings dialog, saved as
// a parameter file: either the save refuses them, or the file reads back as
// exactly twenty lines, the texts themselves, each giving the value (or the
// refusal) its field gives.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/Chyby.h"
#include "core/CtiData.h"
#include "core/Definice.h"
#include "core/TextovySoubor.h"

namespace {

[[noreturn]] void Selhani(const char* co) {
  std::fprintf(stderr, "%s\n", co);
  std::abort();
}

void ZkontrolujUlozeni(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider zdroj(data, size);
  TStringList texty;
  for (int i = 0; i < 20; ++i) texty.push_back(zdroj.ConsumeRandomLengthString(64));
  std::string bajty;
  try {
    OverRadkyParametru(texty);
    bajty = ZakodujRadky(texty);
  } catch (const ChybaSouboru&) {
    return;  // refused at save: nothing is written
  }
  const TStringList zpet = DekodujRadky(bajty);
  if (zpet != texty) Selhani("a saved parameter file reads back as other lines");
  for (std::size_t i = 0; i < texty.size(); ++i) {
    // The field's value as the dialog reads it, and the line's as the file reader does.
    bool poleJeCislo = true, radekJeCislo = true;
    Extended pole = 0.0L, radek = 0.0L;
    try {
      pole = TextNaCislo(texty[i]);
    } catch (const ChybaKonverze&) {
      poleJeCislo = false;
    }
    try {
      radek = TextNaCislo(OrizniRidici(zpet[i]));
    } catch (const ChybaKonverze&) {
      radekJeCislo = false;
    }
    if (poleJeCislo != radekJeCislo || std::memcmp(&pole, &radek, 10) != 0) {
      Selhani("a saved parameter reads back as another value");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ZkontrolujUlozeni(data, size);
  TStringList radky;
  std::string znacka;
  try {
    radky = DekodujRadky(std::string_view(reinterpret_cast<const char*>(data), size), &znacka);
  } catch (const ChybaSouboru&) {
    return 0;
  }
  TParametry puvodni;
  NastavPuvodniParametry(puvodni);
  TParametry parametry = puvodni;
  try {
    NactiParametry(radky, parametry, znacka);
  } catch (const ChybaIndexu&) {
    if (radky.size() >= 20) Selhani("index error with twenty lines");
    if (parametry.ohrada != puvodni.ohrada) Selhani("last field changed by a short file");
    return 0;
  } catch (const ChybaKonverze&) {
    if (parametry.ohrada != puvodni.ohrada) Selhani("last field changed by a failed reading");
    return 0;
  }
  if (radky.size() < 20) Selhani("read fewer than twenty lines");
  const TParametry& p = parametry;
  for (const Extended hodnota : {p.tx_bw, p.ty_bw, p.tz_bw, p.m_bw, p.rx_bw, p.ry_bw, p.rz_bw, p.tx_wb, p.ty_wb,
                                 p.tz_wb, p.m_wb, p.rx_wb, p.ry_wb, p.rz_wb, p.a_bessel, p.b_bessel, p.a_wgs,
                                 p.b_wgs, p.ferro, p.ohrada}) {
    if (!std::isfinite(hodnota)) Selhani("a value read is not finite");
  }
  (void)NevhodneParametry(parametry);
  return 0;
}
