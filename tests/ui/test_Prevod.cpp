// Converting in the main window: load, convert, save end to end through the
// real drivers, the refusals, and a conversion that fails.
#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include "core/Prevod.h"
#include "ui/Zobrazeni.h"

#include "Program.h"
#include "tests/PomuckyTestu.h"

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
  EXPECT_EQ(Form1->StatusBar1->Text(), " Data uložena do souboru:  jtsk.txt");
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
      const std::string ven = Cesta("ven" + std::to_string(smer.system_vstup) + std::to_string(metoda));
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

// A refusal that disables the button holding the focus puts the focus on
// "Načíst [F1]", where it shows; a focus elsewhere stays where it is.
TEST_F(Prevod, ARefusalMovesTheFocusOffADisabledButtonToLoad) {
  Nastav(Form1->RadioGroup1, 1);
  Nastav(Form1->RadioGroup3, 1);
  Nastav(Form1->RadioGroup2, 2);
  const std::string dobry = Soubor("bessel.txt", kBesselBLH);
  const std::string spatny = Soubor("spatny.txt", "1 49,5 x 300\r\n");
  QApplication::setActiveWindow(Form1);
  const auto klavesa = [](Qt::Key klic) { QTest::keyClick(Form1->focusWidget(), klic); };
  Form1->Button1->setFocus();

  platforma->soubory = {dobry, spatny};
  klavesa(Qt::Key_F1);
  ASSERT_EQ(Form1->focusWidget(), Form1->Button2);
  klavesa(Qt::Key_F1);
  ASSERT_FALSE(nacteno);
  OcekavejViditelnyFokus(Form1->Button1, "a refused load after a load");

  platforma->soubory = {dobry, spatny};
  klavesa(Qt::Key_F1);
  klavesa(Qt::Key_F2);
  ASSERT_EQ(Form1->focusWidget(), Form1->Button7);
  klavesa(Qt::Key_F1);
  OcekavejViditelnyFokus(Form1->Button1, "a refused load after a conversion");

  platforma->soubory = {dobry};
  klavesa(Qt::Key_F1);
  klavesa(Qt::Key_F2);
  ASSERT_EQ(Form1->focusWidget(), Form1->Button7);
  Nastav(Form1->RadioGroup2, 1);  // Bessel BLH to Bessel BLH: identical
  klavesa(Qt::Key_F2);
  ASSERT_FALSE(prevedeno);
  OcekavejViditelnyFokus(Form1->Button1, "a conversion refused for identical settings");

  Form1->CheckBox1->setFocus();
  platforma->soubory = {spatny};
  klavesa(Qt::Key_F1);
  EXPECT_EQ(Form1->focusWidget(), Form1->CheckBox1);
  EXPECT_EQ(platforma->zpravy.size(), 4u);
}

// The road by Enter alone: each step leaves the focus on the button of the
// next one, and Enter presses it.
TEST_F(Prevod, EnterGoesDownTheRoad) {
  Nastav(Form1->RadioGroup1, 1);
  Nastav(Form1->RadioGroup3, 1);
  Nastav(Form1->RadioGroup2, 2);
  platforma->soubory = {Soubor("bessel.txt", kBesselBLH), Cesta("jtsk"), std::nullopt};
  QApplication::setActiveWindow(Form1);
  Form1->Button1->setFocus();
  QTest::keyClick(Form1->focusWidget(), Qt::Key_Return);  // "Načíst [F1]"
  ASSERT_TRUE(nacteno);
  QTest::keyClick(Form1->focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);  // "Převést [F2]"
  ASSERT_TRUE(prevedeno);
  QTest::keyClick(Form1->focusWidget(), Qt::Key_Return);  // "Zobrazit [F3]"
  EXPECT_EQ(platforma->modalni, std::vector<Formular*>{Form4});
  QTest::keyClick(Form1->focusWidget(), Qt::Key_Return);  // "Uložit [F4]"
  EXPECT_EQ(Obsah(Cesta("jtsk.txt")),
            "  1   1106101,866   764087,301   300,000\r\n"
            "P-2   1058219,601   703105,690   250,500\r\n");
  EXPECT_EQ(Form1->focusWidget(), Form1->Button1);
  QTest::keyClick(Form1->focusWidget(), Qt::Key_Return);  // "Načíst [F1]" again, cancelled
  EXPECT_EQ(platforma->dialogy.size(), 3u);
  EXPECT_TRUE(platforma->soubory.empty());
  EXPECT_TRUE(platforma->zpravy.empty());
}

// A file name may hold a line break: the status bar stays one line and
// shows the break by its code, in the bar and in its tooltip.
TEST_F(Prevod, AFileNameWithALineBreakStaysOneLineInTheStatusBar) {
  platforma->soubory = {Soubor("body\nz terenu.txt", kBesselBLH)};
  Form1->Button1->setFocus();
  QTest::keyClick(Form1->focusWidget(), Qt::Key_F1);
  ASSERT_TRUE(nacteno);
  const std::string text = " Načten soubor:  body<U+000A>z terenu.txt";
  EXPECT_EQ(Form1->StatusBar1->Text(), text);
  EXPECT_EQ(Form1->StatusBar1->ZobrazenyText(), text);
  EXPECT_EQ(Form1->StatusBar1->toolTip().toStdString(), text);
  auto* popisek = qobject_cast<QLabel*>(Form1->StatusBar1->childAt(20, Form1->StatusBar1->height() / 2));
  ASSERT_NE(popisek, nullptr);
  const QFontMetrics metriky = popisek->fontMetrics();
  EXPECT_EQ(metriky.boundingRect(QRect(0, 0, 10000, 10000), 0, popisek->text()).height(), metriky.height())
      << "the bar shows more than one line";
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

// A status text that does not fit is cut between whole characters and ends
// with "…", its last ink a margin clear of the bar's edge; one that fits is
// shown whole. Text() and the tooltip keep the whole text.
TEST_F(Prevod, ACutStatusTextEndsWithAnEllipsisClearOfTheEdge) {
  const std::string prevod =
      " Proveden převod:  " + PopisPrevodu(testy::Nastaveni(sysWGS84, fmtBLH, polGreenwich, sysJTSK, fmtXYH, 0), 100000);
  const std::string dlouhy = " Načten soubor:  body z měření na trati Praha – České Budějovice, úseky 1 až 14, "
                             "opravené po kontrole v terénu, verze 3.txt";
  QLabel* popisek = Form1->StatusBar1->findChild<QLabel*>();
  ASSERT_NE(popisek, nullptr);
  const int misto = popisek->contentsRect().width() - StavovyRadek::kOkraj;
  // The conversion text lengthened in front until it just does not fit, so
  // that its cut falls in the count of points, as it does in a wider font.
  std::string v_poctu = prevod;
  while (popisek->fontMetrics().horizontalAdvance(QString::fromStdString(v_poctu)) <= misto) v_poctu.insert(1, "x");
  for (const std::string& text : {std::string(" Načten soubor:  body.txt"), prevod, v_poctu, dlouhy}) {
    SCOPED_TRACE(text);
    Form1->StatusBar1->NastavText(text);
    const QString cely = QString::fromStdString(text);
    const QString ukazano = QString::fromStdString(Form1->StatusBar1->ZobrazenyText());
    EXPECT_EQ(Form1->StatusBar1->Text(), text);
    EXPECT_EQ(Form1->StatusBar1->toolTip(), cely);
    if (popisek->fontMetrics().horizontalAdvance(cely) <= misto) {
      EXPECT_EQ(ukazano, cely);
    } else {
      ASSERT_TRUE(ukazano.endsWith(QChar(0x2026))) << ukazano.toStdString();
      EXPECT_TRUE(cely.startsWith(ukazano.chopped(1)));
      EXPECT_LT(ukazano.size(), cely.size());
    }
    EXPECT_LE(popisek->fontMetrics().horizontalAdvance(ukazano), misto);
    // The drawn text: its rightmost ink stands clear of the edge.
    const QImage obraz = popisek->grab().toImage();
    int posledni = -1;
    for (int x = 0; x < obraz.width(); ++x)
      for (int y = 0; y < obraz.height(); ++y)
        if (qGray(obraz.pixel(x, y)) < 128) posledni = x;
    EXPECT_GT(posledni, 0);
    EXPECT_LT(posledni, obraz.width() - StavovyRadek::kOkraj);
  }
  Form1->StatusBar1->NastavText(v_poctu);
  const std::string ukazano = Form1->StatusBar1->ZobrazenyText();
  EXPECT_NE(ukazano.find("počet bodů:  1"), std::string::npos) << ukazano;
  EXPECT_TRUE(ukazano.ends_with("…")) << ukazano;
}

// What the input meridian list shows is what every action reads, whether it
// starts from its key or its button: typed text equal to an item apart from
// letter case and blanks around it becomes the item at once; other text
// stays and names no meridian, which the descriptions show with their
// brackets closed.
struct PripadPolednik {
  const char* psano;
  const char* ukazano;  // what the list shows right after the typing
  int polednik;
  const char* akce;  // "F2", "klik" on "Převést [F2]", "F5"
};

void PrintTo(const PripadPolednik& c, std::ostream* os) { *os << c.psano << " " << c.akce; }

class NapsanyPolednik : public Program, public ::testing::WithParamInterface<PripadPolednik> {};

TEST_P(NapsanyPolednik, JeTenKteryBoxUkazuje) {
  const PripadPolednik& c = GetParam();
  const std::string akce = c.akce;
  Nastav(Form1->RadioGroup3, 1);  // WGS84 BLH -> WGS84 BLH Greenwich
  platforma->soubory = {Soubor("wgs.txt", "1 50.0 20.0 300.0\r\n")};
  Form1->Button1Click();
  ASSERT_TRUE(nacteno);
  QApplication::setActiveWindow(Form1);
  RozbalovaciSeznam* poledniky = Form1->ComboBox1;
  poledniky->setFocus();
  poledniky->lineEdit()->selectAll();
  QTest::keyClicks(poledniky->lineEdit(), c.psano);
  EXPECT_EQ(poledniky->Text(), c.ukazano) << "at once";
  EXPECT_EQ(poledniky->Index(), c.polednik);

  std::string popis_dialogu;
  platforma->pri_modalnim = [&](Formular&) { popis_dialogu = Form5->Label1->Text(); };
  if (akce == "F2") QTest::keyClick(poledniky->lineEdit(), Qt::Key_F2);
  if (akce == "klik") QTest::mouseClick(Form1->Button2, Qt::LeftButton);
  if (akce == "F5") QTest::keyClick(poledniky->lineEdit(), Qt::Key_F5);

  EXPECT_EQ(nastaveni.polednik_vstup, c.polednik);
  EXPECT_EQ(poledniky->Text(), c.ukazano) << "the action changed what the list shows";
  EXPECT_EQ(poledniky->Index(), c.polednik);
  EXPECT_TRUE(platforma->zpravy.empty());
  const std::string strana = c.polednik == polFerro ? "BLH, Ferro" : "BLH";
  if (akce == "F5") {
    ASSERT_EQ(platforma->modalni.size(), 1u);
    EXPECT_EQ(popis_dialogu, "WGS84 (" + strana + ")");
    return;
  }
  ASSERT_TRUE(prevedeno);
  EXPECT_EQ(Form1->StatusBar1->Text(), " Proveden převod:  WGS84 [" + strana +
                                           "] →→→ WGS84 [BLH, Greenwich],  počet bodů:  1");
  // A longitude counted from Ferro is its Greenwich value plus 17°40'; the
  // way through the Bessel ellipsoid and back moves it by a few nanodegrees.
  const double L = static_cast<double>(seznam_vystup->body.at(0).y);
  EXPECT_NEAR(L, c.polednik == polFerro ? 20.0 - (17.0 + 40.0 / 60.0) : 20.0, 1e-7);
}

std::vector<PripadPolednik> PripadyPolednik() {
  std::vector<PripadPolednik> pripady;
  for (const char* akce : {"F2", "klik", "F5"}) {
    pripady.push_back({"ferro", "Ferro", polFerro, akce});
    pripady.push_back({"FERRO", "Ferro", polFerro, akce});
    pripady.push_back({"Ferro", "Ferro", polFerro, akce});
    pripady.push_back({"ferro ", "Ferro", polFerro, akce});
    pripady.push_back({" Ferro", "Ferro", polFerro, akce});
    pripady.push_back({"fer", "fer", -1, akce});
    pripady.push_back({"Fer ro", "Fer ro", -1, akce});
    pripady.push_back({"xyz", "xyz", -1, akce});
  }
  return pripady;
}

INSTANTIATE_TEST_SUITE_P(Tabulka, NapsanyPolednik, ::testing::ValuesIn(PripadyPolednik()),
                         [](const ::testing::TestParamInfo<PripadPolednik>& info) {
                           std::string nazev = std::string(info.param.psano) + "_" + info.param.akce;
                           std::replace(nazev.begin(), nazev.end(), ' ', '_');
                           return nazev;
                         });

}  // namespace
