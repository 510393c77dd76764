// Converting in the main window: load, convert, save end to end through the
// real drivers, the refusals, and a conversion that fails.
#include <string>
#include <vector>

#include <QFile>
#include <QTest>

#include "core/Prevod.h"

#include "Program.h"

namespace {

using Prevod = Program;

// Bessel BLH with Greenwich longitudes: a point of the Czech Republic.
const std::string kBesselBLH = "1 49.5 14.25 300\r\nP-2\t50,0 15,0 250.5\r\n";

void Nastav(SkupinaVoleb* skupina, int index) { skupina->NastavIndex(index); }

TEST_F(Prevod, LoadConvertSaveWritesTheExactBytes) {
  // Bessel BLH (Greenwich) -> S-JTSK.
  Nastav(Form1->RadioGroup1, 1);
  Nastav(Form1->RadioGroup3, 1);
  Nastav(Form1->RadioGroup2, 2);
  platforma->soubory = {Soubor("bessel.txt", kBesselBLH), Cesta("jtsk")};
  Form1->FormKeyDown(Qt::Key_F1);
  Form1->FormKeyDown(Qt::Key_F2);
  ASSERT_TRUE(prevedeno) << Form1->StatusBar1->Text();
  EXPECT_EQ(nastaveni_prevodu, (TNastaveni{2, 3, 2, 3, 0, 0, false, 0}));
  EXPECT_EQ(Form1->StatusBar1->Text(), " Proveden převod:  " + PopisPrevodu(nastaveni_prevodu, 2));
  EXPECT_TRUE(Form1->Button7->isEnabled());
  EXPECT_TRUE(Form1->Button4->isEnabled());
  EXPECT_EQ(Form1->focusWidget(), Form1->Button7);
  EXPECT_EQ(seznam_vstup->pocet(), 2);
  Form1->FormKeyDown(Qt::Key_F4);
  // Independent values: PROJ's Krovak (EPSG:4156 -> EPSG:5514, signs turned).
  EXPECT_EQ(Obsah(Cesta("jtsk.txt")),
            "  1   1106101,866   764087,301   300,000\r\n"
            "P-2   1058219,601   703105,690   250,500\r\n");
  EXPECT_EQ(Form1->StatusBar1->Text(), " Data uložena do souboru:  jtsk");
  EXPECT_TRUE(platforma->zpravy.empty());
}

TEST_F(Prevod, AMeridianChangeOnTheBesselEllipsoidAddsTheFerroOffset) {
  Nastav(Form1->RadioGroup1, 1);
  Nastav(Form1->RadioGroup3, 1);
  Nastav(Form1->RadioGroup2, 1);
  Form1->ComboBox2->NastavIndex(1);
  Form1->CheckBox1->NastavZaskrtnuto(false);
  platforma->soubory = {Soubor("bessel.txt", "49.5 14.25 300\r\n"), Cesta("ferro.txt")};
  Form1->Button1Click();
  Form1->Button2Click();
  ASSERT_TRUE(prevedeno) << Form1->StatusBar1->Text();
  Form1->Button4Click();
  EXPECT_EQ(Obsah(Cesta("ferro.txt")), "49,50000000   31,91666667   300,000\r\n");
}

TEST_F(Prevod, DataOutsideTheInputFormAreRefusedAndTheStatusStays) {
  Nastav(Form1->RadioGroup3, 1);  // WGS84 BLH -> WGS84 BLH Ferro
  Form1->ComboBox2->NastavIndex(1);
  platforma->soubory = {Soubor("body.txt", "1 91 14 300\r\n")};
  Form1->Button1Click();
  const std::string stav = Form1->StatusBar1->Text();
  Form1->Button2Click();
  EXPECT_EQ(platforma->zpravy,
            (std::vector<ZobrazenaZprava>{{" Vstupní data neodpovídají zvolenému typu převodu!", "Chyba"}}));
  EXPECT_EQ(Form1->StatusBar1->Text(), stav);
  EXPECT_TRUE(nacteno);
  EXPECT_FALSE(prevedeno);
  EXPECT_FALSE(Form1->Button7->isEnabled());
  EXPECT_FALSE(Form1->Button4->isEnabled());
}

TEST_F(Prevod, AnEmptyFileConvertsToZeroPointsAndSavesAnEmptyFile) {
  platforma->soubory = {Soubor("prazdny.txt", ""), Cesta("prazdny_ven.txt")};
  Form1->Button1Click();
  Form1->Button2Click();
  ASSERT_TRUE(prevedeno);
  EXPECT_EQ(seznam_vystup->pocet(), 0);
  EXPECT_EQ(Form1->StatusBar1->Text(), " Proveden převod:  " + PopisPrevodu(nastaveni, 0));
  Form1->Button4Click();
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Cesta("prazdny_ven.txt"))));
  EXPECT_EQ(Obsah(Cesta("prazdny_ven.txt")), "");
}

// A conversion that fails inside the core keeps the earlier results, the
// flags, the snapshot and the status; only the settings read are new.
TEST_F(Prevod, AFailingConversionKeepsEverything) {
  Nastav(Form1->RadioGroup1, 1);
  Nastav(Form1->RadioGroup3, 1);
  Nastav(Form1->RadioGroup2, 2);
  platforma->soubory = {Soubor("bessel.txt", kBesselBLH)};
  Form1->Button1Click();
  Form1->Button2Click();
  ASSERT_TRUE(prevedeno);
  const TSeznam vysledky = *seznam_vystup;
  const TSeznam* drive = seznam_vystup.get();
  const TNastaveni snimek = nastaveni_prevodu;
  const std::string stav = Form1->StatusBar1->Text();

  // A parameter file may make a Bessel ellipsoid with no size active: the
  // way to cartesian coordinates and back then divides by zero.
  parametry.a_bessel = 0.0L;
  parametry.b_bessel = 0.0L;
  Nastav(Form1->RadioGroup2, 0);  // to WGS84 BLH
  Form1->Button2->Klikni();
  ASSERT_EQ(platforma->zpravy.size(), 1u);
  EXPECT_EQ(platforma->zpravy[0].titulek, "Varkona");
  EXPECT_FALSE(platforma->zpravy[0].text.empty());
  EXPECT_EQ(nastaveni.system_vystup, sysWGS84) << "the settings were read";
  EXPECT_TRUE(prevedeno);
  EXPECT_EQ(seznam_vystup.get(), drive);
  EXPECT_EQ(seznam_vystup->body, vysledky.body);
  EXPECT_EQ(nastaveni_prevodu, snimek);
  EXPECT_EQ(Form1->StatusBar1->Text(), stav);
  EXPECT_TRUE(Form1->Button7->isEnabled());
  EXPECT_TRUE(Form1->Button4->isEnabled());
}

TEST_F(Prevod, SavingUsesTheFormOfTheConvertedListNotTheControls) {
  Nastav(Form1->RadioGroup1, 1);
  Nastav(Form1->RadioGroup3, 1);
  Nastav(Form1->RadioGroup2, 2);
  platforma->soubory = {Soubor("bessel.txt", "1 49.5 14.25 300\r\n"), Cesta("a.txt")};
  Form1->Button1Click();
  Form1->Button2Click();
  Nastav(Form1->RadioGroup2, 0);  // WGS84 BLH now chosen: 8 decimals would follow
  Form1->Button8->Klikni();       // reads the settings again, as the single point does
  presnost_vystupu.xyh_x = 1;
  Form1->Button4Click();
  EXPECT_EQ(Obsah(Cesta("a.txt")), "1   1106101,9   764087,301   300,000\r\n");
}

TEST_F(Prevod, LoadingAnotherFileDropsTheResults) {
  platforma->soubory = {Soubor("a.txt", "1 4000000 1000000 4800000\r\n"), Soubor("b.txt", "2 1 2 3\r\n")};
  Form1->Button1Click();
  Form1->Button2Click();
  ASSERT_TRUE(prevedeno);
  Form1->Button1Click();
  EXPECT_FALSE(prevedeno);
  EXPECT_EQ(seznam_vystup, nullptr);
  EXPECT_FALSE(Form1->Button7->isEnabled());
  EXPECT_FALSE(Form1->Button4->isEnabled());
  EXPECT_TRUE(Form1->Button2->isEnabled());
}

TEST_F(Prevod, AMethodWhoseDriverIsNotInTheProgramConvertsNothingAndSaysSo) {
  Nastav(Form1->RadioGroup2, 2);
  platforma->soubory = {Soubor("wgs.txt", "1 50 15 300\r\n")};
  Nastav(Form1->RadioGroup3, 1);
  Form1->Button1Click();
  for (int metoda : {1, 2}) {
    Nastav(Form1->RadioGroup5, metoda);
    Form1->Button2Click();
    EXPECT_EQ(Form1->StatusBar1->Text(), " Převod nezdařen - metoda zatím není v programu!");
    EXPECT_FALSE(prevedeno);
    EXPECT_EQ(seznam_vystup, nullptr);
  }
  EXPECT_TRUE(platforma->zpravy.empty());
}

}  // namespace
