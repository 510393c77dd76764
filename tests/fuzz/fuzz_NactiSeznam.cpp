// Any bytes as a coordinate file: decoded as a text file is (byte-order mark,
// else UTF-8 or Windows-1250), read into a point list with and without point
// numbers, and a list that was read is written out and read back. Besides
// crashes and sanitizer reports it checks that bytes without a mark always
// decode unless they end with a zero byte or are taken for UTF-16 without its
// mark, that no line holds a line end, that a failed reading leaves the
// count at the line count, that writing and reading back keeps the count and
// the numbers of the points, and that lines saved as a text file's bytes
// decode to the same lines.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Chyby.h"
#include "core/CtiData.h"
#include "core/SeznamBodu.h"
#include "core/TextovySoubor.h"

namespace {

[[noreturn]] void Selhani(const char* co) {
  std::fprintf(stderr, "%s\n", co);
  std::abort();
}

// Lines that can be saved come back unchanged from the saved bytes.
void ZkontrolujUlozeni(const TStringList& radky) {
  std::string bajty;
  try {
    bajty = ZakodujRadky(radky);
  } catch (const ChybaSouboru&) {
    return;  // a character that Windows-1250 cannot hold is refused, never replaced
  }
  if (DekodujRadky(bajty) != radky) Selhani("saved lines decode to other lines");
}

// Reads the lines into a fresh list; true when every line was a point.
bool Precti(const TStringList& radky, TSeznam& seznam) {
  try {
    seznam.NactiSeznam(radky);
  } catch (const ChybaIndexu&) {
    return false;
  } catch (const ChybaKonverze&) {
    return false;
  }
  return true;
}

void Zkontroluj(const TStringList& radky) {
  TSeznam seznam;
  const bool cely = Precti(radky, seznam);
  // A bad line stops the list at the points read before it.
  if (cely != (static_cast<std::size_t>(seznam.pocet()) == radky.size())) Selhani("count is not the line count");
  if (!cely) return;
  for (const TBod& bod : seznam.body) {
    if (!std::isfinite(bod.x) || !std::isfinite(bod.y) || !std::isfinite(bod.z)) Selhani("coordinate not finite");
    if (bod.cislo.empty()) Selhani("point without its number field");
  }

  TStringList zapsane;
  try {
    zapsane = seznam.UlozSeznam(3, 10, 1, true);
  } catch (const NeplatnaOperace&) {
    return;  // a coordinate beyond the 64-bit integers cannot be written
  }
  if (zapsane.size() != radky.size()) Selhani("written line count differs");
  ZkontrolujUlozeni(zapsane);
  TSeznam zpet;
  if (!Precti(zapsane, zpet)) Selhani("a written list does not read back");
  for (std::size_t i = 0; i < seznam.body.size(); ++i) {
    if (zpet.body[i].cislo != seznam.body[i].cislo) Selhani("point number changed on the way back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bajty(reinterpret_cast<const char*>(data), size);
  TStringList radky;
  try {
    radky = DekodujRadky(bajty);
  } catch (const ChybaSouboru& e) {
    const bool znacka = bajty.starts_with("\xEF\xBB\xBF") || bajty.starts_with("\xFF\xFE") || bajty.starts_with("\xFE\xFF");
    const bool utf16 = std::string_view(e.what()).find("bez značky kódování") != std::string_view::npos;
    if (!znacka && !bajty.ends_with('\0') && !utf16) Selhani("bytes without a byte-order mark were refused");
    return 0;
  }
  for (const std::string& radek : radky) {
    if (radek.find_first_of("\r\n") != std::string::npos) Selhani("a line holds a line end");
  }
  ZkontrolujUlozeni(radky);
  Zkontroluj(radky);
  // A file without point numbers: the main window puts a number in front.
  PridejPredponu(radky, "x ");
  Zkontroluj(radky);
  return 0;
}
