// Any bytes as a parameter file: decoded as a text file is, read into a set
// that holds the defaults, then checked. Besides crashes and sanitizer
// reports it checks that a file that reads gives finite values only and
// that a failed reading changes no field past the line that failed.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/Chyby.h"
#include "core/Definice.h"
#include "core/TextovySoubor.h"

namespace {

[[noreturn]] void Selhani(const char* co) {
  std::fprintf(stderr, "%s\n", co);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TStringList radky;
  try {
    radky = DekodujRadky(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const ChybaSouboru&) {
    return 0;
  }
  TParametry puvodni;
  NastavPuvodniParametry(puvodni);
  TParametry parametry = puvodni;
  try {
    NactiParametry(radky, parametry);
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
