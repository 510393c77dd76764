#include "core/FormatCisel.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "core/Chyby.h"

namespace {

struct PripadPevne {
  Extended hodnota;
  int desetin;
  std::string text;
};

class PevnyText : public ::testing::TestWithParam<PripadPevne> {};

TEST_P(PevnyText, Zapis) {
  EXPECT_EQ(CisloNaTextPevne(GetParam().hodnota, GetParam().desetin), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Tabulka, PevnyText,
    ::testing::Values(
        // 2.675 lies just below 2.675 in binary; its 18 digits are 2.67500000000000000.
        PripadPevne{2.675L, 2, "2,68"}, PripadPevne{-2.675L, 2, "-2,68"},
        // A double 2.675 is 2.67499999999999982236431605997495353221893310546875:
        // its 18 digits keep it below the half.
        PripadPevne{static_cast<Extended>(2.675), 2, "2,67"},
        // The sign only when a nonzero digit is written.
        PripadPevne{-0.0004L, 3, "0,000"}, PripadPevne{-0.0005L, 3, "-0,001"}, PripadPevne{-0.0L, 2, "0,00"},
        PripadPevne{0.0L, 1, "0,0"}, PripadPevne{-0.04L, 1, "0,0"}, PripadPevne{-0.05L, 1, "-0,1"},
        // Integer digits, "0" below one, no thousands separator, padding with zeros.
        PripadPevne{1.5L, 2, "1,50"}, PripadPevne{100.0L, 2, "100,00"}, PripadPevne{-3.0L, 1, "-3,0"},
        PripadPevne{0.123L, 5, "0,12300"}, PripadPevne{1234567.891L, 3, "1234567,891"},
        PripadPevne{-1043587.6543210987L, 10, "-1043587,6543210987"},
        // Carry through nines into a new digit.
        PripadPevne{9.9996L, 3, "10,000"}, PripadPevne{-999.95L, 1, "-1000,0"},
        PripadPevne{0.96L, 1, "1,0"}, PripadPevne{0.5L, 0, "1"}, PripadPevne{0.4L, 0, "0"},
        // Past the 18th significant digit only zeros are written.
        PripadPevne{123456789.123456789123L, 10, "123456789,1234567890"},
        PripadPevne{1.0L / 3.0L, 20, "0,33333333333333333300"},
        // The 18-digit form rounds first: ...4999999999 at 19 digits becomes ...5 at 18.
        PripadPevne{0.1249999999999999999L, 2, "0,13"},
        // The largest values of the plain form.
        PripadPevne{999999999999999.9L, 1, "999999999999999,9"},
        PripadPevne{999999999999999.96L, 1, "1000000000000000,0"},
        // Exponent form from 10^15: 18 digits, trailing zeros dropped.
        PripadPevne{1e15L, 3, "1E15"}, PripadPevne{-1e15L, 3, "-1E15"},
        PripadPevne{1.5e15L, 2, "1,5E15"},
        PripadPevne{-1234567890123456789.0L, 3, "-1,23456789012345679E18"},
        PripadPevne{9223372036854775807.0L, 1, "9,22337203685477581E18"},
        PripadPevne{-9223372036854775808.0L, 1, "-9,22337203685477581E18"}));

TEST(PevnyText, CeleCisloMimoRozsahInt64JeNeplatnaOperace) {
  const Extended pripady[] = {
      9223372036854775807.5L,  // rounds to 2^63
      9223372036854775808.0L,
      -9223372036854775809.0L,
      1e19L,
      -1e300L,
      std::numeric_limits<Extended>::infinity(),
      -std::numeric_limits<Extended>::infinity(),
      std::numeric_limits<Extended>::quiet_NaN(),
  };
  for (const Extended hodnota : pripady) {
    try {
      CisloNaTextPevne(hodnota, 3);
      FAIL() << static_cast<double>(hodnota);
    } catch (const NeplatnaOperace& e) {
      EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
  }
}

TEST(PevnyText, NezavisiNaLocaleProcesu) {
  const char* puvodni = std::setlocale(LC_ALL, nullptr);
  const std::string zaloha = puvodni ? puvodni : "C";
  if (std::setlocale(LC_ALL, "cs_CZ.UTF-8") == nullptr && std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  EXPECT_EQ(CisloNaTextPevne(1234.5L, 2), "1234,50");
  EXPECT_EQ(CisloNaTextPevne(2e15L, 2), "2E15");
  std::setlocale(LC_ALL, zaloha.c_str());
}

// The fixed text rounds the value's 18-digit decimal form, the exact binary
// value rounded to nearest, ties to even. With as many decimals as reach the
// 18th digit, the text holds exactly those digits: they must be the C
// library's (printf computes them exactly) for values of every size the
// text is written for, ties of dyadic fractions and nines that carry
// included.
TEST(PevnyText, OsmnactCislicJakoPrintf) {
  std::mt19937_64 nahoda(20240611);
  const auto hodnota = [&](int druh) -> Extended {
    switch (druh) {
      case 0: return static_cast<Extended>(nahoda() >> 11) * 1e-7L;  // coordinates
      case 1: return std::ldexp(static_cast<Extended>(nahoda()), -static_cast<int>(nahoda() % 110));
      case 2: return static_cast<Extended>(nahoda() % 2000000000) + std::ldexp(1.0L, -static_cast<int>(nahoda() % 45));
      case 3: return std::nextafter(std::pow(10.0L, static_cast<int>(nahoda() % 30) - 14), 0.0L);
      default: return 0.99999999999999999995L * std::pow(10.0L, static_cast<int>(nahoda() % 25) - 10);
    }
  };
  for (int i = 0; i < 200000; ++i) {
    const Extended v = hodnota(i % 5);
    if (!(v > 0.0L) || v >= 1e15L) continue;
    char printf_[64];
    std::snprintf(printf_, sizeof printf_, "%.17Le", v);
    const std::string text(printf_);
    const int exponent = std::stoi(text.substr(text.find('e') + 1));
    std::string ocekavane = text.substr(0, 1) + text.substr(2, 17);
    const std::string zapsano = CisloNaTextPevne(v, 17 - exponent);
    std::string cislice;
    for (const char c : zapsano) {
      if (c != ',' && !(cislice.empty() && c == '0')) cislice += c;
    }
    ASSERT_EQ(cislice, ocekavane) << printf_ << " -> " << zapsano;
  }
}

}  // namespace

