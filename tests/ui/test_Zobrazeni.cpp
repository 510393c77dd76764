// Cell texts and clipboard texts of the results table, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "core/Chyby.h"
#include "ui/Zobrazeni.h"

namespace {

TNastaveni Nastaveni(int sv, int fv, int pv, int sz, int fz, int pz) {
  TNastaveni n;
  n.system_vstup = sv;
  n.format_vstup = fv;
  n.polednik_vstup = pv;
  n.system_vystup = sz;
  n.format_vystup = fz;
  n.polednik_vystup = pz;
  return n;
}

TPresnost PuvodniPresnost() {
  TPresnost p;
  NastavPuvodniPresnost(p);
  return p;
}

TBod Bod(std::string cislo, Extended x, Extended y, Extended z) { return TBod{std::move(cislo), x, y, z}; }

struct PripadHlavicky {
  TNastaveni nastaveni;
  std::string label2, label3;
  std::array<std::string, 8> hlavicka;
};

class Hlavicka : public ::testing::TestWithParam<PripadHlavicky> {};

TEST_P(Hlavicka, PodleNastaveniPrevodu) {
  TMrizka m;
  std::string l1 = "x", l2 = "x", l3 = "x";
  ZobrazHlavicku(m, l1, l2, l3, GetParam().nastaveni);
  EXPECT_EQ(l1, "Info");
  EXPECT_EQ(l2, GetParam().label2);
  EXPECT_EQ(l3, GetParam().label3);
  for (int s = 0; s < 8; ++s) EXPECT_EQ(m.Bunka(0, s), GetParam().hlavicka[static_cast<std::size_t>(s)]) << s;
}

INSTANTIATE_TEST_SUITE_P(
    Tabulka, Hlavicka,
    ::testing::Values(
        PripadHlavicky{Nastaveni(sysWGS84, fmtBLH, polFerro, sysJTSK, fmtXYH, polGreenwich),
                       "Elipsoid WGS84  [Ferro]", "S-JTSK",
                       {"ID", "Číslo bodu", "B [°]", "L [°]", "H [m]", "X [m]", "Y [m]", "H [m]"}},
        PripadHlavicky{Nastaveni(sysBessel, fmtXYZ, polFerro, sysWGS84, fmtBLH, polGreenwich),
                       "Besselův elipsoid", "Elipsoid WGS84  [Greenwich]",
                       {"ID", "Číslo bodu", "X [m]", "Y [m]", "Z [m]", "B [°]", "L [°]", "H [m]"}},
        PripadHlavicky{Nastaveni(sysJTSK, fmtXYH, polFerro, sysBessel, fmtBLH, polFerro),
                       "S-JTSK", "Besselův elipsoid  [Ferro]",
                       {"ID", "Číslo bodu", "X [m]", "Y [m]", "H [m]", "B [°]", "L [°]", "H [m]"}},
        // A meridian list with no item selected (-1) gives no suffix.
        PripadHlavicky{Nastaveni(sysWGS84, fmtBLH, -1, sysWGS84, fmtXYZ, polFerro), "Elipsoid WGS84",
                       "Elipsoid WGS84",
                       {"ID", "Číslo bodu", "B [°]", "L [°]", "H [m]", "X [m]", "Y [m]", "Z [m]"}}));

// Input WGS84 BLH, output S-JTSK plane, with the default precision.
class Body : public ::testing::Test {
 protected:
  void Naplni(int pocet) {
    vstup_.body.clear();
    vystup_.body.clear();
    for (int i = 0; i < pocet; ++i) {
      vstup_.PridejBod(Bod("P" + std::to_string(i + 1), 49.5L + i, 15.25L, 300.0L));
      vystup_.PridejBod(Bod("P" + std::to_string(i + 1), 1100000.12345L + i, 700000.0005L, -0.0005L));
    }
  }
  TSeznam vstup_, vystup_;
  TNastaveni nastaveni_ = Nastaveni(sysWGS84, fmtBLH, polGreenwich, sysJTSK, fmtXYH, polGreenwich);
  TMrizka m_;
};

TEST_F(Body, RadkySDesetinamiFormuStrany) {
  Naplni(2);
  ZobrazBody(m_, vstup_, vystup_, PuvodniPresnost(), nastaveni_);
  EXPECT_EQ(m_.TextRadku(1), "1\tP1\t49,50000000\t15,25000000\t300,000\t1100000,123\t700000,001\t-0,001");
  EXPECT_EQ(m_.TextRadku(2), "2\tP2\t50,50000000\t15,25000000\t300,000\t1100001,123\t700000,001\t-0,001");
  EXPECT_EQ(m_.TextRadku(3), "\t\t\t\t\t\t\t");
  EXPECT_EQ(m_.PocetRadku(), 30);

  TPresnost p = PuvodniPresnost();
  p.blh_b = 10;
  p.xyh_x = 1;
  p.xyh_h = 5;
  ZobrazBody(m_, vstup_, vystup_, p, nastaveni_);
  EXPECT_EQ(m_.TextRadku(1), "1\tP1\t49,5000000000\t15,25000000\t300,000\t1100000,1\t700000,001\t-0,00050");
}

TEST_F(Body, PocetRadkuPodlePoctuBodu) {
  const struct {
    int bodu, radku;
  } pripady[] = {{0, 30}, {1, 30}, {29, 30}, {30, 31}, {1000, 1001}};
  for (const auto& c : pripady) {
    TMrizka m;
    Naplni(c.bodu);
    ZobrazBody(m, vstup_, vystup_, PuvodniPresnost(), nastaveni_);
    EXPECT_EQ(m.PocetRadku(), c.radku) << c.bodu;
    if (c.bodu > 0) {
      EXPECT_EQ(m.Bunka(c.bodu, 0), std::to_string(c.bodu));
    }
  }
}

TEST_F(Body, BodBezCislaMaPrazdnySloupec) {
  vstup_.PridejBod(Bod("", 1.0L, 2.0L, 3.0L));
  vystup_.PridejBod(Bod("", 1.0L, 2.0L, 3.0L));
  ZobrazBody(m_, vstup_, vystup_, PuvodniPresnost(), nastaveni_);
  EXPECT_EQ(m_.Bunka(1, 0), "1");
  EXPECT_EQ(m_.Bunka(1, 1), "");
  EXPECT_EQ(m_.Bunka(1, 2), "1,00000000");
}

TEST_F(Body, NezapsatelnaSouradniceUkonciZapisRadkyPredNiZustanou) {
  Naplni(3);
  vystup_.body[1].y = 1e19L;
  EXPECT_THROW(ZobrazBody(m_, vstup_, vystup_, PuvodniPresnost(), nastaveni_), NeplatnaOperace);
  EXPECT_EQ(m_.Bunka(1, 0), "1");
  EXPECT_EQ(m_.TextRadku(2), "\t\t\t\t\t\t\t");
}

TEST_F(Body, SmazaniVyprazdniVseIHlavicku) {
  Naplni(40);
  std::string l1, l2, l3;
  ZobrazHlavicku(m_, l1, l2, l3, nastaveni_);
  ZobrazBody(m_, vstup_, vystup_, PuvodniPresnost(), nastaveni_);
  SmazTabulku(m_);
  EXPECT_EQ(m_.PocetRadku(), 41);
  for (int r = 0; r < m_.PocetRadku(); ++r) EXPECT_EQ(m_.TextRadku(r), "\t\t\t\t\t\t\t") << r;
}

TEST_F(Body, KopieVsechRadku) {
  Naplni(2);
  std::string l1, l2, l3;
  ZobrazHlavicku(m_, l1, l2, l3, nastaveni_);
  ZobrazBody(m_, vstup_, vystup_, PuvodniPresnost(), nastaveni_);
  EXPECT_EQ(TextVsechRadku(m_, 2),
            "1\tP1\t49,50000000\t15,25000000\t300,000\t1100000,123\t700000,001\t-0,001\r\n"
            "2\tP2\t50,50000000\t15,25000000\t300,000\t1100001,123\t700000,001\t-0,001");
  EXPECT_EQ(TextVsechRadku(m_, 0), "");
}

struct PripadVyberu {
  TVyber vyber;
  std::string text;
};

class KopieVyberu : public Body, public ::testing::WithParamInterface<PripadVyberu> {};

TEST_P(KopieVyberu, Text) {
  Naplni(4);
  ZobrazBody(m_, vstup_, vystup_, PuvodniPresnost(), nastaveni_);
  EXPECT_EQ(TextVyberu(m_, GetParam().vyber), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Tabulka, KopieVyberu,
    ::testing::Values(
        // One cell: its text alone.
        PripadVyberu{{1, 1, 0, 0}, "1"}, PripadVyberu{{2, 2, 5, 5}, "1100001,123"},
        // Rows 3 to 4, columns 2 to 3.
        PripadVyberu{{3, 4, 2, 3}, "51,50000000\t15,25000000\r\n52,50000000\t15,25000000"},
        // Below the last point: empty fields, the separators stand.
        PripadVyberu{{4, 6, 0, 1}, "4\tP4\r\n\t\r\n\t"},
        PripadVyberu{{5, 5, 0, 7}, "\t\t\t\t\t\t\t"},
        PripadVyberu{{4, 5, 0, 7}, "4\tP4\t52,50000000\t15,25000000\t300,000\t1100003,123\t700000,001\t-0,001\r\n"
                                   "\t\t\t\t\t\t\t"}));

}  // namespace

namespace {

// 100,000 points: the rows are written, copied whole and read back by the
// model; the times are recorded in the test's output for the report.
TEST(VelkaTabulka, StoTisicBodu) {
  constexpr int kBodu = 100000;
  TSeznam vstup(kBodu), vystup(kBodu);
  for (int i = 0; i < kBodu; ++i) {
    vstup.body[static_cast<std::size_t>(i)] = TBod{"B" + std::to_string(i), 49.0L + i * 1e-5L, 15.5L, 250.125L};
    vystup.body[static_cast<std::size_t>(i)] = TBod{"B" + std::to_string(i), 1043587.6543L + i, 743587.1L, 204.5L};
  }
  TNastaveni n;
  n.system_vstup = sysWGS84;
  n.format_vstup = fmtBLH;
  n.system_vystup = sysJTSK;
  n.format_vystup = fmtXYH;
  TPresnost p;
  NastavPuvodniPresnost(p);

  const auto t0 = std::chrono::steady_clock::now();
  TModelMrizky model;
  model.Zmen([&](TMrizka& m) { ZobrazBody(m, vstup, vystup, p, n); });
  const auto t1 = std::chrono::steady_clock::now();
  const std::string vse = TextVsechRadku(model.mrizka(), kBodu);
  const auto t2 = std::chrono::steady_clock::now();
  ASSERT_EQ(model.rowCount(), kBodu);
  EXPECT_EQ(model.data(model.index(kBodu - 1, 0), Qt::DisplayRole).toString(), QString::number(kBodu));
  EXPECT_EQ(model.data(model.index(kBodu - 1, 5), Qt::DisplayRole).toString(), "1143586,654");
  EXPECT_TRUE(vse.ends_with("1143586,654\t743587,100\t204,500"));
  EXPECT_EQ(static_cast<int>(std::count(vse.begin(), vse.end(), '\n')), kBodu - 1);

  const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  ::testing::Test::RecordProperty("zobrazeni_ms", std::to_string(ms(t0, t1)));
  ::testing::Test::RecordProperty("kopie_vseho_ms", std::to_string(ms(t1, t2)));
  ::testing::Test::RecordProperty("bajtu_kopie", std::to_string(vse.size()));
  std::printf("100000 bodu: zapis radku %.0f ms, text kopie %.0f ms (%zu bajtu)\n", ms(t0, t1), ms(t1, t2),
              vse.size());
}

}  // namespace
