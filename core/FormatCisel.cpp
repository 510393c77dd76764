#include "core/FormatCisel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/Chyby.h"

namespace {

// Significant digits of a value before it is rounded to its decimals.
constexpr int kPlatnychCislic = 18;

// The value rounded to `platnych` significant digits: `cislice` holds exactly
// that many digits d1 d2 ... and the value is d1,d2... x 10^exponent.
struct DesetinnyTvar {
  std::string cislice;
  int exponent = 0;
};

DesetinnyTvar RozlozNaCislice(Extended absolutni, int platnych) {
  char buffer[64];
  const auto [konec, chyba] =
      std::to_chars(buffer, buffer + sizeof buffer, absolutni, std::chars_format::scientific, platnych - 1);
  if (chyba != std::errc()) throw NeplatnaOperace();
  const std::string_view text(buffer, static_cast<std::size_t>(konec - buffer));
  // The form is d.ddd...e±XX (no point when only one digit is asked for).
  const std::size_t e = text.find('e');
  DesetinnyTvar tvar;
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') tvar.cislice += text[i];
  }
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), tvar.exponent);
  return tvar;
}

// Adds one to a string of decimal digits; the string may grow by a digit.
void PrictiJednicku(std::string& cislice) {
  for (std::size_t i = cislice.size(); i-- > 0;) {
    if (cislice[i] != '9') {
      ++cislice[i];
      return;
    }
    cislice[i] = '0';
  }
  cislice.insert(cislice.begin(), '1');
}

std::string TextExponentovy(bool zaporne, const DesetinnyTvar& tvar) {
  std::string text = zaporne ? "-" : "";
  text += tvar.cislice[0];
  const std::size_t posledni = tvar.cislice.find_last_not_of('0');
  if (posledni != std::string::npos && posledni > 0) {
    text += ',';
    text.append(tvar.cislice, 1, posledni);
  }
  text += 'E';
  text += std::to_string(tvar.exponent);
  return text;
}

}  // namespace

std::string CisloNaTextPevne(Extended hodnota, int desetin) {
  // Bounds of the nearest integer: from 2^63 - 0.5 on a value rounds to 2^63,
  // and below -2^63 the next value is -2^63 - 1.
  constexpr Extended kHorniMez = 9223372036854775807.5L;
  constexpr Extended kDolniMez = -9223372036854775808.0L;
  if (!(hodnota < kHorniMez && hodnota >= kDolniMez)) throw NeplatnaOperace();  // NaN as well

  const bool zaporne = std::signbit(hodnota);
  const Extended absolutni = std::fabs(hodnota);
  const DesetinnyTvar tvar = RozlozNaCislice(absolutni, kPlatnychCislic);
  if (absolutni >= 1e15L) return TextExponentovy(zaporne, tvar);

  if (desetin < 0) desetin = 0;
  // Digits kept: those down to the last decimal. Fewer than none means the
  // value is below half a unit of the last decimal and is written as zero.
  const long long drzenych = static_cast<long long>(tvar.exponent) + 1 + desetin;
  std::string cislice;  // the written value in units of the last decimal
  if (drzenych >= kPlatnychCislic) {
    cislice = tvar.cislice + std::string(static_cast<std::size_t>(drzenych - kPlatnychCislic), '0');
  } else if (drzenych >= 0) {
    cislice = tvar.cislice.substr(0, static_cast<std::size_t>(drzenych));
    if (tvar.cislice[static_cast<std::size_t>(drzenych)] >= '5') PrictiJednicku(cislice);
  }
  // Room for "0" in front of the comma.
  const std::size_t desetinMist = static_cast<std::size_t>(desetin);
  if (cislice.size() < desetinMist + 1) cislice.insert(0, desetinMist + 1 - cislice.size(), '0');
  const std::size_t prvniNenulova = cislice.find_first_not_of('0');
  // Leading zeros of the integer part go, except the last one.
  const std::size_t celaOd = std::min(prvniNenulova, cislice.size() - desetinMist - 1);

  std::string text = (zaporne && prvniNenulova != std::string::npos) ? "-" : "";
  text.append(cislice, celaOd, cislice.size() - desetinMist - celaOd);
  if (desetinMist > 0) {
    text += ',';
    text.append(cislice, cislice.size() - desetinMist, desetinMist);
  }
  return text;
}
