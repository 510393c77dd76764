#include "core/FormatCisel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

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

// The significant digits of a finite nonzero magnitude as its 18-digit
// decimal form, trailing zeros dropped: the value is 0.d1d2... x 10^k with d1
// not zero. Rounding from this form, not from the binary value, lets a typed
// decimal half (2.675, 0.00000000000005) round as written.
struct PresnyTvar {
  std::string cislice;
  int k = 0;
};

PresnyTvar CisliceOsmnactiMist(Extended absolutni) {
  DesetinnyTvar tvar = RozlozNaCislice(absolutni, kPlatnychCislic);
  PresnyTvar vysledek{std::move(tvar.cislice), tvar.exponent + 1};
  vysledek.cislice.erase(vysledek.cislice.find_last_not_of('0') + 1);
  return vysledek;
}

// Keeps the first `drzenych` digits of the 18-digit form, rounding half away
// from zero; a carry past the first digit raises k. With drzenych <= 0 the
// result is zero (empty digits) unless the dropped part reaches a half.
PresnyTvar Zaokrouhli(PresnyTvar tvar, int drzenych) {
  if (drzenych < 0) return {};
  if (static_cast<std::size_t>(drzenych) >= tvar.cislice.size()) return tvar;
  const bool nahoru = tvar.cislice[static_cast<std::size_t>(drzenych)] >= '5';
  tvar.cislice.resize(static_cast<std::size_t>(drzenych));
  if (nahoru) {
    const std::size_t delka = tvar.cislice.size();
    PrictiJednicku(tvar.cislice);
    if (tvar.cislice.size() > delka) {
      ++tvar.k;
      tvar.cislice.pop_back();  // 99.. became 100..: the last digit is a zero
      if (delka == 0) tvar.cislice = "1";
    }
  }
  tvar.cislice.erase(tvar.cislice.find_last_not_of('0') + 1);
  return tvar;
}

std::string TextNekonecna(Extended hodnota) {
  if (std::isnan(hodnota)) return "NAN";
  return hodnota < 0.0L ? "-INF" : "INF";
}

}  // namespace

std::string CisloNaTextObecne(Extended hodnota) {
  constexpr int kPlatnych = 15;
  if (!std::isfinite(hodnota)) return TextNekonecna(hodnota);
  if (hodnota == 0.0L) return "0";
  const PresnyTvar tvar = Zaokrouhli(CisliceOsmnactiMist(std::fabs(hodnota)), kPlatnych);
  const std::string& c = tvar.cislice;
  std::string text = hodnota < 0.0L ? "-" : "";
  if (tvar.k >= -3 && tvar.k <= 15) {
    if (tvar.k <= 0) {
      text += "0,";
      text.append(static_cast<std::size_t>(-tvar.k), '0');
      text += c;
    } else if (c.size() <= static_cast<std::size_t>(tvar.k)) {
      text += c;
      text.append(static_cast<std::size_t>(tvar.k) - c.size(), '0');
    } else {
      text.append(c, 0, static_cast<std::size_t>(tvar.k));
      text += ',';
      text.append(c, static_cast<std::size_t>(tvar.k));
    }
    return text;
  }
  text += c[0];
  if (c.size() > 1) {
    text += ',';
    text.append(c, 1);
  }
  text += 'E';
  text += std::to_string(tvar.k - 1);
  return text;
}

std::string CisloNaTextMeritka(Extended hodnota) {
  constexpr int kDesetin = 13;
  constexpr int kPlatnych = 13;
  if (!std::isfinite(hodnota)) return TextNekonecna(hodnota);
  PresnyTvar tvar;
  if (hodnota != 0.0L) {
    tvar = CisliceOsmnactiMist(std::fabs(hodnota));
    // Down to the 13th decimal, and no further than the 13th digit.
    tvar = Zaokrouhli(tvar, std::min(tvar.k + kDesetin, kPlatnych));
  }
  // The kept digits placed on a grid of 13 decimals.
  const int k = tvar.cislice.empty() ? 1 : tvar.k;
  std::string cislice = tvar.cislice;
  const int delka = k + kDesetin;  // digits from 10^(k-1) down to 10^-13
  if (delka > 0) {
    cislice.resize(static_cast<std::size_t>(delka), '0');
  }
  if (k <= 0) cislice.insert(0, static_cast<std::size_t>(1 - k), '0');
  const std::size_t celych = cislice.size() - kDesetin;
  std::string text = (hodnota < 0.0L && !tvar.cislice.empty()) ? "-" : "";
  text.append(cislice, 0, celych);
  text += ',';
  text.append(cislice, celych, kDesetin);
  return text;
}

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
