// The texts of the settings dialog and its parameter file, without a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QTemporaryDir>
#include <QTest>

#include "SkriptovanaPlatforma.h"
#include "core/Chyby.h"
#include "core/TextovySoubor.h"
#include "ui/Konstanty.h"
#include "ui/main.h"
#include "tests/PomuckyTestu.h"

namespace {

using testy::Puvodni;

namespace fs = std::filesystem;

// The file is read in binary mode, so CR bytes reach the comparison unchanged.
std::string Bajty(const fs::path& soubor) {
  std::ifstream in(soubor, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A fresh empty folder for each test, removed with it.
class Slozka : public ::testing::Test {
 protected:
  void SetUp() override {
    // When the temporary folder cannot be made, the test stops here, before any path is used.
    ASSERT_TRUE(docasna_.isValid());
    slozka_ = docasna_.path().toStdString();
  }
  fs::path slozka_;

 private:
  QTemporaryDir docasna_;
};

// The defaults come out in field order Edit1–Edit20, with a decimal comma and no trailing zeros
// beyond each value's own digits.
TEST(TextyParametru, PuvodniHodnotyVeVsechPolich) {
  const TTextyPoli ocekavane = {
      "570,83789",     "85,682641",    "462,84673",   "4,9984501",  "1,5867074",      "5,2611106",
      "0,0000035610256", "6378137",    "6356752,3142", "6377397,1551", "6356078,9629", "-570,8285",
      "-85,676889",    "-462,84202",   "-4,9984037",  "-1,5867164", "-5,2610779",     "-0,0000035623099",
      "17,666666667",  "5000"};
  EXPECT_EQ(TextyParametru(Puvodni()), ocekavane);
}

// The two scale fields, indexes 6 and 17, always get 13 fixed decimals, even for 0. The other
// fields get a general text, so a rotation of 1e-5 shows as "1E-5" and a zero ohrada as "0".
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
  // This is a pointer to the member checked after acceptance. It is null in the refused rows,
  // where it is never read.
  Extended TParametry::*parametr;
  Extended hodnota;  // of the parameter when accepted
};

class Nastavit : public ::testing::TestWithParam<PripadNastaveni> {};

// Only one field is changed per case. NastavZTextu reports whether the whole set was accepted.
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

// The field texts are filled with their own names to show the reordering. The file starts with the
// four axes (Edit8–Edit11), then Ferro (Edit19), the first key (Edit1–Edit7), the second key
// (Edit12–Edit18), and ends with Edit20.
TEST(RadkySouboruParametru, PoradiSouboruNeZaznamu) {
  TTextyPoli texty;
  for (std::size_t i = 0; i < texty.size(); ++i) texty[i] = "Edit" + std::to_string(i + 1);
  const TStringList ocekavane = {"Edit8",  "Edit9",  "Edit10", "Edit11", "Edit19", "Edit1",  "Edit2",
                                 "Edit3",  "Edit4",  "Edit5",  "Edit6",  "Edit7",  "Edit12", "Edit13",
                                 "Edit14", "Edit15", "Edit16", "Edit17", "Edit18", "Edit20"};
  EXPECT_EQ(RadkySouboruParametru(texty), ocekavane);
}

// Any other extension is replaced by ".txt": "p.dat" is written as "p.txt" and "q" as "q.txt".
// Each line ends in CRLF and follows the file order. Loading the file gives back the defaults and
// the same texts.
TEST_F(Slozka, UlozeniANacteniPuvodnichHodnotBajtZaBajtem) {
  const TTextyPoli texty = TextyParametru(Puvodni());
  UlozSouborParametru((slozka_ / "p.dat").string(), texty);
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
  UlozSouborParametru((slozka_ / "q").string(), TextyParametru(nactene));
  EXPECT_EQ(Bajty(slozka_ / "q.txt"), ocekavane);
}

// Saving writes the field texts without checking them. The load then reads the dot, the blanks and
// Ferro 400 all the same. The rotation read from "0.00001" shows again as "1E-5".
TEST_F(Slozka, UkladajiSeTextyTakJakStoji) {
  TTextyPoli texty = TextyParametru(Puvodni());
  texty[0] = "570.9";        // a dot stays a dot
  texty[18] = "400";         // unchecked
  texty[19] = " 12,5 ";      // blanks stay
  texty[3] = "0.00001";
  UlozSouborParametru((slozka_ / "p").string(), texty);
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

// Saving does not check an unreadable text, but loading it back throws ChybaKonverze.
TEST_F(Slozka, TextKterySeNeprecteSeUlozi) {
  TTextyPoli texty = TextyParametru(Puvodni());
  texty[4] = "abc";
  UlozSouborParametru((slozka_ / "p.txt").string(), texty);
  EXPECT_THROW(NactiSouborParametru(slozka_ / "p.txt"), ChybaKonverze);
}

// The old file is longer than the new content, yet loading afterwards gives exactly the defaults,
// so nothing of the old tail remains.
TEST_F(Slozka, ExistujiciSouborSeNahradi) {
  { std::ofstream(slozka_ / "p.txt") << "stary obsah, delsi nez novy ........................................"
                                        "...................................................................."
                                        "...................................................................."
                                        "....................................................................\n"; }
  const TTextyPoli texty = TextyParametru(Puvodni());
  UlozSouborParametru((slozka_ / "p.txt").string(), texty);
  EXPECT_EQ(NactiSouborParametru(slozka_ / "p.txt"), Puvodni());
}

// Saving into a missing folder throws ChybaSouboru and does not create the folder.
TEST_F(Slozka, NeulozitelnySouborHlasiChybu) {
  EXPECT_THROW(UlozSouborParametru((slozka_ / "neni" / "p.txt").string(), TextyParametru(Puvodni())), ChybaSouboru);
  EXPECT_FALSE(fs::exists(slozka_ / "neni"));
}

// A file one line short throws ChybaIndexu. A file that is missing throws ChybaSouboru, which is a
// different exception from the short-file case.
TEST_F(Slozka, NacteniNeuplnehoSouboruNevraciNic) {
  TStringList radky = RadkySouboruParametru(TextyParametru(Puvodni()));
  radky.pop_back();
  std::string obsah;
  for (const auto& r : radky) obsah += r + "\r\n";
  { std::ofstream(slozka_ / "p.txt", std::ios::binary) << obsah; }
  EXPECT_THROW(NactiSouborParametru(slozka_ / "p.txt"), ChybaIndexu);
  EXPECT_THROW(NactiSouborParametru(slozka_ / "chybi.txt"), ChybaSouboru);
}

// The dialog itself, on a scripted platform.
class DialogNastaveni : public Slozka {
 protected:
  // The base SetUp runs first so the folder exists. The global parametry is reset before the
  // dialog is made, and PocatecniStav expects the fields to show those defaults.
  void SetUp() override {
    Slozka::SetUp();
    parametry = Puvodni();
    okno_ = std::make_unique<TForm2>();
    okno_->Vytvoren();
    okno_->Zobraz();
    okno_->Edit1->setFocus();
  }
  void TearDown() override {
    okno_.reset();
    Slozka::TearDown();
  }
  TTextyPoli Texty() const { return okno_->TextyPoli(); }
  // The pole index is zero-based, so 0 is Edit1 and 19 is Edit20.
  void Napis(int pole, const std::string& text) { okno_->Pole()[static_cast<std::size_t>(pole)]->NastavText(text); }
  void Zapis(const fs::path& soubor, const std::string& obsah) {
    // Binary mode writes the bytes exactly as given. The temporary stream closes the file at the
    // end of the statement.
    std::ofstream(soubor, std::ios::binary) << obsah;
  }
  // These are the exact bytes of a saved file of defaults: the lines in file order, each ending in
  // CRLF.
  static std::string ObsahPuvodnihoSouboru() {
    std::string obsah;
    for (const auto& r : RadkySouboruParametru(TextyParametru(Puvodni()))) obsah += r + "\r\n";
    return obsah;
  }

  PouzitaPlatforma platforma_;
  std::unique_ptr<TForm2> okno_;
};

TEST_F(DialogNastaveni, PocatecniStav) {
  EXPECT_EQ(okno_->windowTitle().toStdString(), "Nastavení");
  EXPECT_EQ(okno_->size(), QSize(466, 565));
  EXPECT_EQ(Texty(), TextyParametru(Puvodni()));
  EXPECT_EQ(okno_->Edit1->Text(), "570,83789");
  EXPECT_EQ(okno_->Edit7->Text(), "0,0000035610256");
  EXPECT_EQ(okno_->Edit8->Text(), "6378137");
  EXPECT_EQ(okno_->Edit12->Text(), "-570,8285");
  EXPECT_EQ(okno_->Edit18->Text(), "-0,0000035623099");
  EXPECT_EQ(okno_->Edit19->Text(), "17,666666667");
  EXPECT_EQ(okno_->Edit20->Text(), "5000");
  EXPECT_EQ(okno_->Button3->text().toStdString(), "Načíst [F1]");
  EXPECT_EQ(okno_->Button4->text().toStdString(), "Uložit [F2]");
  EXPECT_EQ(okno_->Button2->text().toStdString(), "Původní [F3]");
  EXPECT_EQ(okno_->Button1->text().toStdString(), "Nastavit [F4]");
  EXPECT_TRUE(okno_->NahledKlaves());

  // The captions are searched for rather than compared in order, because only their presence is
  // tested.
  std::vector<std::string> texty;
  for (const Popisek* p : okno_->StaticText) texty.push_back(p->Text());
  for (const char* ocekavany :
       {"Parametry referenčních elipsoidů ", "WGS84:", "Besselův elipsoid:", "Hlavní poloosa [m]:",
        "Vedlejší poloosa [m]:", "Počátek soustavy geodetických souřadnic:", "Poledník Ferro [°]:",
        "Parametry transformace [Besselův elipsoid  ›››  elipsoid WGS84] ",
        "Parametry transformace [elipsoid WGS84  ›››  Besselův elipsoid]", "Translace:", "Rotace:",
        "Změna měřítka:", "X [m]:", "Z [m]:", "X ['']:", "Z ['']:", "m:", "Parametry dotransformace",
        "Počáteční velikost ohrady vyhledávání trigonometrických bodů [m]:"}) {
    EXPECT_NE(std::find(texty.begin(), texty.end(), ocekavany), texty.end()) << ocekavany;
  }

  // Tab order.
  std::vector<QWidget*> poradi;
  // The walk follows 24 tab stops from Edit1. Button1 and Button2 come after the 11th field,
  // Button3 and Button4 after the 19th, and Edit20 is last.
  QWidget* w = okno_->Edit1;
  for (int i = 0; i < 24; ++i, w = w->nextInFocusChain()) {
    while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
    poradi.push_back(w);
  }
  const auto p = okno_->Pole();
  const std::vector<QWidget*> ocekavane = {p[0],  p[1],  p[2],  p[3],  p[4],  p[5],  p[6],  p[7],
                                           p[8],  p[9],  p[10], okno_->Button1, okno_->Button2, p[11],
                                           p[12], p[13], p[14], p[15], p[16], p[17], p[18], okno_->Button3,
                                           okno_->Button4, p[19]};
  EXPECT_EQ(poradi, ocekavane);
}

// Showing the dialog again moves the focus to Button1 and leaves the typed "570.9" in place, even
// though parametry.tx_bw changed underneath it.
TEST_F(DialogNastaveni, ZobrazeniPresuneFokusANeprepiseTexty) {
  okno_->Zavri();
  Napis(0, "570.9");
  parametry.tx_bw = 1.0L;
  okno_->Zobraz();
  okno_->activateWindow();
  EXPECT_EQ(okno_->focusWidget(), okno_->Button1);
  EXPECT_EQ(okno_->Edit1->Text(), "570.9");
}

struct PripadNastavit {
  int pole;
  std::string text;
  bool prijato;
};

class NastavitVDialogu : public DialogNastaveni, public ::testing::WithParamInterface<PripadNastavit> {};

// An accepted set closes the dialog without a message and applies exactly what CtiTextyParametru
// reads from the typed texts. A refused set shows one message, keeps the dialog open and leaves
// parametry at the defaults.
TEST_P(NastavitVDialogu, ZpravaStavATexty) {
  const PripadNastavit& c = GetParam();
  Napis(c.pole, c.text);
  const TTextyPoli napsane = Texty();
  okno_->Button1Click();
  if (c.prijato) {
    EXPECT_TRUE(platforma_->zpravy.empty());
    EXPECT_FALSE(okno_->isVisible());
    TParametry ocekavane;
    ASSERT_TRUE(CtiTextyParametru(napsane, ocekavane));
    EXPECT_EQ(parametry, ocekavane);
  } else {
    EXPECT_EQ(platforma_->zpravy,
              (std::vector<ZobrazenaZprava>{{"Nevhodný formát vstupních dat!", "Chyba nastavení"}}));
    EXPECT_TRUE(okno_->isVisible());
    EXPECT_EQ(parametry, Puvodni());
  }
  // The texts stay as typed either way.
  EXPECT_EQ(Texty(), napsane);
}

// The accepted rows are a dot, Ferro 360, a rotation of 1 and a scale written with a dot. The
// refused rows are an empty field, a thousands blank, Ferro 360.5, ohrada 0, field 7 at -1 and
// letters.
INSTANTIATE_TEST_SUITE_P(Tabulka, NastavitVDialogu,
                         ::testing::Values(PripadNastavit{0, "570.9", true}, PripadNastavit{18, "360", true},
                                           PripadNastavit{9, "1", true}, PripadNastavit{17, "0.00001", true},
                                           PripadNastavit{0, "", false}, PripadNastavit{0, "1 000", false},
                                           PripadNastavit{18, "360.5", false}, PripadNastavit{19, "0", false},
                                           PripadNastavit{7, "-1", false}, PripadNastavit{14, "abc", false}));

// Closing with the title-bar button after a refusal applies nothing. Showing the dialog again
// still has the refused texts in the fields.
TEST_F(DialogNastaveni, OdmitnutiPakZavreniKrizkemNicNezmeni) {
  Napis(0, "570.9");
  Napis(19, "0");
  okno_->Button1Click();
  okno_->close();
  EXPECT_EQ(parametry, Puvodni());
  okno_->Zobraz();
  EXPECT_EQ(okno_->Edit1->Text(), "570.9");
  EXPECT_EQ(okno_->Edit20->Text(), "0");
}

// Button2 overwrites all 20 fields and sets parametry straight away, and the dialog stays open.
// Closing it afterwards keeps the defaults.
TEST_F(DialogNastaveni, PuvodniPrepiseVsechnaPoleAPlatiHned) {
  parametry.ferro = 20.0L;
  for (int i = 0; i < 20; ++i) Napis(i, "x");
  okno_->Button2Click();
  EXPECT_EQ(parametry, Puvodni());
  EXPECT_EQ(Texty(), TextyParametru(Puvodni()));
  EXPECT_TRUE(okno_->isVisible());
  okno_->close();
  EXPECT_EQ(parametry, Puvodni());
}

TEST_F(DialogNastaveni, UlozeniPoNacteniDavaStejneTextyABajty) {
  // The scripted file dialogs take these answers in turn: "p" for the save, then "p.txt" for the
  // load.
  platforma_->soubory = {(slozka_ / "p").string(), (slozka_ / "p.txt").string()};
  okno_->Button4Click();
  EXPECT_EQ(Bajty(slozka_ / "p.txt"), ObsahPuvodnihoSouboru());
  // Every field is set to "0" so the load visibly has to restore each one.
  for (int i = 0; i < 20; ++i) Napis(i, "0");
  okno_->Button3Click();
  EXPECT_EQ(Texty(), TextyParametru(Puvodni()));
  EXPECT_EQ(parametry, Puvodni());
  EXPECT_TRUE(platforma_->zpravy.empty());
  EXPECT_EQ(platforma_->dialogy,
            (std::vector<ZobrazenyDialog>{
                {DruhDialogu::Ulozit, "Uložit soubor parametrů jako", "Textový soubor (.txt)", "*.txt"},
                {DruhDialogu::Otevrit, "Načíst soubor parametrů", "Textové soubory (*.txt)", "*.txt"}}));
}

// Saving writes the typed texts, including "570.9" and "abc", without applying them. The file goes
// to "p.txt" in place of "p.dat".
TEST_F(DialogNastaveni, UlozeniZapiseNapsaneTextyAParametryNemeni) {
  Napis(0, "570.9");
  Napis(4, "abc");
  platforma_->soubory = {(slozka_ / "p.dat").string()};
  okno_->Button4Click();
  EXPECT_FALSE(fs::exists(slozka_ / "p.dat"));
  const TStringList radky = RadkySouboruParametru(Texty());
  std::string ocekavany;
  for (const auto& r : radky) ocekavany += r + "\r\n";
  EXPECT_EQ(Bajty(slozka_ / "p.txt"), ocekavany);
  EXPECT_EQ(parametry, Puvodni());
  EXPECT_TRUE(okno_->isVisible());
  // Loading the file with "abc" fails and changes nothing.
  platforma_->soubory = {(slozka_ / "p.txt").string()};
  okno_->Button3Click();
  EXPECT_EQ(platforma_->zpravy,
            (std::vector<ZobrazenaZprava>{
                {"Nevhodný formát vstupních dat!\nŘádek 10 (rotace Y klíče Bessel › WGS84): „abc“ není číslo.",
                 "Chyba"}}));
  EXPECT_EQ(okno_->Edit1->Text(), "570.9");
  EXPECT_EQ(parametry, Puvodni());
}

TEST_F(DialogNastaveni, NeulozitelnySouborHlasiZpravu) {
  platforma_->soubory = {(slozka_ / "neni" / "p.txt").string(), std::nullopt};
  okno_->Button4Click();
  ASSERT_EQ(platforma_->zpravy.size(), 1u);
  EXPECT_EQ(platforma_->zpravy[0].titulek, "Chyba");
  // Under the first line, the file layer's words on what failed.
  EXPECT_EQ(platforma_->zpravy[0].text.rfind("Nevhodný formát ukládaných dat!\n", 0), 0u) << platforma_->zpravy[0].text;
  EXPECT_NE(platforma_->zpravy[0].text.find("p.txt"), std::string::npos) << platforma_->zpravy[0].text;
  // A cancelled dialog does nothing at all.
  okno_->Button4Click();
  EXPECT_EQ(platforma_->zpravy.size(), 1u);
  EXPECT_TRUE(okno_->isVisible());
  // A text the file's code page cannot hold is not replaced silently: nothing is written.
  Napis(2, "462,8 中");
  platforma_->soubory = {(slozka_ / "p.txt").string()};
  okno_->Button4Click();
  ASSERT_EQ(platforma_->zpravy.size(), 2u);
  EXPECT_EQ(platforma_->zpravy.back().titulek, "Chyba");
  EXPECT_EQ(platforma_->zpravy.back().text.rfind("Nevhodný formát ukládaných dat!\n", 0), 0u);
  EXPECT_FALSE(fs::exists(slozka_ / "p.txt"));
}

// A field text with a control character in it is refused at save, before
// anything is written: a line break would move the later values up a line
// (the file would load back silently shifted), and no control character is
// part of a number. The old file stays as it was.
TEST_F(DialogNastaveni, UlozeniOdmitneRidiciZnakyVPoli) {
  // Each row gives a field and the exact message detail. LF, CRLF and a lone CR are reported as a
  // line break, while a tab, DEL and U+0085 are reported by their code point.
  struct Pripad {
    int pole;  // Edit1 .. Edit20 at 0 .. 19
    std::string text;
    std::string podrobnosti;
  };
  const std::string zalomeni = " obsahuje zalomení řádku: hodnoty za ním by se v souboru posunuly na jiné řádky.";
  const Pripad pripady[] = {
      {7, "6378137\n6356752.3142", "Text parametru „hlavní poloosa WGS84“" + zalomeni},
      {7, "6378137\r\n6356752.3142", "Text parametru „hlavní poloosa WGS84“" + zalomeni},
      {19, "5000\r", "Text parametru „počáteční velikost ohrady“" + zalomeni},
      {0, "570\t83789",
       "Text parametru „translace X klíče Bessel › WGS84“ obsahuje řídicí znak U+0009, který do souboru parametrů "
       "nepatří."},
      {17, "-0,0000035623099\x7f",
       "Text parametru „změna měřítka klíče WGS84 › Bessel“ obsahuje řídicí znak U+007F, který do souboru "
       "parametrů nepatří."},
      {18, "17,666666667\xc2\x85",
       "Text parametru „poledník Ferro“ obsahuje řídicí znak U+0085, který do souboru parametrů nepatří."},
  };
  // The old file must keep these exact bytes after every refused save.
  Zapis(slozka_ / "p.txt", "stary obsah\r\n");
  for (const Pripad& p : pripady) {
    // Resetting every field to the defaults first means each case differs from them in one field
    // only.
    okno_->Button2Click();  // the defaults in every field
    Napis(p.pole, p.text);
    ASSERT_EQ(okno_->Pole()[static_cast<std::size_t>(p.pole)]->Text(), p.text) << "the field keeps the text";
    // The messages are cleared so each case compares only its own message.
    platforma_->zpravy.clear();
    platforma_->soubory = {(slozka_ / "p").string()};
    okno_->Button4Click();
    EXPECT_EQ(platforma_->zpravy,
              (std::vector<ZobrazenaZprava>{{"Nevhodný formát ukládaných dat!\n" + p.podrobnosti, "Chyba"}}));
    EXPECT_EQ(Bajty(slozka_ / "p.txt"), "stary obsah\r\n");
    EXPECT_EQ(parametry, Puvodni());
    EXPECT_TRUE(okno_->isVisible());
  }
  // Blanks around a number are no control characters: saved and read back as typed.
  okno_->Button2Click();
  Napis(7, " 6378137 ");
  platforma_->zpravy.clear();
  platforma_->soubory = {(slozka_ / "p").string()};
  // "p.txt" now exists with the old content, so the save asks one question, and the answer yes
  // lets it replace that file.
  platforma_->odpovedi = {true};
  okno_->Button4Click();
  EXPECT_TRUE(platforma_->zpravy.empty());
  EXPECT_EQ(platforma_->otazky.size(), 1u) << "a refused text asks nothing";
  // The blanks written around the number read back as the default axis.
  EXPECT_EQ(NactiSouborParametru(slozka_ / "p.txt"), Puvodni());
}

// "Uložit [F2]" under a name whose extension is not ".txt" writes the ".txt"
// name beside it, and asks first where a file of that name exists.
struct PripadUlozeniJinam {
  const char* popis;
  const char* zvoleny;          // the name picked in the save dialog
  const char* cil;              // the name written
  const char* stary;            // what the file of the written name holds; null: there is none
  std::optional<bool> odpoved;  // the answer to the question; none: no question is expected
};

// gtest prints the case by its popis, not as raw bytes.
void PrintTo(const PripadUlozeniJinam& p, std::ostream* os) { *os << p.popis; }

class UlozeniJinamVDialogu : public DialogNastaveni, public ::testing::WithParamInterface<PripadUlozeniJinam> {};

// A question is expected only when the row scripts an answer. With no question, value_or(true)
// expects the new bytes. An answer of no keeps the old bytes of the .txt file.
TEST_P(UlozeniJinamVDialogu, ZapiseNazevTxtAPredNahrazenimSeZepta) {
  const PripadUlozeniJinam& p = GetParam();
  // The file under the name to be written is made first, holding the row's old bytes.
  if (p.stary) Zapis(slozka_ / p.cil, p.stary);
  Napis(0, "570.9");  // typed, not applied: the file gets the texts as they stand
  const TTextyPoli texty = Texty();
  platforma_->soubory = {(slozka_ / p.zvoleny).string()};
  if (p.odpoved) platforma_->odpovedi = {*p.odpoved};
  QTest::keyClick(okno_->Edit1, Qt::Key_F2);

  if (p.odpoved) {
    EXPECT_EQ(platforma_->otazky,
              (std::vector<ZobrazenaZprava>{{std::string("Soubor „") + p.cil + "“ již existuje. Chcete ho nahradit?\n"
                                             "Soubor se vždy ukládá s příponou .txt, proto místo „" + p.zvoleny +
                                                 "“ jako „" + p.cil + "“.",
                                             "Potvrzení uložení"}}));
  } else {
    EXPECT_TRUE(platforma_->otazky.empty());
  }
  EXPECT_TRUE(platforma_->zpravy.empty());
  // When the picked name differs from the written one, no file may appear under the picked name.
  if (std::string(p.zvoleny) != p.cil) {
    EXPECT_FALSE(fs::exists(slozka_ / p.zvoleny)) << "nothing under the picked name";
  }
  std::string zapsany;
  for (const auto& r : RadkySouboruParametru(texty)) zapsany += r + "\r\n";
  EXPECT_EQ(Bajty(slozka_ / p.cil), p.odpoved.value_or(true) ? zapsany : std::string(p.stary));
  EXPECT_EQ(Texty(), texty);
  EXPECT_EQ(parametry, Puvodni());
  EXPECT_TRUE(okno_->isVisible());
}

// The rows cover these cases. A picked ".dat" name with an existing "p.txt" is answered no or yes.
// A name with no extension is answered no. A ".dat" name with no .txt file asks nothing. Picking
// "p.txt" itself asks nothing either. The lambda names each instance by its popis.
INSTANTIATE_TEST_SUITE_P(
    Tabulka, UlozeniJinamVDialogu,
    ::testing::Values(PripadUlozeniJinam{"JinaPriponaOdpovedNe", "p.dat", "p.txt", "stary obsah\r\n", false},
                      PripadUlozeniJinam{"JinaPriponaOdpovedAno", "p.dat", "p.txt", "stary obsah\r\n", true},
                      PripadUlozeniJinam{"BezPriponyOdpovedNe", "p", "p.txt", "\xff" "stary\r\n", false},
                      PripadUlozeniJinam{"JinaPriponaBezSouboruTxt", "p.dat", "p.txt", nullptr, std::nullopt},
                      PripadUlozeniJinam{"SamotnyNazevTxt", "p.txt", "p.txt", "stary obsah\r\n", std::nullopt}),
    [](const ::testing::TestParamInfo<PripadUlozeniJinam>& info) { return std::string(info.param.popis); });

struct PripadNacteni {
  const char* popis;
  std::string obsah;
  bool nacteno;
  std::string podrobnosti = {};  // the message's second line; for a missing file the file layer's text
  bool existuje = true;          // false: the file does not exist
};

class NacteniVDialogu : public DialogNastaveni, public ::testing::WithParamInterface<PripadNacteni> {};

// The typed "typed" and a tx_bw of 1 make any change visible. A successful load sets parametry to
// what NactiParametry reads from the decoded lines and rewrites the fields to match. A failed load
// changes neither.
TEST_P(NacteniVDialogu, StavPoNacteni) {
  const PripadNacteni& c = GetParam();
  if (c.existuje) Zapis(slozka_ / "p.txt", c.obsah);
  Napis(0, "typed");
  parametry.tx_bw = 1.0L;
  const TParametry pred = parametry;
  platforma_->soubory = {(slozka_ / "p.txt").string()};
  okno_->Button3Click();
  EXPECT_TRUE(okno_->isVisible());
  if (c.nacteno) {
    EXPECT_TRUE(platforma_->zpravy.empty());
    TParametry ocekavane;
    NactiParametry(DekodujRadky(c.obsah), ocekavane);
    EXPECT_EQ(parametry, ocekavane);
    EXPECT_EQ(Texty(), TextyParametru(ocekavane));
  } else {
    std::string podrobnosti = c.podrobnosti;
    // For a missing file, the expected detail is taken from the exception NactiTextovySoubor
    // throws, so the test does not fix that layer's wording.
    if (!c.existuje) {
      try {
        NactiTextovySoubor(slozka_ / "p.txt");
      } catch (const ChybaSouboru& chyba) {
        podrobnosti = chyba.what();
      }
    }
    EXPECT_EQ(platforma_->zpravy,
              (std::vector<ZobrazenaZprava>{{"Nevhodný formát vstupních dat!\n" + podrobnosti, "Chyba"}}));
    EXPECT_EQ(parametry, pred);
    EXPECT_EQ(okno_->Edit1->Text(), "typed");
  }
}

// Line indexes here are zero-based file lines. For example, radek 4 is the Ferro line and radek 19
// the ohrada.
std::string SouborSRadkem(int radek, const std::string& text) {
  TStringList radky = RadkySouboruParametru(TextyParametru(Puvodni()));
  radky[static_cast<std::size_t>(radek)] = text;
  std::string obsah;
  for (const auto& r : radky) obsah += r + "\r\n";
  return obsah;
}

// Lines in the messages count from 1. The rows cover many cases: a short or empty file, a file
// holding only an encoding mark, lone line ends, blank and whitespace lines, a unit after the
// number, a control character shown as "<U+007F>", a value out of range and a missing file. The
// "devatenact radku" row drops the last 6 bytes, which are "5000\r\n", leaving 19 lines.
INSTANTIATE_TEST_SUITE_P(
    Tabulka, NacteniVDialogu,
    ::testing::Values(
        PripadNacteni{"puvodni", SouborSRadkem(0, "6378137"), true},
        PripadNacteni{"ferro 400 se nacte bez kontroly", SouborSRadkem(4, "400"), true},
        PripadNacteni{"rotace 0.00001", SouborSRadkem(8, "0.00001"), true},
        PripadNacteni{"ohrada 0", SouborSRadkem(19, "0"), true},
        PripadNacteni{"tecky, mezery a tabulatory", SouborSRadkem(1, " \t6356752.3142 "), true},
        PripadNacteni{"devatenact radku", SouborSRadkem(19, "5000").substr(0, SouborSRadkem(19, "5000").size() - 6),
                      false,
                      "Řádek 20 (počáteční velikost ohrady) chybí: soubor má jen 19 řádků, soubor parametrů jich "
                      "má dvacet."},
        PripadNacteni{"jeden radek", "6378137\r\n", false,
                      "Řádek 2 (vedlejší poloosa WGS84) chybí: soubor má jen 1 řádek, soubor parametrů jich má "
                      "dvacet."},
        PripadNacteni{"tri radky", "6378137\r\n6356752.3142\r\n6377397.1551\r\n", false,
                      "Řádek 4 (vedlejší poloosa Besselova elipsoidu) chybí: soubor má jen 3 řádky, soubor "
                      "parametrů jich má dvacet."},
        PripadNacteni{"prazdny soubor", "", false,
                      "Soubor je prázdný: soubor parametrů má dvacet řádků, na každém jedno číslo."},
        PripadNacteni{"jen znacka UTF-8", "\xEF\xBB\xBF", false,
                      "Soubor obsahuje jen značku kódování UTF-8: soubor parametrů má dvacet řádků, na každém jedno "
                      "číslo."},
        PripadNacteni{"jen znacka UTF-16BE", "\xFE\xFF", false,
                      "Soubor obsahuje jen značku kódování UTF-16BE: soubor parametrů má dvacet řádků, na každém "
                      "jedno číslo."},
        PripadNacteni{"jen konec radku", "\r\n", false,
                      "Řádek 1 (hlavní poloosa WGS84) je prázdný: je to jediný řádek souboru, soubor obsahuje jen "
                      "konec řádku."},
        // The mark is part of the file too.
        PripadNacteni{"znacka UTF-8 a konec radku", "\xEF\xBB\xBF\r\n", false,
                      "Řádek 1 (hlavní poloosa WGS84) je prázdný: je to jediný řádek souboru, soubor obsahuje jen "
                      "značku kódování UTF-8 a konec řádku."},
        PripadNacteni{"znacka UTF-16LE a konec radku", std::string("\xFF\xFE\r\0\n\0", 6), false,
                      "Řádek 1 (hlavní poloosa WGS84) je prázdný: je to jediný řádek souboru, soubor obsahuje jen "
                      "značku kódování UTF-16LE a konec řádku."},
        PripadNacteni{"znacka UTF-16BE a konec radku", std::string("\xFE\xFF\0\n", 4), false,
                      "Řádek 1 (hlavní poloosa WGS84) je prázdný: je to jediný řádek souboru, soubor obsahuje jen "
                      "značku kódování UTF-16BE a konec řádku."},
        PripadNacteni{"znacka UTF-8 a dva radky", "\xEF\xBB\xBF" "6378137\r\n\r\n", false,
                      "Řádek 2 (vedlejší poloosa WGS84) je prázdný: soubor končí prázdným řádkem (na jeho konci "
                      "jsou dva konce řádku za sebou)."},
        PripadNacteni{"prazdny radek", SouborSRadkem(7, ""), false,
                      "Řádek 8 (translace Z klíče Bessel › WGS84) je prázdný."},
        PripadNacteni{"konci prazdnym radkem", SouborSRadkem(19, ""), false,
                      "Řádek 20 (počáteční velikost ohrady) je prázdný: soubor končí prázdným řádkem (na jeho konci "
                      "jsou dva konce řádku za sebou)."},
        PripadNacteni{"mezery a tabulator", SouborSRadkem(5, " \t "), false,
                      "Řádek 6 (translace X klíče Bessel › WGS84) obsahuje jen mezery, tabulátory nebo jiné řídicí "
                      "znaky."},
        PripadNacteni{"jednotka za cislem", SouborSRadkem(3, "6356078.9629 m"), false,
                      "Řádek 4 (vedlejší poloosa Besselova elipsoidu): „6356078.9629 m“ není číslo."},
        PripadNacteni{"ridici znak", SouborSRadkem(3, "6356078\x7f" "9629"), false,
                      "Řádek 4 (vedlejší poloosa Besselova elipsoidu): „6356078<U+007F>9629“ není číslo."},
        PripadNacteni{"mimo rozsah", SouborSRadkem(11, "-1e99999"), false,
                      "Řádek 12 (změna měřítka klíče Bessel › WGS84): „-1e99999“ je mimo rozsah čísel."},
        PripadNacteni{"chybejici soubor", "", false, "", false}),
    [](const auto& info) {
      std::string n = info.param.popis;
      // gtest parameter names may hold only letters, digits and underscores. For example, "ferro
      // 400 se nacte bez kontroly" becomes "ferro_400_se_nacte_bez_kontroly".
      for (char& z : n) z = std::isalnum(static_cast<unsigned char>(z)) ? z : '_';
      return n;
    });

// A parameter file that a save killed while it grew the file left with
// zeros after its old text: refused by the F1 key, the line named, nothing
// taken from it.
TEST_F(DialogNastaveni, SouborSNulamiNaKonciSeNenacte) {
  const fs::path soubor = slozka_ / "p.txt";
  Zapis(soubor, SouborSRadkem(0, "6378137") + std::string(64, '\0'));
  Napis(0, "typed");
  const TParametry pred = parametry;
  platforma_->soubory = {soubor.string()};
  // F1 alone starts the load here, through the key preview.
  QTest::keyClick(okno_->Edit1, Qt::Key_F1);
  EXPECT_EQ(platforma_->zpravy,
            (std::vector<ZobrazenaZprava>{
                {"Nevhodný formát vstupních dat!\nSoubor „" + soubor.string() +
                     "“ nelze načíst: řádek 21 obsahuje jen nulové bajty (64 bajtů 0x00 až do konce souboru), jaké "
                     "zanechá přerušené ukládání.",
                 "Chyba"}}));
  EXPECT_EQ(parametry, pred);
  EXPECT_EQ(okno_->Edit1->Text(), "typed");
}

// The load takes Ferro 400 without the range check and applies it at once, as Edit19 and parametry
// both show. "Nastavit" then refuses the same text, and parametry keeps the loaded 400.
TEST_F(DialogNastaveni, NacteniFerro400PakNastavitOdmitne) {
  Zapis(slozka_ / "p.txt", SouborSRadkem(4, "400"));
  platforma_->soubory = {(slozka_ / "p.txt").string()};
  okno_->Button3Click();
  EXPECT_EQ(okno_->Edit19->Text(), "400");
  EXPECT_EQ(parametry.ferro, 400.0L);
  okno_->Button1Click();
  EXPECT_EQ(platforma_->zpravy,
            (std::vector<ZobrazenaZprava>{{"Nevhodný formát vstupních dat!", "Chyba nastavení"}}));
  EXPECT_EQ(parametry.ferro, 400.0L);
}

TEST_F(DialogNastaveni, NacteniRotace1EMinus5) {
  Zapis(slozka_ / "p.txt", SouborSRadkem(8, "0.00001"));
  platforma_->soubory = {(slozka_ / "p.txt").string(), std::nullopt};
  okno_->Button3Click();
  EXPECT_EQ(okno_->Edit4->Text(), "1E-5");
  okno_->Button1Click();
  EXPECT_EQ(parametry.rx_bw, 0.00001L);
}

// A cancelled open dialog gives no message and changes neither the fields nor parametry.
TEST_F(DialogNastaveni, ZrusenyDialogNacteniNicNezmeni) {
  Napis(0, "typed");
  platforma_->soubory = {std::nullopt};
  okno_->Button3Click();
  EXPECT_TRUE(platforma_->zpravy.empty());
  EXPECT_EQ(okno_->Edit1->Text(), "typed");
  EXPECT_EQ(parametry, Puvodni());
}

struct PripadKlavesyNastaveni {
  int klic;
  Qt::KeyboardModifiers modifikatory;
  const char* akce;  // "nacist", "ulozit", "puvodni", "nastavit" or "" for none
};

class KlavesyNastaveni : public DialogNastaveni,
                         public ::testing::WithParamInterface<PripadKlavesyNastaveni> {};

TEST_P(KlavesyNastaveni, Akce) {
  const PripadKlavesyNastaveni& c = GetParam();
  const std::string akce = c.akce;
  // Edit1 holds "1" so that "Nastavit" shows up in tx_bw and "Původní" shows up in the field text.
  parametry.ohrada = 1.0L;  // the fields show 5000: "Nastavit" and "Původní" both change it
  Napis(0, "1");
  // A scripted nullopt cancels any file dialog the key opens.
  platforma_->soubory = {std::nullopt};
  QTest::keyClick(okno_->Edit1, static_cast<Qt::Key>(c.klic), c.modifikatory);
  const bool dialog = akce == "nacist" || akce == "ulozit";
  EXPECT_EQ(platforma_->dialogy.size(), dialog ? 1u : 0u);
  if (dialog) {
    EXPECT_EQ(platforma_->dialogy[0].druh, akce == "nacist" ? DruhDialogu::Otevrit : DruhDialogu::Ulozit);
  } else {
    platforma_->soubory.clear();
  }
  EXPECT_EQ(parametry.ohrada, akce == "nastavit" || akce == "puvodni" ? 5000.0L : 1.0L);
  EXPECT_EQ(parametry.tx_bw, akce == "nastavit" ? 1.0L : 570.83789L);
  EXPECT_EQ(okno_->isVisible(), akce != "nastavit");
  // The field keeps the focus and gets the key afterwards: F-keys type nothing.
  EXPECT_EQ(okno_->Edit1->Text(), akce == "puvodni" ? "570,83789" : "1");
}

// The modifiers do not change the action. Esc and F5 do nothing in this dialog.
INSTANTIATE_TEST_SUITE_P(
    Tabulka, KlavesyNastaveni,
    ::testing::Values(PripadKlavesyNastaveni{Qt::Key_F1, Qt::NoModifier, "nacist"},
                      PripadKlavesyNastaveni{Qt::Key_F2, Qt::ControlModifier, "ulozit"},
                      PripadKlavesyNastaveni{Qt::Key_F3, Qt::ShiftModifier, "puvodni"},
                      PripadKlavesyNastaveni{Qt::Key_F4, Qt::NoModifier, "nastavit"},
                      PripadKlavesyNastaveni{Qt::Key_F4, Qt::AltModifier, "nastavit"},
                      PripadKlavesyNastaveni{Qt::Key_Escape, Qt::NoModifier, ""},
                      PripadKlavesyNastaveni{Qt::Key_F5, Qt::NoModifier, ""}));

}  // namespace
