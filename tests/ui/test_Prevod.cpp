// Converting in the main window: load, convert, save end to end through the
// real drivers, the refusals, and a conversion that fails.
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>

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

// Each method reaches its own driver, in both directions between WGS84 and
// S-JTSK: the list the window keeps and the file it writes are those of the
// driver called directly.
// A point the conversion stops on is named under the error's own text: its
// place in the list, which is the file's line, and its number. At the
// grid's outer edge the way back from S-JTSK/05 finds no position.
TEST_F(Prevod, AConversionThatStopsOnAPointNamesIt) {
  const struct {
    bool cisla;
    const char* body;
    const char* bod;
  } pripady[] = {
      {true, "1 50.0 15.0 300\r\nP-2 49.2 16.6 250.25\r\nHranice 48.97763027 12.34384376 500\r\n4 50 15 1\r\n",
       "Převod se zastavil na 3. bodě seznamu (řádek 3 souboru) s číslem „Hranice“."},
      {false, "48.97763027 12.34384376 500\r\n50.0 15.0 300\r\n",
       "Převod se zastavil na 1. bodě seznamu (řádek 1 souboru), bod nemá číslo."},
  };
  for (const auto& c : pripady) {
    SCOPED_TRACE(c.body);
    Nastav(Form1->RadioGroup3, 1);  // WGS84 BLH -> S-JTSK by ETRF2000
    Nastav(Form1->RadioGroup2, 2);
    Nastav(Form1->RadioGroup5, metETRF2000);
    Form1->CheckBox1->NastavZaskrtnuto(c.cisla);
    platforma->soubory = {Soubor("hranice.txt", c.body)};
    platforma->zpravy.clear();
    Form1->FormKeyDown(Qt::Key_F1);
    ASSERT_TRUE(nacteno);
    const std::string stav = Form1->StatusBar1->Text();
    Form1->Button2->Klikni();
    EXPECT_EQ(platforma->zpravy, (std::vector<ZobrazenaZprava>{
                                     {std::string("Invalid floating point operation\n") + c.bod, "Varkona"}}));
    EXPECT_FALSE(prevedeno);
    EXPECT_EQ(seznam_vystup, nullptr);
    EXPECT_EQ(Form1->StatusBar1->Text(), stav);
  }
}

TEST_F(Prevod, EachMethodRunsItsOwnDriverBothWays) {
  struct Smer {
    int system_vstup, system_vystup;
    const char* body;
  };
  const Smer smery[] = {{0, 2, "1 50.0 15.0 300\r\n2 49.2 16.6 250.25\r\n"},
                        {2, 0, "1 1058219.601 703105.690 250.5\r\n2 1160000 560000 400\r\n"}};
  for (const Smer& smer : smery) {
    std::vector<std::vector<TBod>> vysledky;
    for (int metoda : {0, 1, 2}) {
      SCOPED_TRACE("system " + std::to_string(smer.system_vstup) + ", method " + std::to_string(metoda));
      Nastav(Form1->RadioGroup1, smer.system_vstup);
      Nastav(Form1->RadioGroup2, smer.system_vystup);
      if (smer.system_vstup == 0) Nastav(Form1->RadioGroup3, 1);
      if (smer.system_vystup == 0) Nastav(Form1->RadioGroup4, 1);
      Nastav(Form1->RadioGroup5, metoda);
      const std::string ven = Cesta("ven" + std::to_string(metoda));
      platforma->soubory = {Soubor("vstup.txt", smer.body), ven};
      Form1->FormKeyDown(Qt::Key_F1);
      Form1->FormKeyDown(Qt::Key_F2);
      ASSERT_TRUE(prevedeno) << Form1->StatusBar1->Text();
      EXPECT_EQ(nastaveni.metoda, metoda);

      TSeznam primo;
      if (metoda == metDotransformace) {
        primo = PrevedDotransformaci(*seznam_vstup, nastaveni, parametry);
      } else if (metoda == metETRF2000) {
        primo = PrevedETRF2000(*seznam_vstup, nastaveni, parametry);
      } else {
        primo = PrevedZBesselXYZ(PrevedNaBesselXYZ(*seznam_vstup, nastaveni, parametry), nastaveni, parametry);
      }
      EXPECT_EQ(seznam_vystup->body, primo.body);
      EXPECT_EQ(Form1->StatusBar1->Text(), " Proveden převod:  " + PopisPrevodu(nastaveni, 2));

      Form1->FormKeyDown(Qt::Key_F4);
      std::string ocekavany;
      const bool jtsk = smer.system_vystup == 2;
      for (const std::string& radek : primo.UlozSeznam(jtsk ? 3 : 8, jtsk ? 3 : 8, 3, true))
        ocekavany += radek + "\r\n";
      EXPECT_EQ(Obsah(ven + ".txt"), ocekavany);
      vysledky.push_back(seznam_vystup->body);
    }
    EXPECT_NE(vysledky[0], vysledky[1]);
    EXPECT_NE(vysledky[0], vysledky[2]);
    EXPECT_NE(vysledky[1], vysledky[2]);
  }
  EXPECT_TRUE(platforma->zpravy.empty());
}

// Where the road moves the focus to a button, the button shows it: its
// picture differs from the one it has without the focus.
void OcekavejViditelnyFokus(QPushButton* tlacitko, const char* kde) {
  SCOPED_TRACE(kde);
  ASSERT_EQ(Form1->focusWidget(), tlacitko);
  ASSERT_TRUE(tlacitko->hasFocus());
  const QImage se_zamerenim = tlacitko->grab().toImage();
  Form1->CheckBox1->setFocus();
  EXPECT_NE(tlacitko->grab().toImage(), se_zamerenim);
  tlacitko->setFocus();
  EXPECT_EQ(tlacitko->grab().toImage(), se_zamerenim);
}

TEST_F(Prevod, TheButtonsTheRoadFocusesShowTheirFocus) {
  Nastav(Form1->RadioGroup1, 1);
  Nastav(Form1->RadioGroup3, 1);
  Nastav(Form1->RadioGroup2, 2);
  platforma->soubory = {Soubor("bessel.txt", kBesselBLH), Cesta("neni/slozka/jtsk")};
  QApplication::setActiveWindow(Form1);
  Form1->Button1->setFocus();
  QTest::keyClick(Form1->Button1, Qt::Key_F1);
  OcekavejViditelnyFokus(Form1->Button2, "after a load");
  QTest::keyClick(Form1->Button2, Qt::Key_F2);
  ASSERT_TRUE(prevedeno);
  OcekavejViditelnyFokus(Form1->Button7, "after a conversion");
  QTest::keyClick(Form1->Button7, Qt::Key_F4);
  ASSERT_EQ(platforma->zpravy.size(), 1u) << "the save fails";
  OcekavejViditelnyFokus(Form1->Button1, "after a failed save");
}

// A status text too long for the bar is cut there and read whole in the
// bar's tooltip.
TEST_F(Prevod, TheStatusBarShowsItsWholeTextAsTooltip) {
  const std::string nazev =
      "body z mereni na trati Praha - Ceske Budejovice, useky 1 az 14, opravene po kontrole v terenu, verze 3.txt";
  platforma->soubory = {Soubor(nazev, kBesselBLH)};
  Form1->FormKeyDown(Qt::Key_F1);
  const QString text = QString::fromStdString(" Načten soubor:  " + nazev);
  ASSERT_EQ(Form1->StatusBar1->Text(), text.toStdString());
  EXPECT_GT(Form1->StatusBar1->fontMetrics().horizontalAdvance(text), Form1->StatusBar1->width());
  // Asked for its tooltip where the text stands, the bar shows the whole text.
  QWidget* popisek = Form1->StatusBar1->childAt(20, Form1->StatusBar1->height() / 2);
  ASSERT_NE(popisek, nullptr);
  QHelpEvent dotaz(QEvent::ToolTip, QPoint(20, 5), popisek->mapToGlobal(QPoint(20, 5)));
  QApplication::sendEvent(popisek, &dotaz);
  EXPECT_EQ(QToolTip::text(), text);
  QToolTip::hideText();
}

}  // namespace
