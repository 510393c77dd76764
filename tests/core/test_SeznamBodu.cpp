/*
 * Tests the point list TSeznam: sizing, appending, blanking names and replacing points, reading
 * lines with NactiSeznam, and writing columns with UlozSeznam. Reading either fills the list or
 * throws an error that names the line and leaves a known partial list. The `kStary` filler shows
 * which points a failed read overwrote, trimmed or left alone. Writing is checked as text lines,
 * as encoded file bytes, and by saving and reading back through a file.
 */
#include "core/SeznamBodu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Chyby.h"
#include "core/CtiData.h"
#include "core/FormatCisel.h"
#include "core/TextovySoubor.h"
#include "tests/PomuckyTestu.h"

namespace {

// Coordinates that no read line here produces, so any surviving copy must be a point that was
// there before the read.
const TBod kStary{"stary", 7.0L, 8.0L, 9.0L};

// TSeznam(n) and Velikost(n) fill new slots with default points and shrink from the end; a
// negative size throws ChybaRozsahu and leaves the list untouched.
TEST(TSeznam, VelikostPridavaNuloveBody) {
  EXPECT_EQ(TSeznam(0).pocet(), 0);
  EXPECT_EQ(TSeznam(3).body, std::vector<TBod>(3));

  TSeznam seznam;
  const TBod a{"A", 1.0L, 2.0L, 3.0L}, b{"B", 4.0L, 5.0L, 6.0L}, c{"C", 7.0L, 8.0L, 9.0L};
  for (const TBod& bod : {a, b, c}) seznam.PridejBod(bod);
  seznam.Velikost(5);
  EXPECT_EQ(seznam.body, (std::vector<TBod>{a, b, c, {}, {}}));
  seznam.Velikost(1);
  EXPECT_EQ(seznam.body, std::vector<TBod>{a});
  EXPECT_THROW(seznam.Velikost(-1), ChybaRozsahu);
  EXPECT_EQ(seznam.body, std::vector<TBod>{a});
  EXPECT_THROW(TSeznam(-1), ChybaRozsahu);
  seznam.Clear();
  EXPECT_EQ(seznam.pocet(), 0);
  seznam.Clear();
  EXPECT_EQ(seznam.pocet(), 0);
}

TEST(TSeznam, PridejBodVlastnihoPoslednihoBodu) {
  TSeznam seznam;
  seznam.PridejBod(kStary);
  // Growing the storage must not invalidate the point being copied.
  for (int i = 0; i < 100; ++i) seznam.PridejBod(seznam.body.back());
  // One original point plus 100 copies of it gives 101 equal points.
  EXPECT_EQ(seznam.body, std::vector<TBod>(101, kStary));
}

// SmazCislo keeps the coordinates and empties the names, and does nothing on an empty list.
// VlozBod overwrites the point at an existing index, so the size stays 2; index 2 (equal to the
// size) and -1 are ignored without an error.
TEST(TSeznam, SmazCisloAVlozBod) {
  TSeznam seznam;
  seznam.SmazCislo();
  EXPECT_EQ(seznam.pocet(), 0);
  seznam.PridejBod(kStary);
  seznam.PridejBod({"B", 1.0L, 2.0L, 3.0L});
  seznam.SmazCislo();
  EXPECT_EQ(seznam.body, (std::vector<TBod>{{"", 7.0L, 8.0L, 9.0L}, {"", 1.0L, 2.0L, 3.0L}}));
  seznam.VlozBod(1, kStary);
  seznam.VlozBod(2, {"mimo", 0.0L, 0.0L, 0.0L});
  seznam.VlozBod(-1, {"mimo", 0.0L, 0.0L, 0.0L});
  EXPECT_EQ(seznam.body, (std::vector<TBod>{{"", 7.0L, 8.0L, 9.0L}, kStary}));
}

// One row of the table: the lines read, the expected message, the list left afterwards and the
// line the error names.
struct PripadCteni {
  const char* popis;
  TStringList radky;
  int predtim;  // points the list holds before reading (each kStary)
  std::string zprava;
  std::vector<TBod> potom;
  std::size_t radek;  // the file's line (1-based) the error names
};

class ChybaCteni : public ::testing::TestWithParam<PripadCteni> {};

TEST_P(ChybaCteni, ZpravaAStavSeznamu) {
  const PripadCteni& p = GetParam();
  TSeznam seznam;
  for (int i = 0; i < p.predtim; ++i) seznam.PridejBod(kStary);
  try {
    seznam.NactiSeznam(p.radky);
    FAIL() << "read without error";
  } catch (const Chyba& e) {
    EXPECT_EQ(std::string(e.what()), p.zprava);
    const auto* misto = dynamic_cast<const MistoVSouboru*>(&e);
    ASSERT_NE(misto, nullptr) << "the error does not say where";
    EXPECT_EQ(misto->Radek(), p.radek);
    // rfind with position 0 only checks that the description starts with "Řádek N".
    EXPECT_EQ(misto->Popis().rfind("Řádek " + std::to_string(p.radek), 0), 0u) << misto->Popis();
  }
  // The list is checked even after the throw, because a failed read keeps the points it read
  // before the bad line.
  EXPECT_EQ(seznam.body, p.potom);
}

const TBod kA{"A", 1.0L, 2.0L, 3.0L};

// The number in "out of bounds" is the count of fields on the bad line: "B" gives 1, "B 4 5" gives
// 3. A dot is shown as a comma in the message, so "4.5.6" is reported as '4,5,6'.
INSTANTIATE_TEST_SUITE_P(
    NactiSeznam, ChybaCteni,
    ::testing::Values(
        PripadCteni{"PrazdnyRadek", {"A 1 2 3", "", "C 7 8 9"}, 0,
                    "List index out of bounds (0)", {kA}, 2},
        PripadCteni{"RadekMezer", {" \t\x01 ", "A 1 2 3"}, 0, "List index out of bounds (0)", {}, 1},
        PripadCteni{"JednoPole", {"A 1 2 3", "B"}, 0, "List index out of bounds (1)", {kA}, 2},
        PripadCteni{"DvePole", {"B 4"}, 0, "List index out of bounds (2)", {}, 1},
        PripadCteni{"TriPole", {"A 1 2 3", "B 4 5", "C 7 8 9"}, 0,
                    "List index out of bounds (3)", {kA}, 2},
        PripadCteni{"SouradniceNeniCislo", {"A 1 2 3", "B 4 x 6"}, 0,
                    "'x' is not a valid floating point value", {kA}, 2},
        PripadCteni{"TeckyNaCarky", {"B 4.5.6 5 6"}, 0, "'4,5,6' is not a valid floating point value", {}, 1},
        // The first bad field in the order number, x, y, z decides.
        PripadCteni{"NeplatneXPredChybejicimZ", {"B abc 5"}, 0,
                    "'abc' is not a valid floating point value", {}, 1},
        // A list that held points keeps them from the bad line on, within the
        // line count; it grows only by the points read.
        PripadCteni{"DelsiSeznamSeZkrati", {"A 1 2 3", "B 4 5"}, 4,
                    "List index out of bounds (3)", {kA, kStary}, 2},
        PripadCteni{"KratsiSeznamJenBodyPrectene", {"A 1 2 3", "A 1 2 3", "B", "C 7 8 9"}, 1,
                    "List index out of bounds (1)", {kA, kA}, 3},
        PripadCteni{"ChybaHnedNaPrvnimRadku", {"", "A 1 2 3"}, 2,
                    "List index out of bounds (0)", {kStary, kStary}, 1}),
    [](const auto& info) { return std::string(info.param.popis); });

// With no lines the list keeps its length. A read of two lines trims a list of four points to two.
TEST(NactiSeznam, BezRadkuSeSeznamNemeni) {
  TSeznam prazdny;
  prazdny.NactiSeznam({});
  EXPECT_EQ(prazdny.pocet(), 0);
  TSeznam plny;
  plny.PridejBod(kStary);
  plny.NactiSeznam({});
  EXPECT_EQ(plny.body, std::vector<TBod>{kStary});
}

// Tabs, runs of spaces, edge spaces, extra fields after z, comma or dot decimals, an exponent and
// a trailing CR all give the same point.
TEST(NactiSeznam, StejnyBodZRuznychZapisuRadku) {
  const TBod ocekavany{"P1", 1.5L, 2.25L, 3.0L};
  const TStringList radky = {"P1 1.5 2,25 3", "P1\t1.5\t\t2,25\t3", "   P1   1.5  2,25     3   ",
                             "P1 1.5 2,25 3 kod-12 poznámka", "P1 1,5 2.25 3e0\r"};
  TSeznam seznam;
  seznam.NactiSeznam(radky);
  ASSERT_EQ(seznam.pocet(), static_cast<int>(radky.size()));
  for (const TBod& bod : seznam.body) EXPECT_EQ(bod, ocekavany);
}

// Bare coordinate lines get a first field as their name, so they read as points; SmazCislo then
// drops that name. The fourth number of the second line is an ignored extra field.
TEST(NactiSeznam, BezCiselBodu) {
  TStringList radky = {"1 2 3", "1 2 3 4"};
  ASSERT_TRUE(PridejPredponu(radky, "x "));
  TSeznam seznam;
  seznam.NactiSeznam(radky);
  seznam.SmazCislo();
  EXPECT_EQ(seznam.body, (std::vector<TBod>{{"", 1.0L, 2.0L, 3.0L}, {"", 1.0L, 2.0L, 3.0L}}));
}

TSeznam PrikladovySeznam() {
  TSeznam seznam;
  seznam.PridejBod({"A1", 1.5L, 22.25L, -3.0L});
  seznam.PridejBod({"B", 100.0L, 2.0L, 0.0L});
  return seznam;
}

// The arguments give the decimals for x, y and z and whether names are written. Each column is
// right-aligned to its widest entry and preceded by three spaces. For x, "100,00" is 6 wide, so
// 1.5 becomes "  1,50".
TEST(UlozSeznam, PrikladSCislyABezNich) {
  const TSeznam seznam = PrikladovySeznam();
  EXPECT_EQ(seznam.UlozSeznam(2, 3, 1, true), (TStringList{"A1     1,50   22,250   -3,0",
                                                             " B   100,00    2,000    0,0"}));
  EXPECT_EQ(seznam.UlozSeznam(2, 3, 1, false), (TStringList{"  1,50   22,250   -3,0",
                                                              "100,00    2,000    0,0"}));
}

TEST(UlozSeznam, BajtyUlozenehoSouboru) {
  const TSeznam seznam = PrikladovySeznam();
  EXPECT_EQ(ZakodujRadky(seznam.UlozSeznam(2, 3, 1, true)),
            "A1     1,50   22,250   -3,0\r\n B   100,00    2,000    0,0\r\n");
  EXPECT_EQ(ZakodujRadky(seznam.UlozSeznam(2, 3, 1, false)),
            "  1,50   22,250   -3,0\r\n100,00    2,000    0,0\r\n");
  // A Czech number is one byte a character in the file and one character of width.
  TSeznam cesky;
  cesky.PridejBod({"Čáp", 1.0L, 2.0L, 3.0L});
  cesky.PridejBod({"Bod1", 1.0L, 2.0L, 3.0L});
  // "Čáp" is 3 characters against the 4 of "Bod1", so it gets one leading space.
  EXPECT_EQ(ZakodujRadky(cesky.UlozSeznam(1, 1, 1, true)),
            " \xC8\xE1p   1,0   2,0   3,0\r\nBod1   1,0   2,0   3,0\r\n");
}

TEST(UlozSeznam, OkrajovePripady) {
  EXPECT_TRUE(TSeznam().UlozSeznam(3, 3, 3, true).empty());

  TSeznam bezCisel;
  bezCisel.PridejBod({"", 1.0L, -2.0L, -0.0004L});
  bezCisel.PridejBod({"", 10.0L, 2.0L, 0.0L});
  // Empty names still give a column of width 0 followed by the separator. The x column is as wide
  // as "10,0", so 1 is written "    1,0". -0.0004 at 3 decimals is written without a sign.
  EXPECT_EQ(bezCisel.UlozSeznam(1, 1, 3, true), (TStringList{"    1,0   -2,0   0,000", "   10,0    2,0   0,000"}));
}

TEST(UlozSeznam, SouradniceMimoInt64JeNeplatnaOperace) {
  TSeznam seznam = PrikladovySeznam();
  // 1e19 is above the int64 maximum of about 9.22e18, so formatting y fails before the list could
  // change.
  seznam.PridejBod({"C", 1.0L, 1e19L, 1.0L});
  const std::vector<TBod> puvodni = seznam.body;
  try {
    seznam.UlozSeznam(2, 2, 2, true);
    FAIL();
  } catch (const NeplatnaOperace& e) {
    EXPECT_STREQ(e.what(), "Invalid floating point operation");
  }
  EXPECT_EQ(seznam.body, puvodni);
}

TEST(UlozSeznam, ZapisAZpetneCteni) {
  TSeznam seznam;
  // The name "12.5" looks like a number yet must read back as a name; Czech names must survive the
  // file's encoding.
  seznam.PridejBod({"Žďár-1", 1043587.65432198L, -745123.00049L, 312.1235L});
  seznam.PridejBod({"12.5", -0.0004L, 0.0005L, -99999.99999L});
  seznam.PridejBod({"Š", 49.123456789L, 14.98765432149L, 0.0L});
  const int presnost[3] = {3, 8, 2};
  const std::filesystem::path slozka = testy::NovaSlozka("zpet");
  const std::string cesta = (slozka / "zpet.txt").string();
  UlozTextovySoubor(cesta, seznam.UlozSeznam(presnost[0], presnost[1], presnost[2], true));

  TSeznam nacteny;
  nacteny.NactiSeznam(NactiTextovySoubor(cesta));
  ASSERT_EQ(nacteny.pocet(), seznam.pocet());
  for (int i = 0; i < seznam.pocet(); ++i) {
    const TBod& bod = seznam.body[static_cast<std::size_t>(i)];
    const TBod& zpet = nacteny.body[static_cast<std::size_t>(i)];
    EXPECT_EQ(zpet.cislo, bod.cislo);
    // Each coordinate reads back as exactly the text it was rounded to, at that coordinate's
    // precision.
    EXPECT_EQ(zpet.x, TextNaCislo(CisloNaTextPevne(bod.x, presnost[0])));
    EXPECT_EQ(zpet.y, TextNaCislo(CisloNaTextPevne(bod.y, presnost[1])));
    EXPECT_EQ(zpet.z, TextNaCislo(CisloNaTextPevne(bod.z, presnost[2])));
    // With 3 decimals for x, the rounding error is at most half of 0.001.
    EXPECT_NEAR(static_cast<double>(zpet.x - bod.x), 0.0, 0.5e-3);
  }
  std::filesystem::remove_all(slozka);
}

}  // namespace
