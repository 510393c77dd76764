// Any bytes as a number text. Besides crashes and sanitizer reports it checks
// what every caller relies on: an accepted text gives a finite value, the
// value the C library reads from the same text with "." as the separator,
// and the same value whichever separator the text uses.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Chyby.h"
#include "core/CtiData.h"

namespace {

[[noreturn]] void Selhani(const char* co, const std::string& text) {
  std::fprintf(stderr, "%s: '%s'\n", co, text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Extended hodnota;
  try {
    hodnota = TextNaCislo(text);
  } catch (const ChybaKonverze& e) {
    // The message names the text with its dots turned into commas (as far as
    // a C string goes: a NUL in the text ends it), a text of more than 40
    // characters by its first 40 and "…".
    const std::string zacatek = PrvnichZnaku(text, 40);
    const std::string zprava = "'" + ZamenTecku(zacatek) + (zacatek.size() < text.size() ? "…" : "") +
                               "' is not a valid floating point value";
    if (std::string(e.what()) != zprava.c_str())
      Selhani("wrong message", text);
    return 0;
  }
  if (!std::isfinite(hodnota)) Selhani("accepted a value that is not finite", text);
  if (text.find('\0') != std::string::npos) Selhani("accepted a text with a NUL in it", text);

  // The accepted grammar is a subset of what strtold reads in the C locale,
  // once the separator is a dot and the blanks around are gone.
  std::string tecky = text;
  for (char& c : tecky)
    if (c == ',') c = '.';
  const auto od = tecky.find_first_not_of(' ');
  const auto po = tecky.find_last_not_of(' ');
  tecky = tecky.substr(od, po - od + 1);
  // strtold takes a marker without digits as no exponent at all.
  if (!tecky.empty() && (tecky.back() == 'e' || tecky.back() == 'E')) tecky.pop_back();
  else if (tecky.size() >= 2 && (tecky.back() == '+' || tecky.back() == '-') &&
           (tecky[tecky.size() - 2] == 'e' || tecky[tecky.size() - 2] == 'E'))
    tecky.resize(tecky.size() - 2);
  // A separator without digits on either side reads as zero.
  const std::size_t tecka = (tecky[0] == '+' || tecky[0] == '-') ? 1 : 0;
  if (tecka < tecky.size() && tecky[tecka] == '.' &&
      (tecka + 1 == tecky.size() || tecky[tecka + 1] < '0' || tecky[tecka + 1] > '9'))
    tecky.insert(tecka, "0");
  char* konec = nullptr;
  const Extended c = std::strtold(tecky.c_str(), &konec);
  if (konec != tecky.c_str() + tecky.size()) Selhani("accepted what strtold does not read", text);
  // Below the normal range too: the nearest subnormal value, or 0.
  if (hodnota != c) Selhani("value differs from strtold", text);
  if (std::signbit(hodnota) != std::signbit(c)) Selhani("sign differs from strtold", text);

  std::string carky = text;
  for (char& ch : carky)
    if (ch == '.') ch = ',';
  const Extended znovu = TextNaCislo(carky);
  if (znovu != hodnota || std::signbit(znovu) != std::signbit(hodnota)) Selhani("separator changes the value", text);
  return 0;
}
