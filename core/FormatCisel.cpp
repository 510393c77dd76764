#include "core/FormatCisel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#include "core/Chyby.h"

namespace {

// Significant digits of a value before it is rounded to its decimals.
constexpr int kPlatnychCislic = 18;

// The value rounded to 18 significant digits: `cislice` holds exactly that
// many digits d1 d2 ... and the value is d1,d2... x 10^exponent.
struct DesetinnyTvar {
  std::string cislice;
  int exponent = 0;
};

// The same digits without a string to hold them.
struct OsmnactCislic {
  char cislice[kPlatnychCislic];
  int exponent = 0;
};

// Powers of five up to 5^27, the last below 2^63.
constexpr int kNejvetsiPetka = 27;
constexpr auto kMocninyPeti = [] {
  std::array<std::uint64_t, kNejvetsiPetka + 1> mocniny{};
  mocniny[0] = 1;
  for (std::size_t i = 1; i < mocniny.size(); ++i) mocniny[i] = mocniny[i - 1] * 5;
  return mocniny;
}();

// The value |v| = M x 2^e rounded, nearest and ties to even like any exact
// conversion, to 18 significant digits with integers: M x 10^s = M x 5^s x
// 2^s fits 128 bits for s <= 27 (about 1e-10 <= |v| < 1e18). False for a
// value outside that range, which then takes the library's conversion.
bool CisliceCelociselne(Extended absolutni, OsmnactCislic& tvar) {
  static_assert(std::numeric_limits<Extended>::digits == 64, "the 80-bit format: 64-bit mantissa, 15-bit exponent");
  unsigned char bajty[sizeof(Extended)];
  std::memcpy(bajty, &absolutni, sizeof bajty);
  std::uint64_t mantisa;
  std::uint16_t exponentBajty;
  std::memcpy(&mantisa, bajty, 8);
  std::memcpy(&exponentBajty, bajty + 8, 2);
  const int posunuty = exponentBajty & 0x7FFF;
  if (posunuty == 0 || (mantisa >> 63) == 0) return false;  // zero, subnormal
  const int e = posunuty - 16383 - 63;                       // |v| = mantisa x 2^e
  constexpr std::uint64_t kDolni = 100000000000000000ull;    // 10^17
  constexpr std::uint64_t kHorni = 1000000000000000000ull;   // 10^18
  // 2^(e + 63) <= |v|: the decimal exponent is this or one more.
  int exponent = static_cast<int>(std::floor((e + 63) * 0.30102999566398119521L));
  for (int pokus = 0; pokus < 3; ++pokus) {
    const int s = 17 - exponent;
    if (s < 0 || s > kNejvetsiPetka) return false;
    const unsigned __int128 soucin =
        static_cast<unsigned __int128>(mantisa) * kMocninyPeti[static_cast<std::size_t>(s)];
    const int posun = e + s;  // |v| x 10^s = soucin x 2^posun
    unsigned __int128 q;
    if (posun >= 0) {
      if (posun >= 64 || (soucin >> (127 - posun)) != 0) return false;
      q = soucin << posun;
    } else {
      const int doprava = -posun;
      if (doprava >= 127) return false;
      q = soucin >> doprava;
      const unsigned __int128 zbytek = soucin - (q << doprava);
      const unsigned __int128 polovina = static_cast<unsigned __int128>(1) << (doprava - 1);
      if (zbytek > polovina || (zbytek == polovina && (q & 1) != 0)) ++q;
    }
    if (q >= kHorni) {
      ++exponent;  // also 9.99...95 that rounded up to the next power
      continue;
    }
    if (q < kDolni) {
      --exponent;
      continue;
    }
    std::uint64_t cislo = static_cast<std::uint64_t>(q);
    for (int i = kPlatnychCislic; i-- > 0;) {
      tvar.cislice[i] = static_cast<char>('0' + cislo % 10);
      cislo /= 10;
    }
    tvar.exponent = exponent;
    return true;
  }
  return false;
}

OsmnactCislic RozlozNaCislice(Extended absolutni) {
  OsmnactCislic tvar;
  if (CisliceCelociselne(absolutni, tvar)) return tvar;
  char buffer[64];
  const auto [konec, chyba] =
      std::to_chars(buffer, buffer + sizeof buffer, absolutni, std::chars_format::scientific, kPlatnychCislic - 1);
  if (chyba != std::errc()) throw NeplatnaOperace();
  const std::string_view text(buffer, static_cast<std::size_t>(konec - buffer));
  // The form is d.ddd...e±XX.
  const std::size_t e = text.find('e');
  std::size_t n = 0;
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') tvar.cislice[n++] = text[i];
  }
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), tvar.exponent);
  return tvar;
}

DesetinnyTvar RozlozNaCisliceTextem(Extended absolutni) {
  const OsmnactCislic tvar = RozlozNaCislice(absolutni);
  return {std::string(tvar.cislice, kPlatnychCislic), tvar.exponent};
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

// d1,d2... x 10^exponent as "d1,d2...E<exponent>", "-" before it when
// zaporne; the fraction without its trailing zeros, no comma when none is left.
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
  DesetinnyTvar tvar = RozlozNaCisliceTextem(absolutni);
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
      if (delka == 0) tvar.cislice.assign(1, '1');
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
  if (tvar.k < -3 || tvar.k > 15) return TextExponentovy(hodnota < 0.0L, {tvar.cislice, tvar.k - 1});
  const std::string& c = tvar.cislice;
  std::string text = hodnota < 0.0L ? "-" : "";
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
  std::string text;
  PridejCisloPevne(text, hodnota, desetin);
  return text;
}

void PridejCisloPevne(std::string& text, Extended hodnota, int desetin) {
  // Bounds of the nearest integer: from 2^63 - 0.5 on a value rounds to 2^63,
  // and below -2^63 the next value is -2^63 - 1.
  constexpr Extended kHorniMez = 9223372036854775807.5L;
  constexpr Extended kDolniMez = -9223372036854775808.0L;
  if (!(hodnota < kHorniMez && hodnota >= kDolniMez)) throw NeplatnaOperace();  // NaN as well

  const bool zaporne = std::signbit(hodnota);
  const Extended absolutni = std::fabs(hodnota);
  const OsmnactCislic tvar = RozlozNaCislice(absolutni);
  if (absolutni >= 1e15L) {
    text += TextExponentovy(zaporne, {std::string(tvar.cislice, kPlatnychCislic), tvar.exponent});
    return;
  }

  if (desetin < 0) desetin = 0;
  // The written value in units of the last decimal: the digits kept (those
  // down to the last decimal, the last rounded half away from zero), then as
  // many zeros as the decimals reach past the 18th digit. Fewer than none
  // kept means the value is below half a unit of the last decimal: zero.
  const long long drzenych = static_cast<long long>(tvar.exponent) + 1 + desetin;
  char cislice[kPlatnychCislic + 1];
  std::size_t platnych = 0;
  long long nulNaKonci = 0;
  if (drzenych >= kPlatnychCislic) {
    std::memcpy(cislice, tvar.cislice, kPlatnychCislic);
    platnych = kPlatnychCislic;
    nulNaKonci = drzenych - kPlatnychCislic;
  } else if (drzenych >= 0) {
    platnych = static_cast<std::size_t>(drzenych);
    std::memcpy(cislice, tvar.cislice, platnych);
    if (tvar.cislice[platnych] >= '5') {
      std::size_t i = platnych;
      for (; i > 0 && cislice[i - 1] == '9'; --i) cislice[i - 1] = '0';
      if (i > 0) {
        ++cislice[i - 1];
      } else {  // 99.. became 100..
        std::memmove(cislice + 1, cislice, platnych);
        cislice[0] = '1';
        ++platnych;
      }
    }
  }
  // Zeros in front, so that "0" stands before the comma.
  const std::size_t desetinMist = static_cast<std::size_t>(desetin);
  const std::size_t zapsanych = platnych + static_cast<std::size_t>(nulNaKonci);
  const std::size_t nulNaZacatku = zapsanych < desetinMist + 1 ? desetinMist + 1 - zapsanych : 0;
  const std::size_t celkem = nulNaZacatku + zapsanych;
  const auto cislice_ = [&](std::size_t j) {
    return j < nulNaZacatku || j - nulNaZacatku >= platnych ? '0' : cislice[j - nulNaZacatku];
  };
  std::size_t prvniNenulova = celkem;
  for (std::size_t j = nulNaZacatku; j < nulNaZacatku + platnych; ++j) {
    if (cislice[j - nulNaZacatku] != '0') {
      prvniNenulova = j;
      break;
    }
  }
  // Leading zeros of the integer part go, except the last one.
  const std::size_t celych = celkem - desetinMist;
  const std::size_t celaOd = std::min(prvniNenulova, celych - 1);

  if (zaporne && prvniNenulova < celkem) text += '-';
  for (std::size_t j = celaOd; j < celych; ++j) text += cislice_(j);
  if (desetinMist > 0) {
    text += ',';
    for (std::size_t j = celych; j < celkem; ++j) text += cislice_(j);
  }
}
