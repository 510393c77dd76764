#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/CtiData.h"
#include "core/FormatCisel.h"

namespace {

struct Pripad {
  Extended hodnota;
  std::string text;
};

class ObecnyText : public ::testing::TestWithParam<Pripad> {};

TEST_P(ObecnyText, Zapis) { EXPECT_EQ(CisloNaTextObecne(GetParam().hodnota), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Tabulka, ObecnyText,
    ::testing::Values(
        // The defaults of the parameter set as the dialog shows them.
        Pripad{6378137.0L, "6378137"}, Pripad{6356752.3142L, "6356752,3142"},
        Pripad{6377397.1551L, "6377397,1551"}, Pripad{17.666666667L, "17,666666667"},
        Pripad{570.83789L, "570,83789"}, Pripad{-570.8285L, "-570,8285"}, Pripad{-5.2610779L, "-5,2610779"},
        Pripad{5000.0L, "5000"}, Pripad{0.0L, "0"}, Pripad{-0.0L, "0"},
        // 15 significant digits, trailing zeros of the fraction dropped.
        Pripad{1.0L / 3.0L, "0,333333333333333"}, Pripad{2.0L / 3.0L, "0,666666666666667"},
        Pripad{-2.0L / 3.0L, "-0,666666666666667"}, Pripad{100.5L, "100,5"}, Pripad{1.10L, "1,1"},
        Pripad{123456789012345.0L, "123456789012345"},
        // Exact halves at the 16th digit go away from zero (not to even).
        Pripad{12345678901234.25L, "12345678901234,3"}, Pripad{-12345678901234.25L, "-12345678901234,3"},
        Pripad{12345678901234.75L, "12345678901234,8"}, Pripad{0.5L + 0x1p-50L, "0,500000000000001"},
        // Just below a half stays down, unless the 18-digit form already is the half.
        Pripad{12345678901234.2499L, "12345678901234,2"},
        Pripad{12345678901234.25L - 0x1p-20L, "12345678901234,3"},
        Pripad{1.234567890123455L, "1,23456789012346"}, Pripad{1.2345678901234549L, "1,23456789012345"},
        // The edges of the plain form: 0.0001 <= |value| < 10^15.
        Pripad{0.0001L, "0,0001"}, Pripad{-0.00012345L, "-0,00012345"}, Pripad{0.00001L, "1E-5"},
        Pripad{-0.000012345L, "-1,2345E-5"}, Pripad{999999999999999.0L, "999999999999999"},
        Pripad{1e15L, "1E15"}, Pripad{-1.5e15L, "-1,5E15"}, Pripad{1.234e20L, "1,234E20"},
        Pripad{1e-300L, "1E-300"}, Pripad{6.02214076e4000L, "6,02214076E4000"},
        // Rounding that carries into the next power of ten changes the form.
        Pripad{999999999999999.9L, "1E15"}, Pripad{-999999999999999.5L, "-1E15"},
        Pripad{0.00009999999999999999L, "0,0001"}, Pripad{0.00009999999999999L, "9,999999999999E-5"},
        Pripad{9.9999999999999999L, "10"}, Pripad{99999.99999999999L, "100000"},
        Pripad{9.99999999999999999e-10L, "1E-9"},
        Pripad{std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
        Pripad{std::numeric_limits<Extended>::infinity(), "INF"},
        Pripad{-std::numeric_limits<Extended>::infinity(), "-INF"}));

class TextMeritka : public ::testing::TestWithParam<Pripad> {};

TEST_P(TextMeritka, Zapis) { EXPECT_EQ(CisloNaTextMeritka(GetParam().hodnota), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Tabulka, TextMeritka,
    ::testing::Values(
        Pripad{0.0000035610256L, "0,0000035610256"}, Pripad{-0.0000035623099L, "-0,0000035623099"},
        Pripad{0.0L, "0,0000000000000"}, Pripad{-0.0L, "0,0000000000000"},
        // Thirteen decimals: halves away from zero, the sign only with a nonzero digit.
        Pripad{0.00000000000005L, "0,0000000000001"}, Pripad{-0.00000000000005L, "-0,0000000000001"},
        Pripad{0.00000000000004L, "0,0000000000000"}, Pripad{-0.00000000000004L, "0,0000000000000"},
        Pripad{1e-20L, "0,0000000000000"}, Pripad{1.5L, "1,5000000000000"},
        // At most thirteen significant digits, the places after them "0".
        Pripad{1.23456789012345L, "1,2345678901230"}, Pripad{-1.23456789012355L, "-1,2345678901240"},
        Pripad{12345.678901234567L, "12345,6789012300000"},
        Pripad{1234567890123456.0L, "1234567890123000,0000000000000"},
        Pripad{1e20L, "100000000000000000000,0000000000000"},
        // Carries into the next power of ten.
        Pripad{0.99999999999999L, "1,0000000000000"}, Pripad{9.99999999999999L, "10,0000000000000"},
        Pripad{-0.00000999999999999999L, "-0,0000100000000"},
        Pripad{std::numeric_limits<Extended>::quiet_NaN(), "NAN"}));

// The general text holds 15 significant digits, so every value of 15 digits
// or fewer comes back unchanged when its text is read again; this is what
// makes a saved parameter file load into the same field texts.
TEST(ObecnyText, CteSeZpetNaStejnyText) {
  const Extended hodnoty[] = {570.83789L,   85.682641L,        -0.0000035623099L, 6356078.9629L,
                              17.666666667L, 1e-5L,            123456789012345L,  -9.87654321098765e-200L,
                              0.0001L,      999999999999999.0L, 4.9984501L,       1e15L};
  for (const Extended h : hodnoty) {
    const std::string text = CisloNaTextObecne(h);
    EXPECT_EQ(CisloNaTextObecne(TextNaCislo(text)), text) << text;
  }
}

}  // namespace
