// The texts of the settings dialog and its parameter file, without a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Chyby.h"
#include "ui/Konstanty.h"

namespace {

namespace fs = std::filesystem;

TParametry Puvodni() {
  TParametry p;
  NastavPuvodniParametry(p);
  return p;
}

std::string Bajty(const fs::path& soubor) {
  std::ifstream in(soubor, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class Slozka : public ::testing::Test {
 protected:
  void SetUp() override {
    slozka_ = fs::temp_directory_path() /
              ("varkona_konstanty_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(slozka_);
    fs::create_directories(slozka_);
  }
  void TearDown() override { fs::remove_all(slozka_); }
  fs::path slozka_;
};

TEST(TextyParametru, PuvodniHodnotyVeVsechPolich) {
  const TTextyPoli ocekavane = {
      "570,83789",     "85,682641",    "462,84673",   "4,9984501",  "1,5867074",      "5,2611106",
      "0,0000035610256", "6378137",    "6356752,3142", "6377397,1551", "6356078,9629", "-570,8285",
      "-85,676889",    "-462,84202",   "-4,9984037",  "-1,5867164", "-5,2610779",     "-0,0000035623099",
      "17,666666667",  "5000"};
  EXPECT_EQ(TextyParametru(Puvodni()), ocekavane);
}

TEST(TextyParametru, MeritkoMaTrinactDesetinAOstatniObecnyText) {
  TParametry p = Puvodni();
  p.m_bw = 0.0L;
  p.m_wb = 1e-5L;
  p.rx_bw = 1e-5L;
  p.ohrada = 0.0L;
  const TTextyPoli texty = TextyParametru(p);
  EXPECT_EQ(texty[6], "0,0000000000000");
  EXPECT_EQ(texty[17], "0,0000100000000");
  EXPECT_EQ(texty[3], "1E-5");
  EXPECT_EQ(texty[19], "0");
}

struct PripadNastaveni {
  int pole;  // 0-based field, Edit1 = 0
  std::string text;
  bool prijato;
  Extended TParametry::*parametr;
  Extended hodnota;  // of the parameter when accepted
};

class Nastavit : public ::testing::TestWithParam<PripadNastaveni> {};

TEST_P(Nastavit, PrijmeNeboOdmitneCelouSadu) {
  const PripadNastaveni& c = GetParam();
  TTextyPoli texty = TextyParametru(Puvodni());
  texty[static_cast<std::size_t>(c.pole)] = c.text;
  TParametry aktivni = Puvodni();
  aktivni.tx_bw = 1.0L;  // differs from every field text: a refusal must keep it
  const TParametry pred = aktivni;
  EXPECT_EQ(NastavZTextu(texty, aktivni), c.prijato);
  if (c.prijato) {
    EXPECT_EQ(aktivni.*c.parametr, c.hodnota);
    EXPECT_EQ(aktivni.tx_bw, c.pole == 0 ? c.hodnota : 570.83789L);  // every field taken, not only the changed one
  } else {
    EXPECT_EQ(aktivni, pred);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tabulka, Nastavit,
    ::testing::Values(
        PripadNastaveni{0, "570.9", true, &TParametry::tx_bw, 570.9L},
        PripadNastaveni{0, "570,9", true, &TParametry::tx_bw, 570.9L},
        PripadNastaveni{0, " 1e3 ", true, &TParametry::tx_bw, 1000.0L},
        PripadNastaveni{6, "1E-5", true, &TParametry::m_bw, 0.00001L},
        PripadNastaveni{18, "360", true, &TParametry::ferro, 360.0L},
        PripadNastaveni{18, "0", true, &TParametry::ferro, 0.0L},
        PripadNastaveni{8, "6378138", true, &TParametry::b_wgs, 6378138.0L},  // minor above major
        PripadNastaveni{11, "-1e30", true, &TParametry::tx_wb, -1e30L},        // keys of any size
        PripadNastaveni{0, "", false, nullptr, 0.0L},
        PripadNastaveni{0, "1 000", false, nullptr, 0.0L},
        PripadNastaveni{19, "", false, nullptr, 0.0L},  // the last field: every field before it was read
        PripadNastaveni{5, "abc", false, nullptr, 0.0L},
        PripadNastaveni{5, "1.2.3", false, nullptr, 0.0L},
        PripadNastaveni{18, "360.5", false, nullptr, 0.0L},
        PripadNastaveni{18, "-0,000001", false, nullptr, 0.0L},
        PripadNastaveni{19, "0", false, nullptr, 0.0L},
        PripadNastaveni{7, "-1", false, nullptr, 0.0L},
        PripadNastaveni{10, "0", false, nullptr, 0.0L}));

TEST(RadkySouboruParametru, PoradiSouboruNeZaznamu) {
  TTextyPoli texty;
  for (std::size_t i = 0; i < texty.size(); ++i) texty[i] = "Edit" + std::to_string(i + 1);
  const TStringList ocekavane = {"Edit8",  "Edit9",  "Edit10", "Edit11", "Edit19", "Edit1",  "Edit2",
                                 "Edit3",  "Edit4",  "Edit5",  "Edit6",  "Edit7",  "Edit12", "Edit13",
                                 "Edit14", "Edit15", "Edit16", "Edit17", "Edit18", "Edit20"};
  EXPECT_EQ(RadkySouboruParametru(texty), ocekavane);
}

TEST(SPriponouTxt, PriponaSeNahradiNeboPripoji) {
  const struct {
    const char* zvolene;
    const char* ulozene;
  } pripady[] = {
      {"/d/parametry.dat", "/d/parametry.txt"}, {"/d/parametry", "/d/parametry.txt"},
      {"/d/parametry.txt", "/d/parametry.txt"}, {"/d/a.b.c", "/d/a.b.txt"},
      {"/d.x/parametry", "/d.x/parametry.txt"}, {"/d/parametry.", "/d/parametry.txt"},
      {"/d/.skryty", "/d/.txt"},                {"parametry.TXT", "parametry.txt"},
  };
  for (const auto& c : pripady) EXPECT_EQ(SPriponouTxt(c.zvolene).string(), c.ulozene) << c.zvolene;
}

TEST_F(Slozka, UlozeniANacteniPuvodnichHodnotBajtZaBajtem) {
  const TTextyPoli texty = TextyParametru(Puvodni());
  UlozSouborParametru(slozka_ / "p.dat", texty);
  EXPECT_FALSE(fs::exists(slozka_ / "p.dat"));
  const std::string ocekavane =
      "6378137\r\n6356752,3142\r\n6377397,1551\r\n6356078,9629\r\n17,666666667\r\n"
      "570,83789\r\n85,682641\r\n462,84673\r\n4,9984501\r\n1,5867074\r\n5,2611106\r\n0,0000035610256\r\n"
      "-570,8285\r\n-85,676889\r\n-462,84202\r\n-4,9984037\r\n-1,5867164\r\n-5,2610779\r\n-0,0000035623099\r\n"
      "5000\r\n";
  EXPECT_EQ(Bajty(slozka_ / "p.txt"), ocekavane);

  const TParametry nactene = NactiSouborParametru(slozka_ / "p.txt");
  EXPECT_EQ(nactene, Puvodni());
  EXPECT_EQ(TextyParametru(nactene), texty);
  // Saving what was loaded writes the same bytes again.
  UlozSouborParametru(slozka_ / "q", TextyParametru(nactene));
  EXPECT_EQ(Bajty(slozka_ / "q.txt"), ocekavane);
}

TEST_F(Slozka, UkladajiSeTextyTakJakStoji) {
  TTextyPoli texty = TextyParametru(Puvodni());
  texty[0] = "570.9";        // a dot stays a dot
  texty[18] = "400";         // unchecked
  texty[19] = " 12,5 ";      // blanks stay
  texty[3] = "0.00001";
  UlozSouborParametru(slozka_ / "p", texty);
  const TStringList radky = RadkySouboruParametru(texty);
  std::string ocekavane;
  for (const auto& r : radky) ocekavane += r + "\r\n";
  EXPECT_EQ(Bajty(slozka_ / "p.txt"), ocekavane);
  const TParametry p = NactiSouborParametru(slozka_ / "p.txt");
  EXPECT_EQ(p.tx_bw, 570.9L);
  EXPECT_EQ(p.ferro, 400.0L);
  EXPECT_EQ(p.ohrada, 12.5L);
  EXPECT_EQ(p.rx_bw, 0.00001L);
  EXPECT_EQ(TextyParametru(p)[3], "1E-5");
}

TEST_F(Slozka, TextKterySeNeprecteSeUlozi) {
  TTextyPoli texty = TextyParametru(Puvodni());
  texty[4] = "abc";
  UlozSouborParametru(slozka_ / "p.txt", texty);
  EXPECT_THROW(NactiSouborParametru(slozka_ / "p.txt"), ChybaKonverze);
}

TEST_F(Slozka, ExistujiciSouborSeNahradi) {
  { std::ofstream(slozka_ / "p.txt") << "stary obsah, delsi nez novy ........................................"
                                        "...................................................................."
                                        "...................................................................."
                                        "....................................................................\n"; }
  const TTextyPoli texty = TextyParametru(Puvodni());
  UlozSouborParametru(slozka_ / "p.txt", texty);
  EXPECT_EQ(NactiSouborParametru(slozka_ / "p.txt"), Puvodni());
}

TEST_F(Slozka, NeulozitelnySouborHlasiChybu) {
  EXPECT_THROW(UlozSouborParametru(slozka_ / "neni" / "p.txt", TextyParametru(Puvodni())), ChybaSouboru);
  EXPECT_FALSE(fs::exists(slozka_ / "neni"));
}

TEST_F(Slozka, NacteniNeuplnehoSouboruNevraciNic) {
  TStringList radky = RadkySouboruParametru(TextyParametru(Puvodni()));
  radky.pop_back();
  std::string obsah;
  for (const auto& r : radky) obsah += r + "\r\n";
  { std::ofstream(slozka_ / "p.txt", std::ios::binary) << obsah; }
  EXPECT_THROW(NactiSouborParametru(slozka_ / "p.txt"), ChybaIndexu);
  EXPECT_THROW(NactiSouborParametru(slozka_ / "chybi.txt"), ChybaSouboru);
}

}  // namespace
