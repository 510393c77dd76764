/*
 * Tests the text readers. TextNaCislo takes a dot or a comma as the decimal mark and throws
 * ChybaKonverze naming the text for anything else. RozdelRadek and CtiBod split a line into
 * whitespace-separated fields. A random test checks the number reader bit for bit against strtold.
 * The parameterised suites keep their cases as data, so a new case is one more Values entry.
 */
#include "core/CtiData.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <random>
#include <string>

#include "core/Chyby.h"
#include "tests/PomuckyTestu.h"

namespace {

struct PripadCisla {
  std::string text;
  Extended hodnota;
};

class PrijateCislo : public ::testing::TestWithParam<PripadCisla> {};

// EXPECT_EQ compares with ==, so here +0 and -0 count as equal; the random test further down uses
// StejneBity where that matters.
TEST_P(PrijateCislo, DavaHodnotu) {
  EXPECT_EQ(TextNaCislo(GetParam().text), GetParam().hodnota) << GetParam().text;
}

// A dangling exponent is ignored ("1e" reads 1), a lone mark reads 0, and underflow gives 0 while
// overflow ("1e99999" in OdmitnuteCislo) is rejected. In the subnormal list the smallest step is
// 2^-16445, about 3.645e-4951. 5.4e-4951 is about 1.48 steps and rounds to one step. 5.5e-4951 is
// about 1.51 steps and rounds to two, 0x1p-16444.
INSTANTIATE_TEST_SUITE_P(
    Gramatika, PrijateCislo,
    ::testing::Values(PripadCisla{"12.5", 12.5L}, PripadCisla{"12,5", 12.5L}, PripadCisla{"+12,5", 12.5L},
                      PripadCisla{" 12.5 ", 12.5L}, PripadCisla{"-0.5", -0.5L}, PripadCisla{"1e3", 1000.0L},
                      PripadCisla{"1.5E-2", 0.015L}, PripadCisla{".", 0.0L}, PripadCisla{",", 0.0L},
                      PripadCisla{"5.", 5.0L}, PripadCisla{",5", 0.5L}, PripadCisla{"1e", 1.0L},
                      PripadCisla{"2E+", 2.0L}, PripadCisla{"6356752.3142", 6356752.3142L},
                      PripadCisla{"0.0000035610256", 0.0000035610256L}, PripadCisla{"1e-5000", 0.0L},
                      PripadCisla{"1.18973149535723176502e+4932", 1.18973149535723176502e+4932L}));

// Below the normal range (from about 3.36e-4932) the nearest value is a
// subnormal one; 0 only for less than half the smallest, 2^-16445.
INSTANTIATE_TEST_SUITE_P(
    PodNormalnimRozsahem, PrijateCislo,
    ::testing::Values(PripadCisla{"1e-4940", 1e-4940L}, PripadCisla{"-1e-4940", -1e-4940L},
                      PripadCisla{"0,00001e-4935", 1e-4940L}, PripadCisla{"12345.678e-4945", 12345.678e-4945L},
                      PripadCisla{"3.36e-4932", 3.36e-4932L}, PripadCisla{"3.3621031431120935063e-4932", 0x1p-16382L},
                      PripadCisla{"3.6451995318824746025e-4951", 0x1p-16445L}, PripadCisla{"2e-4951", 0x1p-16445L},
                      PripadCisla{"5.4e-4951", 0x1p-16445L}, PripadCisla{"5.5e-4951", 0x1p-16444L},
                      PripadCisla{"1.8e-4951", 0.0L}, PripadCisla{"1e-4960", 0.0L}));

// A process locale with a decimal comma changes no reading, below the normal
// range neither.
TEST(TextNaCislo, NezavisiNaLocaleProcesu) {
  // setlocale may overwrite the text it returned on the next call, so the name is copied before
  // the locale is switched.
  const char* puvodni = std::setlocale(LC_ALL, nullptr);
  const std::string zaloha = puvodni ? puvodni : "C";
  // Either locale is enough. If neither is installed, the test is skipped instead of passing
  // without testing anything.
  if (std::setlocale(LC_ALL, "cs_CZ.UTF-8") == nullptr && std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  EXPECT_EQ(TextNaCislo("1.5e-4945"), 1.5e-4945L);
  EXPECT_EQ(TextNaCislo("2,5e-4945"), 2.5e-4945L);
  EXPECT_EQ(TextNaCislo("12.25"), 12.25L);
  // The checks above are EXPECTs, not ASSERTs, so this line runs even after a failure and later
  // tests get the original locale back.
  std::setlocale(LC_ALL, zaloha.c_str());
}

struct PripadOdmitnuti {
  std::string text;
  std::string zprava;
};

class OdmitnuteCislo : public ::testing::TestWithParam<PripadOdmitnuti> {};

// The message quotes the text with each dot shown as a comma, as the cases below show ("2.5.1"
// gives '2,5,1'); other characters, a tab included, stay as they are.
TEST_P(OdmitnuteCislo, HlasiTextSCarkami) {
  try {
    TextNaCislo(GetParam().text);
    FAIL() << "accepted: " << GetParam().text;
  } catch (const ChybaKonverze& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().zprava);
  }
}

// The quote is cut by characters, not bytes. A text of exactly 40 characters is shown whole, and
// at 41 the first 40 are followed by "…". The Czech case is 44 two-byte letters, shown as 40 of
// them.
INSTANTIATE_TEST_SUITE_P(
    Gramatika, OdmitnuteCislo,
    ::testing::Values(PripadOdmitnuti{"1.234,5", "'1,234,5' is not a valid floating point value"},
                      PripadOdmitnuti{"1 234", "'1 234' is not a valid floating point value"},
                      PripadOdmitnuti{"\t12", "'\t12' is not a valid floating point value"},
                      PripadOdmitnuti{"", "'' is not a valid floating point value"},
                      PripadOdmitnuti{"-", "'-' is not a valid floating point value"},
                      PripadOdmitnuti{"   ", "'   ' is not a valid floating point value"},
                      PripadOdmitnuti{"abc", "'abc' is not a valid floating point value"},
                      PripadOdmitnuti{"2.5.1", "'2,5,1' is not a valid floating point value"},
                      PripadOdmitnuti{"e5", "'e5' is not a valid floating point value"},
                      PripadOdmitnuti{"1e99999", "'1e99999' is not a valid floating point value"},
                      PripadOdmitnuti{"12m", "'12m' is not a valid floating point value"},
                      // A long text is named by its first 40 characters, as a message quotes it.
                      PripadOdmitnuti{"1.3456789012345678901234567890123456789x",
                                      "'1,3456789012345678901234567890123456789x' is not a valid floating point value"},
                      PripadOdmitnuti{"1.34567890123456789012345678901234567890x",
                                      "'1,34567890123456789012345678901234567890…' is not a valid floating point "
                                      "value"},
                      PripadOdmitnuti{"ěščřžýáíéúůěščřžýáíéúůěščřžýáíéúůěščřžýáíéúů",
                                      "'ěščřžýáíéúůěščřžýáíéúůěščřžýáíéúůěščřžýá…' is not a valid floating point "
                                      "value"},
                      PripadOdmitnuti{"1" + std::string(6000, '0'),
                                      "'1" + std::string(39, '0') + "…' is not a valid floating point value"}));

// DoplnMezery prepends the given number of spaces rather than padding to a width: ("x", 3) gives
// four characters. A count of zero or below leaves the text alone. PridejPredponu prefixes an
// empty line too, and on an empty list it reports success and changes nothing.
TEST(TextoveRutiny, ZamenTeckuDoplnMezeryPridejPredponu) {
  EXPECT_EQ(ZamenTecku("1.234.5 a.b,c"), "1,234,5 a,b,c");
  EXPECT_EQ(DoplnMezery("x", 3), "   x");
  EXPECT_EQ(DoplnMezery("x", 0), "x");
  EXPECT_EQ(DoplnMezery("x", -2), "x");
  TStringList radky = {"1 2 3", ""};
  EXPECT_TRUE(PridejPredponu(radky, "x "));
  EXPECT_EQ(radky, (TStringList{"x 1 2 3", "x "}));
  TStringList prazdny;
  EXPECT_TRUE(PridejPredponu(prazdny, "x "));
  EXPECT_TRUE(prazdny.empty());
}

// Spaces, tabs and a trailing carriage return separate fields. A line holding only such characters
// and a lone control character gives no fields.
TEST(RozdelRadek, OddelovaceAOkraje) {
  EXPECT_EQ(RozdelRadek("P1 1.5 2,25 3"), (TStringList{"P1", "1.5", "2,25", "3"}));
  EXPECT_EQ(RozdelRadek(" \tP1\t\t1.5   2,25 \t 3  \r"), (TStringList{"P1", "1.5", "2,25", "3"}));
  EXPECT_TRUE(RozdelRadek(" \t\x01 ").empty());
  // A control character inside a field belongs to it.
  EXPECT_EQ(RozdelRadek("a\x01" "b c"), (TStringList{"a\x01" "b", "c"}));
}

// The index in the message is that of the first missing field, from 0. An empty line lacks the
// number (0), "P1" lacks x (1), and so on up to z (3).
TEST(CtiBod, ChybejiciPoleHlasiSvujIndex) {
  const std::pair<std::string, long long> pripady[] = {{"", 0}, {"P1", 1}, {"P1 1", 2}, {"P1 1 2", 3}};
  for (const auto& [radek, index] : pripady) {
    try {
      CtiBod(radek);
      FAIL() << radek;
    } catch (const ChybaIndexu& e) {
      EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(index) + ")");
    }
  }
}

TEST(CtiBod, PateAdalsiPoleSeNectou) {
  const TBod bod = CtiBod("P1 1.5 2,25 3 poznamka");
  EXPECT_EQ(bod, (TBod{"P1", 1.5L, 2.25L, 3.0L}));
}

// A number that looks like a decimal stays the literal text, without conversion.
TEST(CtiBod, CisloMaNejvyseTricetZnaku) {
  EXPECT_EQ(CtiBod(std::string(40, 'A') + " 1 2 3").cislo, std::string(30, 'A'));
  // Characters, not bytes: thirty-five "ř" (two bytes each) keep thirty.
  std::string dlouhe;
  for (int i = 0; i < 35; ++i) dlouhe += "ř";
  std::string ocekavane;
  for (int i = 0; i < 30; ++i) ocekavane += "ř";
  EXPECT_EQ(CtiBod(dlouhe + " 1 2 3").cislo, ocekavane);
  EXPECT_EQ(CtiBod("12.5 1 2 3").cislo, "12.5");
}

// Number text of every length and exponent reads as the C library's exact
// conversion reads it, to the bit: short texts by one rounding of integers
// that the 80-bit format holds exactly, long ones by the library itself.
TEST(TextNaCislo, HodnotaJakoStrtold) {
  // The fixed seed makes a failing text reappear on every run.
  std::mt19937_64 nahoda(7);
  const auto cislice = [&](std::size_t pocet) {
    std::string text;
    for (std::size_t i = 0; i < pocet; ++i) text += static_cast<char>('0' + nahoda() % 10);
    return text;
  };
  for (int i = 0; i < 200000; ++i) {
    // Up to 21 integer digits, an optional fraction of up to 23 digits after a dot or comma, and
    // an exponent from -40 to 39. Texts without a digit, such as "-" or "-,", are skipped, because
    // they are not comparable with strtold.
    std::string text = (nahoda() % 4 == 0 ? "-" : "") + cislice(nahoda() % 22);
    if (nahoda() % 3 != 0) text += (nahoda() % 2 ? "." : ",") + cislice(nahoda() % 24);
    if (text.find_first_of("0123456789") == std::string::npos) continue;
    if (nahoda() % 3 == 0) text += "e" + std::to_string(static_cast<int>(nahoda() % 80) - 40);
    std::string sTeckou = text;
    // strtold is given the dot form: in the tests' C locale it would stop at a comma.
    for (char& c : sTeckou) c = c == ',' ? '.' : c;
    const Extended ocekavana = std::strtold(sTeckou.c_str(), nullptr);
    // Bit comparison, unlike ==, tells "-0" (strtold gives -0.0) from 0 and would catch a wrong
    // sign of zero.
    ASSERT_TRUE(testy::StejneBity(TextNaCislo(text), ocekavana)) << text;
  }
}

}  // namespace

