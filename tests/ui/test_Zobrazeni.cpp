// The results table.
#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "Program.h"
#include "SkriptovanaPlatforma.h"
#include "core/Chyby.h"
#include "core/FormatCisel.h"
#include "ui/Presnost.h"
#include "ui/Zobrazeni.h"
#include "ui/main.h"
#include "tests/PomuckyTestu.h"

namespace {

using testy::Nastaveni;
using testy::PuvodniPresnost;

// The results of a conversion from WGS84 BLH to the S-JTSK plane, as the
// main window keeps them, and the table over them.
class Tabulka : public ::testing::Test {
 protected:
  void SetUp() override {
    presnost_vystupu = PuvodniPresnost();
    nastaveni_prevodu = Nastaveni(sysWGS84, fmtBLH, polGreenwich, sysJTSK, fmtXYH, polGreenwich);
    Naplni(4);
    okno_ = std::make_unique<TForm4>();
    okno_->Vytvoren();
  }
  void TearDown() override {
    okno_.reset();
    seznam_vstup.reset();
    seznam_vystup.reset();
  }
  void Naplni(int pocet) {
    seznam_vstup = std::make_unique<TSeznam>(0);
    seznam_vystup = std::make_unique<TSeznam>(0);
    for (int i = 0; i < pocet; ++i) {
      const std::string cislo = "P" + std::to_string(i + 1);
      seznam_vstup->PridejBod(TBod{cislo, 49.5L + i, 15.25L, 300.0L});
      seznam_vystup->PridejBod(TBod{cislo, 1100000.12345L + i, 700000.0005L, -0.0005L});
    }
  }
  std::vector<std::string> Radek(int r) const {
    std::vector<std::string> bunky;
    for (int s = 0; s < 8; ++s) bunky.push_back(okno_->StringGrid1->Bunka(s, r));
    return bunky;
  }
  void Zobraz() {
    okno_->Zobraz();
    okno_->StringGrid1->setFocus();
  }
  PouzitaPlatforma platforma_;
  std::unique_ptr<TForm4> okno_;
};

const std::vector<std::string> kPrazdnyRadek(8);

TEST_F(Tabulka, PredPrvnimZobrazenim) {
  EXPECT_EQ(okno_->windowTitle().toStdString(), "Převedené body");
  EXPECT_EQ(okno_->size(), QSize(846, 438));
  EXPECT_EQ(okno_->StringGrid1->PocetRadku(), 30);
  EXPECT_EQ(okno_->StringGrid1->PocetSloupcu(), 8);
  for (int r = 0; r < 30; ++r) EXPECT_EQ(Radek(r), kPrazdnyRadek);
  EXPECT_EQ(okno_->StringGrid1->SirkaSloupce(0), 46);
  for (int s = 1; s < 8; ++s) EXPECT_EQ(okno_->StringGrid1->SirkaSloupce(s), 110);
  EXPECT_EQ(okno_->Button4->text().toStdString(), "Přesnost [F1]");
  EXPECT_EQ(okno_->Button2->text().toStdString(), "Kopírovat výběr [F2]");
  EXPECT_EQ(okno_->Button1->text().toStdString(), "Kopírovat vše [F3]");
  EXPECT_EQ(okno_->Button3->text().toStdString(), "Ukončit [Esc]");
  EXPECT_FALSE(okno_->NahledKlaves());  // its first showing switches it on
}

struct PripadHlavicky {
  TNastaveni nastaveni;
  std::string label2, label3;
  std::vector<std::string> hlavicka;
};

class Hlavicka : public Tabulka, public ::testing::WithParamInterface<PripadHlavicky> {};

TEST_P(Hlavicka, PodleNastaveniPrevodu) {
  nastaveni_prevodu = GetParam().nastaveni;
  nastaveni = Nastaveni(sysJTSK, fmtXYH, 0, sysBessel, fmtXYZ, 0);  // the main window's controls: not read
  Zobraz();
  EXPECT_EQ(okno_->Label1->Text(), "Info");
  EXPECT_EQ(okno_->Label2->Text(), GetParam().label2);
  EXPECT_EQ(okno_->Label3->Text(), GetParam().label3);
  EXPECT_EQ(Radek(0), GetParam().hlavicka);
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
        PripadHlavicky{Nastaveni(sysJTSK, fmtXYH, polFerro, sysBessel, fmtBLH, polFerro), "S-JTSK",
                       "Besselův elipsoid  [Ferro]",
                       {"ID", "Číslo bodu", "X [m]", "Y [m]", "H [m]", "B [°]", "L [°]", "H [m]"}},
        // A meridian list with no item selected (-1) gives no suffix.
        PripadHlavicky{Nastaveni(sysWGS84, fmtBLH, -1, sysWGS84, fmtXYZ, polFerro), "Elipsoid WGS84",
                       "Elipsoid WGS84",
                       {"ID", "Číslo bodu", "B [°]", "L [°]", "H [m]", "X [m]", "Y [m]", "Z [m]"}}));

TEST_F(Tabulka, RadkySDesetinamiFormyStrany) {
  okno_->Zobraz();
  EXPECT_EQ(okno_->focusWidget(), okno_->Button3);
  EXPECT_EQ(Radek(1), (std::vector<std::string>{"1", "P1", "49,50000000", "15,25000000", "300,000", "1100000,123",
                                                "700000,001", "-0,001"}));
  EXPECT_EQ(Radek(4), (std::vector<std::string>{"4", "P4", "52,50000000", "15,25000000", "300,000", "1100003,123",
                                                "700000,001", "-0,001"}));
  EXPECT_EQ(Radek(5), kPrazdnyRadek);
  EXPECT_EQ(okno_->StringGrid1->PocetRadku(), 30);
  EXPECT_TRUE(okno_->NahledKlaves());
}

TEST_F(Tabulka, BodyBezCislaMajiPrazdnySloupec) {
  seznam_vstup->SmazCislo();
  Zobraz();
  EXPECT_EQ(Radek(2)[0], "2");
  EXPECT_EQ(Radek(2)[1], "");
}

TEST_F(Tabulka, PocetRadkuPodlePoctuBodu) {
  const struct {
    int bodu, radku;
  } pripady[] = {{0, 30}, {1, 30}, {29, 30}, {30, 31}, {1000, 1001}};
  for (const auto& c : pripady) {
    Naplni(c.bodu);
    Zobraz();
    EXPECT_EQ(okno_->StringGrid1->PocetRadku(), c.radku) << c.bodu;
    if (c.bodu > 0) {
      EXPECT_EQ(Radek(c.bodu)[0], std::to_string(c.bodu));
      EXPECT_EQ(Radek(c.bodu)[2], CisloNaTextPevne(49.5L + c.bodu - 1, 8));
    }
    // Every closing empties the table, the header row included, and leaves 30 rows.
    okno_->Zavri();
    EXPECT_EQ(okno_->StringGrid1->PocetRadku(), 30);
    for (int r = 0; r < 30; ++r) EXPECT_EQ(Radek(r), kPrazdnyRadek) << r;
  }
}

TEST_F(Tabulka, NezapsatelnaSouradniceJeChybaRadkyPredNiZustanou) {
  seznam_vystup->body[1].y = 1e19L;
  Zobraz();
  ASSERT_EQ(platforma_->zpravy.size(), 1u);
  EXPECT_EQ(platforma_->zpravy[0].text, "Invalid floating point operation");
  EXPECT_EQ(Radek(1)[7], "-0,001");
  EXPECT_EQ(Radek(2)[5], "1100001,123");
  EXPECT_EQ(Radek(2)[6], "");
  EXPECT_EQ(Radek(3), kPrazdnyRadek);
}

TEST_F(Tabulka, KopieVsehoDvouBodu) {
  Naplni(2);
  Zobraz();
  QTest::keyClick(okno_->StringGrid1, Qt::Key_F3);
  EXPECT_EQ(platforma_->schranka,
            "1\tP1\t49,50000000\t15,25000000\t300,000\t1100000,123\t700000,001\t-0,001\r\n"
            "2\tP2\t50,50000000\t15,25000000\t300,000\t1100001,123\t700000,001\t-0,001");
}

TEST_F(Tabulka, KopieVsehoBezBoduJePrazdnyText) {
  Naplni(0);
  Zobraz();
  platforma_->schranka = "stary obsah";
  okno_->Button1Click();
  EXPECT_EQ(platforma_->schranka, "");
}

struct PripadVyberu {
  VyberMrizky vyber;
  std::string text;
};

class KopieVyberu : public Tabulka, public ::testing::WithParamInterface<PripadVyberu> {};

TEST_P(KopieVyberu, Text) {
  Zobraz();
  okno_->StringGrid1->NastavVyber(GetParam().vyber);
  QTest::keyClick(okno_->StringGrid1, Qt::Key_F2);
  EXPECT_EQ(platforma_->schranka, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Tabulka, KopieVyberu,
    ::testing::Values(
        // One cell: its text alone.
        PripadVyberu{{0, 1, 0, 1}, "1"}, PripadVyberu{{5, 2, 5, 2}, "1100001,123"},
        // Rows 3 to 4, columns 2 to 3.
        PripadVyberu{{2, 3, 3, 4}, "51,50000000\t15,25000000\r\n52,50000000\t15,25000000"},
        // Below the last point: empty fields, the separators stand.
        PripadVyberu{{0, 4, 1, 6}, "4\tP4\r\n\t\r\n\t"}, PripadVyberu{{0, 5, 7, 5}, "\t\t\t\t\t\t\t"},
        PripadVyberu{{0, 4, 7, 5}, "4\tP4\t52,50000000\t15,25000000\t300,000\t1100003,123\t700000,001\t-0,001\r\n"
                                   "\t\t\t\t\t\t\t"}));

TEST_F(Tabulka, BezVyberuSeKopirujeAktualniBunka) {
  Zobraz();
  okno_->Button2Click();
  EXPECT_EQ(platforma_->schranka, "1");
}

TEST_F(Tabulka, UzivatelVyberePosunemSeShiftem) {
  Zobraz();
  Mrizka* m = okno_->StringGrid1;
  QTest::mouseClick(m->viewport(), Qt::LeftButton, {}, m->visualRect(m->model()->index(2, 2)).center());
  QTest::keyClick(okno_->StringGrid1, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(okno_->StringGrid1, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(okno_->StringGrid1, Qt::Key_F2, Qt::ShiftModifier);
  EXPECT_EQ(platforma_->schranka, "51,50000000\t15,25000000\r\n52,50000000\t15,25000000");
}

// "Přesnost [F1]": the precision dialog, then the body rows again with the
// decimals now active; header and row count stay.
class TabulkaSPresnosti : public Tabulka {
 protected:
  void SetUp() override {
    Tabulka::SetUp();
    Form3 = new TForm3;
    presnost_ = std::unique_ptr<TForm3>(Form3);
    Form3->Vytvoren();
  }
  void TearDown() override {
    presnost_.reset();
    Form3 = nullptr;
    Tabulka::TearDown();
  }
  std::unique_ptr<TForm3> presnost_;
};

TEST_F(TabulkaSPresnosti, NovePocetDesetinPrepiseRadky) {
  Naplni(40);
  Zobraz();
  okno_->StringGrid1->NastavBunku(3, 0, "zmeneno");  // the header must not be written again
  platforma_->pri_modalnim = [](Formular& f) {
    ASSERT_EQ(&f, Form3);
    Form3->ComboBox4->NastavIndex(4);
    Form3->Button1Click();
  };
  QTest::keyClick(okno_->StringGrid1, Qt::Key_F1, Qt::ControlModifier);
  EXPECT_EQ(platforma_->modalni, std::vector<Formular*>{Form3});
  EXPECT_EQ(presnost_vystupu.blh_b, 10);
  EXPECT_EQ(Radek(1)[2], "49,5000000000");
  EXPECT_EQ(Radek(40)[2], "88,5000000000");
  EXPECT_EQ(Radek(1)[3], "15,25000000");
  EXPECT_EQ(Radek(0)[3], "zmeneno");
  EXPECT_EQ(okno_->StringGrid1->PocetRadku(), 41);
}

TEST_F(TabulkaSPresnosti, ZavreniPresnostiKrizkemPrepiseRadkyStejne) {
  Zobraz();
  okno_->StringGrid1->NastavBunku(2, 1, "x");
  platforma_->pri_modalnim = [](Formular&) {};  // closed by the close box
  okno_->Button4Click();
  EXPECT_EQ(Radek(1)[2], "49,50000000");
  EXPECT_EQ(presnost_vystupu, PuvodniPresnost());
}

TEST_F(Tabulka, NoveZobrazeniUkazeStejneBodySAktualniPresnosti) {
  Zobraz();
  okno_->Zavri();
  presnost_vystupu.xyh_x = 1;
  nastaveni = Nastaveni(sysJTSK, fmtXYH, 0, sysWGS84, fmtXYZ, 0);
  Zobraz();
  EXPECT_EQ(Radek(1)[5], "1100000,1");
  EXPECT_EQ(Radek(0)[5], "X [m]");
  EXPECT_EQ(okno_->Label3->Text(), "S-JTSK");
}

struct PripadKlavesy {
  int klic;
  Qt::KeyboardModifiers modifikatory;
  const char* akce;  // "presnost", "vyber", "vse", "konec", ""
};

class KlavesyTabulky : public TabulkaSPresnosti, public ::testing::WithParamInterface<PripadKlavesy> {};

TEST_P(KlavesyTabulky, Akce) {
  const std::string akce = GetParam().akce;
  Zobraz();
  platforma_->schranka = "-";
  platforma_->pri_modalnim = [](Formular&) {};
  QTest::keyClick(okno_->StringGrid1, static_cast<Qt::Key>(GetParam().klic), GetParam().modifikatory);
  EXPECT_EQ(platforma_->modalni.size(), akce == "presnost" ? 1u : 0u);
  const std::string schranka = akce == "vyber" ? "1" : akce == "vse" ? TextVsechRadku(*okno_->StringGrid1, 4) : "-";
  if (akce != "konec") {
    EXPECT_EQ(platforma_->schranka, schranka);
  }
  EXPECT_EQ(okno_->isVisible(), akce != "konec");
  EXPECT_EQ(Radek(1)[0], akce == "konec" ? "" : "1");
}

INSTANTIATE_TEST_SUITE_P(Tabulka, KlavesyTabulky,
                         ::testing::Values(PripadKlavesy{Qt::Key_F1, Qt::NoModifier, "presnost"},
                                           PripadKlavesy{Qt::Key_F2, Qt::AltModifier, "vyber"},
                                           PripadKlavesy{Qt::Key_F3, Qt::ShiftModifier, "vse"},
                                           PripadKlavesy{Qt::Key_Escape, Qt::NoModifier, "konec"},
                                           PripadKlavesy{Qt::Key_Escape, Qt::ControlModifier, "konec"},
                                           PripadKlavesy{Qt::Key_F4, Qt::NoModifier, ""}));

// The cell drawing: body texts end 2 pixels left of the cell's right edge,
// header texts stand centred; the surface's alignment is restored.
TEST_F(Tabulka, KresleniBunek) {
  QImage obraz(110, 18, QImage::Format_RGB32);
  const auto tmave = [&](int& levy, int& pravy) {
    levy = obraz.width(), pravy = -1;
    for (int y = 0; y < obraz.height(); ++y)
      for (int x = 0; x < obraz.width(); ++x)
        if (qGray(obraz.pixel(x, y)) < 128) levy = std::min(levy, x), pravy = std::max(pravy, x);
  };
  Zobraz();
  int levy = 0, pravy = 0;
  {
    obraz.fill(Qt::black);
    QPainter malir(&obraz);
    Platno platno(malir, Qt::white, Qt::black, okno_->font());
    okno_->StringGrid1DrawCell(5, 1, QRect(0, 0, 110, 18), {}, platno);
    EXPECT_EQ(platno.Zarovnani_(), Zarovnani::Vlevo);
  }
  tmave(levy, pravy);
  EXPECT_GT(levy, 20);   // the background was filled: no black left of the text
  EXPECT_LE(pravy, 107);
  EXPECT_GE(pravy, 104);
  {
    obraz.fill(Qt::white);
    QPainter malir(&obraz);
    Platno platno(malir, Qt::white, Qt::black, okno_->font());
    okno_->StringGrid1DrawCell(1, 0, QRect(0, 0, 110, 18), {true, false}, platno);
  }
  tmave(levy, pravy);
  EXPECT_NEAR(levy + pravy, 110, 4);  // "Číslo bodu" centred on x = 55
}

// Each showing opens on its own points: whatever the last showing scrolled
// to or selected, the current cell is in view and is the whole selection; a
// current cell below the new points returns to the first row.
struct PripadOtevreni {
  const char* nazev;
  int bodu_predtim;
  std::function<void(Mrizka&)> uzivatel;  // what the user did in the earlier showing
  int bodu;
  int sloupec, radek;  // the current cell of the new showing
};

void PrintTo(const PripadOtevreni& c, std::ostream* os) { *os << c.nazev; }

class OtevreniTabulky : public Tabulka, public ::testing::WithParamInterface<PripadOtevreni> {};

void KlikniNaBunku(Mrizka& m, int sloupec, int radek) {
  const QModelIndex bunka = m.model()->index(radek - 1, sloupec);
  m.scrollTo(bunka);
  QTest::mouseClick(m.viewport(), Qt::LeftButton, {}, m.visualRect(bunka).center());
}

// The user drags the right border of a column in the header row by `o`
// pixels, as far as the header can be seen.
void TahniHraniciSloupce(Mrizka& m, int sloupec, int o) {
  QHeaderView* hlavicka = m.horizontalHeader();
  const int hranice = hlavicka->sectionViewportPosition(sloupec) + hlavicka->sectionSize(sloupec) - 1;
  QTest::mousePress(hlavicka->viewport(), Qt::LeftButton, {}, QPoint(hranice, 9));
  QTest::mouseMove(hlavicka->viewport(), QPoint(hranice + o, 9));
  QTest::mouseRelease(hlavicka->viewport(), Qt::LeftButton, {}, QPoint(hranice + o, 9));
  // The message loop sets the new scroll range, and then shows or hides the
  // scroll bar for it.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

TEST_P(OtevreniTabulky, AktualniBunkaNaOciANicJinehoVybrano) {
  const PripadOtevreni& c = GetParam();
  Naplni(c.bodu_predtim);
  Zobraz();
  Mrizka* m = okno_->StringGrid1;
  c.uzivatel(*m);
  okno_->Zavri();

  Naplni(c.bodu);
  Zobraz();
  QCoreApplication::processEvents();
  EXPECT_EQ(m->AktualniSloupec(), c.sloupec);
  EXPECT_EQ(m->AktualniRadek(), c.radek);
  EXPECT_EQ(m->Vyber(), (VyberMrizky{c.sloupec, c.radek, c.sloupec, c.radek}));
  EXPECT_EQ(m->selectionModel()->selectedIndexes().size(), 1);
  EXPECT_TRUE(m->viewport()->rect().contains(m->visualRect(m->currentIndex())));
  // Opened from the top: the first row stays in view as long as the current
  // cell can be shown with it.
  const int radku_v_okne = m->viewport()->height() / m->rowHeight(0);
  if (c.radek <= radku_v_okne) {
    EXPECT_EQ(m->rowAt(0), 0);
  }
  okno_->Button2Click();
  EXPECT_EQ(platforma_->schranka, m->Bunka(c.sloupec, c.radek));
  if (c.radek == 1 && c.sloupec == 0) {
    EXPECT_EQ(platforma_->schranka, "1");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tabulka, OtevreniTabulky,
    ::testing::Values(
        PripadOtevreni{"PosunNaKonecPakDvaBody", 100,
                       [](Mrizka& m) { m.verticalScrollBar()->setValue(m.verticalScrollBar()->maximum()); }, 2, 0,
                       1},
        PripadOtevreni{"VyberVsehoPakDvaBody", 1000,
                       [](Mrizka& m) { QTest::keyClick(&m, Qt::Key_A, Qt::ControlModifier); }, 2, 0, 1},
        PripadOtevreni{"CtrlEndPakStoBodu", 100,
                       [](Mrizka& m) { QTest::keyClick(&m, Qt::Key_End, Qt::ControlModifier); }, 100, 7, 1},
        PripadOtevreni{"BunkaPodBodyPakDvaBody", 25, [](Mrizka& m) { KlikniNaBunku(m, 2, 20); }, 2, 2, 1},
        PripadOtevreni{"BunkaMeziBodyZustane", 25, [](Mrizka& m) { KlikniNaBunku(m, 2, 20); }, 100, 2, 20},
        // Shift with the arrows moves the current cell to the rectangle's far corner.
        PripadOtevreni{"ObdelnikZustaneJenAktualniBunka", 25,
                       [](Mrizka& m) {
                         KlikniNaBunku(m, 3, 4);
                         QTest::keyClick(&m, Qt::Key_Down, Qt::ShiftModifier);
                         QTest::keyClick(&m, Qt::Key_Right, Qt::ShiftModifier);
                       },
                       5, 4, 5},
        PripadOtevreni{"ZadnyBod", 100, [](Mrizka& m) { KlikniNaBunku(m, 1, 60); }, 0, 1, 1}),
    [](const ::testing::TestParamInfo<PripadOtevreni>& info) { return std::string(info.param.nazev); });

// While the grid has the focus its current cell wears a dotted frame in the
// cell's text colour on its edges; without the focus no cell does.
TEST_F(Tabulka, AktualniBunkaMaSFokusemRamecek) {
  Naplni(10);
  Zobraz();
  QApplication::setActiveWindow(okno_.get());
  Mrizka* m = okno_->StringGrid1;
  KlikniNaBunku(*m, 2, 3);
  ASSERT_TRUE(m->hasFocus());
  const QRect bunka = m->visualRect(m->currentIndex());
  const QRect jina = m->visualRect(m->model()->index(5, 5));
  const QColor text = m->palette().color(QPalette::HighlightedText);
  // Pixels of the text colour on the cell's top line, above any text.
  const auto na_hornim_okraji = [&](const QImage& obraz) {
    int pocet = 0;
    for (int x = bunka.left(); x <= bunka.right(); ++x) pocet += obraz.pixelColor(x, bunka.top()) == text;
    return pocet;
  };
  const QImage se_zamerenim = m->viewport()->grab().toImage();
  okno_->Button1->setFocus();
  ASSERT_FALSE(m->hasFocus());
  const QImage bez_zamereni = m->viewport()->grab().toImage();
  EXPECT_GT(na_hornim_okraji(se_zamerenim), bunka.width() / 4);
  EXPECT_EQ(na_hornim_okraji(bez_zamereni), 0);
  EXPECT_EQ(se_zamerenim.copy(jina), bez_zamereni.copy(jina));
  m->setFocus();
  EXPECT_EQ(m->viewport()->grab().toImage(), se_zamerenim);
}

// Each showing opens at the first column, also after the user widened a
// column past the grid's edge and scrolled sideways with the keys; the
// current cell stays where it can be seen beside the first column, else it
// returns to the first column. The widths stay as the user left them.
TEST_F(Tabulka, KazdeZobrazeniOteviraPrvniSloupec) {
  Zobraz();
  Mrizka* m = okno_->StringGrid1;
  // The user widens "Číslo bodu" by dragging its right border.
  TahniHraniciSloupce(*m, 1, 300);
  const int sirka = m->SirkaSloupce(1);
  ASSERT_GE(sirka, 400);
  const auto od_prvniho = [&] { return m->horizontalScrollBar()->value() == 0 && m->columnViewportPosition(0) == 0; };
  const std::vector<Qt::Key> doprava(7, Qt::Key_Right);
  std::vector<Qt::Key> doprava_a_zpet = doprava;
  doprava_a_zpet.insert(doprava_a_zpet.end(), 5, Qt::Key_Left);
  struct Pripad {
    const char* nazev;
    std::vector<Qt::Key> klavesy;  // from the first cell
    int sloupec;                    // the current column of the next showing
  };
  for (const Pripad& c : {Pripad{"the last column, not seen beside the first", doprava, 0},
                          Pripad{"a column seen beside the first", doprava_a_zpet, 2}}) {
    SCOPED_TRACE(c.nazev);
    m->setFocus();
    m->UkazAktualniBunku(0, 1);
    for (Qt::Key klic : c.klavesy) QTest::keyClick(m, klic);
    ASSERT_FALSE(od_prvniho()) << "the keys scrolled sideways";
    okno_->Zavri();
    Zobraz();
    QCoreApplication::processEvents();
    EXPECT_TRUE(od_prvniho());
    EXPECT_EQ(m->AktualniSloupec(), c.sloupec);
    EXPECT_EQ(m->AktualniRadek(), 1);
    EXPECT_EQ(m->Vyber(), (VyberMrizky{c.sloupec, 1, c.sloupec, 1}));
    EXPECT_TRUE(m->viewport()->rect().contains(m->visualRect(m->currentIndex())));
    EXPECT_EQ(m->SirkaSloupce(1), sirka);
  }
}

// All columns side by side, their grid lines included.
int SirkaSloupcu(const Mrizka& m) {
  int sirka = 0;
  for (int s = 0; s < m.PocetSloupcu(); ++s) sirka += m.columnWidth(s);
  return sirka;
}

struct Usek {
  int levy, pravy;  // pravy is the first pixel past it
  bool Prazdny() const { return pravy <= levy; }
};

// Where columns od .. po - 1 stand in view, in the window's coordinates:
// from the left edge of the first to the end of the last, cut to the cells'
// visible part; empty when none of them can be seen.
Usek UsekSloupcu(const Mrizka& m, int od, int po) {
  const QHeaderView* h = m.horizontalHeader();
  const int vlevo = h->sectionViewportPosition(od);
  const int vpravo = h->sectionViewportPosition(po - 1) + h->sectionSize(po - 1);
  const int x = m.viewport()->mapTo(m.window(), QPoint(0, 0)).x();
  const int sirka = m.viewport()->width();
  return {x + std::clamp(vlevo, 0, sirka), x + std::clamp(vpravo, 0, sirka)};
}

// The headings stand over their own columns as the grid shows them: each
// over the visible part of its group, hidden while none of it can be seen,
// the strip closed up to the window's edge. In the picture every text pixel
// of the strip lies over the columns of the heading it belongs to, centred
// there, and a text too long for them is cut with "…". The horizontal scroll
// bar stands exactly when the columns do not fit.
void OverNadpisy(TForm4& okno) {
  Mrizka& m = *okno.StringGrid1;
  const std::array<NadpisSkupiny*, 3> nadpisy{okno.Label1, okno.Label2, okno.Label3};
  const std::array<Usek, 3> useky{UsekSloupcu(m, 0, 2), UsekSloupcu(m, 2, 5), UsekSloupcu(m, 5, 8)};
  EXPECT_EQ(m.horizontalScrollBar()->isVisible(), SirkaSloupcu(m) > m.viewport()->width());

  const QImage obraz = okno.grab().toImage();
  std::vector<bool> inkoust(static_cast<std::size_t>(obraz.width()));
  for (int x = 0; x < obraz.width(); ++x)
    for (int y = 0; y < okno.Label4->height(); ++y)
      if (qGray(obraz.pixel(x, y)) < 128) inkoust[static_cast<std::size_t>(x)] = true;
  std::vector<bool> vysvetleny(inkoust.size());

  bool prvni = true;
  for (std::size_t i = 0; i < nadpisy.size(); ++i) {
    const NadpisSkupiny& n = *nadpisy[i];
    const Usek u = useky[i];
    SCOPED_TRACE(n.Text());
    ASSERT_EQ(n.isVisible(), !u.Prazdny());
    if (u.Prazdny()) continue;
    // The first heading in view also covers the grid's frame left of the cells.
    EXPECT_EQ(n.x(), prvni ? m.x() : u.levy);
    EXPECT_EQ(n.x() + n.width(), u.pravy);
    prvni = false;

    const QString cely = n.text();
    const QString ukazany = QString::fromStdString(n.ZobrazenyText());
    if (n.fontMetrics().horizontalAdvance(cely) + 2 * NadpisSkupiny::kOkraj <= n.width()) {
      EXPECT_EQ(ukazany, cely);
    } else {
      EXPECT_TRUE(ukazany.endsWith(u"…")) << ukazany.toStdString();
      EXPECT_TRUE(cely.startsWith(ukazany.chopped(1))) << ukazany.toStdString();
    }
    int levy = obraz.width(), pravy = -1;
    for (int x = n.x(); x < n.x() + n.width(); ++x) {
      if (!inkoust[static_cast<std::size_t>(x)]) continue;
      vysvetleny[static_cast<std::size_t>(x)] = true;
      levy = std::min(levy, x), pravy = std::max(pravy, x);
    }
    if (ukazany.isEmpty()) continue;
    ASSERT_GE(pravy, levy) << "the heading's text is drawn over its columns";
    EXPECT_GE(levy, n.x() + NadpisSkupiny::kOkraj - 1);
    EXPECT_LT(pravy, n.x() + n.width() - NadpisSkupiny::kOkraj + 1);
    EXPECT_NEAR(levy + pravy + 1, 2 * n.x() + n.width(), 4) << "centred over its columns";
    EXPECT_NEAR(pravy + 1 - levy, n.fontMetrics().horizontalAdvance(ukazany), 3);
  }
  EXPECT_EQ(okno.Label4->x(), prvni ? m.x() : std::max(useky[0].pravy, std::max(useky[1].pravy, useky[2].pravy)));
  EXPECT_EQ(okno.Label4->x() + okno.Label4->width(), okno.width());
  EXPECT_EQ(inkoust, vysvetleny) << "no text pixel of the strip lies outside the headings' columns";
}

// The user clicks the scroll bar's arrow to the right.
void KlikniNaSipkuVpravo(Mrizka& m) {
  QScrollBar* posuvnik = m.horizontalScrollBar();
  ASSERT_TRUE(posuvnik->isVisible());
  QTest::mouseClick(posuvnik, Qt::LeftButton, {}, QPoint(posuvnik->width() - 4, posuvnik->height() / 2));
}

struct PripadNadpisu {
  const char* nazev;
  std::function<void(Mrizka&)> uzivatel;
  int posunuto;  // the scroll bar's value after it: columns scrolled out to the left
  std::vector<bool> videt;  // Label1, Label2, Label3
};

void PrintTo(const PripadNadpisu& c, std::ostream* os) { *os << c.nazev; }

class NadpisyTabulky : public Tabulka, public ::testing::WithParamInterface<PripadNadpisu> {};

TEST_P(NadpisyTabulky, StojiNadSvymiSloupci) {
  nastaveni_prevodu = Nastaveni(sysBessel, fmtXYZ, polGreenwich, sysWGS84, fmtBLH, polGreenwich);
  Naplni(40);
  Zobraz();
  QCoreApplication::processEvents();
  Mrizka* m = okno_->StringGrid1;
  {
    SCOPED_TRACE("opened");
    OverNadpisy(*okno_);
  }
  GetParam().uzivatel(*m);
  QCoreApplication::processEvents();
  EXPECT_EQ(m->horizontalScrollBar()->value(), GetParam().posunuto);
  EXPECT_EQ((std::vector<bool>{okno_->Label1->isVisible(), okno_->Label2->isVisible(), okno_->Label3->isVisible()}),
            GetParam().videt);
  OverNadpisy(*okno_);
  EXPECT_EQ(okno_->Label3->Text(), "Elipsoid WGS84  [Greenwich]");

  // The next showing opens at the first column, its headings with it.
  okno_->Zavri();
  Zobraz();
  QCoreApplication::processEvents();
  SCOPED_TRACE("shown again");
  EXPECT_EQ(m->horizontalScrollBar()->value(), 0);
  OverNadpisy(*okno_);
}

// The user moves the current cell by the arrow key, `krat` times.
void Sipkou(Mrizka& m, Qt::Key klic, int krat) {
  m.setFocus();
  for (int i = 0; i < krat; ++i) QTest::keyClick(&m, klic);
}

INSTANTIATE_TEST_SUITE_P(
    Tabulka, NadpisyTabulky,
    ::testing::Values(
        PripadNadpisu{"VstupniSloupecRozsireny", [](Mrizka& m) { TahniHraniciSloupce(m, 3, 150); }, 0,
                      {true, true, true}},
        PripadNadpisu{"VstupniSloupecZuzeny", [](Mrizka& m) { TahniHraniciSloupce(m, 2, -70); }, 0,
                      {true, true, true}},
        // The output columns pushed out but a few pixels: the heading cut.
        PripadNadpisu{"VystupTemerMimoPohled", [](Mrizka& m) { TahniHraniciSloupce(m, 1, 300); }, 0,
                      {true, true, true}},
        PripadNadpisu{"VystupMimoPohled", [](Mrizka& m) { TahniHraniciSloupce(m, 1, 600); }, 0,
                      {true, true, false}},
        PripadNadpisu{"PosuvnikemOSloupec",
                      [](Mrizka& m) {
                        TahniHraniciSloupce(m, 1, 300);
                        KlikniNaSipkuVpravo(m);
                      },
                      1, {true, true, true}},
        // At its end the scroll bar brings the last column's right edge to
        // the grid's, the column before cut at the left.
        PripadNadpisu{"PosuvnikemNaKonec",
                      [](Mrizka& m) {
                        TahniHraniciSloupce(m, 1, 300);
                        KlikniNaSipkuVpravo(m);
                        KlikniNaSipkuVpravo(m);
                      },
                      2, {true, true, true}},
        PripadNadpisu{"InfoMimoPohled",
                      [](Mrizka& m) {
                        TahniHraniciSloupce(m, 4, 500);
                        m.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
                      },
                      5, {false, true, true}},
        PripadNadpisu{"JenVystup",
                      [](Mrizka& m) {
                        TahniHraniciSloupce(m, 5, 800);
                        m.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
                      },
                      6, {false, false, true}},
        // The current cell moved to a hidden column scrolls it into view.
        PripadNadpisu{"KlavesamiDoSkrytehoSloupce",
                      [](Mrizka& m) {
                        TahniHraniciSloupce(m, 1, 300);
                        Sipkou(m, Qt::Key_Right, 7);
                      },
                      2, {true, true, true}},
        PripadNadpisu{"KlavesamiTamAZpet",
                      [](Mrizka& m) {
                        TahniHraniciSloupce(m, 1, 300);
                        Sipkou(m, Qt::Key_Right, 7);
                        Sipkou(m, Qt::Key_Left, 7);
                      },
                      0, {true, true, true}}),
    [](const ::testing::TestParamInfo<PripadNadpisu>& info) { return std::string(info.param.nazev); });

// While the user drags a border the headings move with the columns at each
// step, not only once the grid has laid itself out again.
TEST_F(Tabulka, NadpisySledujiTazenouHranici) {
  Zobraz();
  QCoreApplication::processEvents();
  Mrizka* m = okno_->StringGrid1;
  QHeaderView* hlavicka = m->horizontalHeader();
  const int hranice = hlavicka->sectionViewportPosition(3) + hlavicka->sectionSize(3) - 1;
  QTest::mousePress(hlavicka->viewport(), Qt::LeftButton, {}, QPoint(hranice, 9));
  for (const int o : {40, 120, -30}) {
    QTest::mouseMove(hlavicka->viewport(), QPoint(hranice + o, 9));
    EXPECT_EQ(m->SirkaSloupce(3), 110 + o);
    EXPECT_EQ(okno_->Label3->x(), UsekSloupcu(*m, 5, 8).levy) << o;
    EXPECT_EQ(okno_->Label2->x() + okno_->Label2->width(), okno_->Label3->x()) << o;
  }
  QTest::mouseRelease(hlavicka->viewport(), Qt::LeftButton, {}, QPoint(hranice - 30, 9));
}

// The horizontal scroll bar stands exactly when the columns are wider than
// the cells' part of the grid, as the user widens and narrows the last one.
TEST_F(Tabulka, VodorovnyPosuvnikJenKdyzSeSloupceNevejdou) {
  Zobraz();
  QCoreApplication::processEvents();
  Mrizka* m = okno_->StringGrid1;
  EXPECT_FALSE(m->horizontalScrollBar()->isVisible()) << "the columns fit as the window opens";
  const int misto = m->viewport()->width();
  ASSERT_LT(SirkaSloupcu(*m), misto);
  const struct {
    int presah;  // the columns' width less the room for them
    bool posuvnik;
  } pripady[] = {{-1, false}, {0, false}, {1, true}, {40, true}, {0, false}, {-30, false}};
  for (const auto& c : pripady) {
    TahniHraniciSloupce(*m, 7, misto + c.presah - SirkaSloupcu(*m));
    ASSERT_EQ(SirkaSloupcu(*m), misto + c.presah);
    EXPECT_EQ(m->viewport()->width(), misto);
    EXPECT_EQ(m->horizontalScrollBar()->isVisible(), c.posuvnik) << c.presah;
    if (c.posuvnik) {
      // One step of it brings the end of the last column into view.
      KlikniNaSipkuVpravo(*m);
      EXPECT_EQ(m->horizontalScrollBar()->value(), 1);
      EXPECT_LE(m->columnViewportPosition(7) + m->columnWidth(7), misto);
      m->horizontalScrollBar()->setValue(0);
    }
  }
}

// Tab leaves the grid and goes round the window's controls in their order.
TEST_F(Tabulka, TabulatorObchaziOvladaceVPoradi) {
  Naplni(40);
  Zobraz();
  Mrizka* m = okno_->StringGrid1;
  KlikniNaBunku(*m, 2, 3);
  const std::vector<QWidget*> poradi{m, okno_->Button1, okno_->Button3, okno_->Button2, okno_->Button4, m};
  for (std::size_t i = 0; i + 1 < poradi.size(); ++i) {
    ASSERT_EQ(okno_->focusWidget(), poradi[i]) << i;
    QTest::keyClick(poradi[i], Qt::Key_Tab);
  }
  EXPECT_EQ(okno_->focusWidget(), m);
  EXPECT_EQ(m->AktualniRadek(), 3) << "Tab moved no cell";
  EXPECT_EQ(m->AktualniSloupec(), 2);
  QTest::keyClick(m, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(okno_->focusWidget(), okno_->Button4);
}

TEST_F(Program, ZavreniTabulkyPresuneFokusHlavnihoOknaNaUlozit) {
  aplikace().VytvorFormular(Form4);
  seznam_vstup = std::make_unique<TSeznam>(1);
  seznam_vystup = std::make_unique<TSeznam>(1);
  prevedeno = true;
  Form1->Button4->setEnabled(true);
  Form1->Button1->setFocus();
  platforma->pri_modalnim = [](Formular& f) { QTest::keyClick(f.focusWidget(), Qt::Key_Escape); };
  Form4->ZobrazModalne();
  EXPECT_FALSE(Form4->isVisible());
  EXPECT_EQ(Form1->focusWidget(), Form1->Button4);
}

// 100,000 points are written, scrolled and copied without the window
// freezing; the times go to the test's output for the record.
TEST_F(Tabulka, StoTisicBodu) {
  constexpr int kBodu = 100000;
  seznam_vstup = std::make_unique<TSeznam>(kBodu);
  seznam_vystup = std::make_unique<TSeznam>(kBodu);
  for (int i = 0; i < kBodu; ++i) {
    seznam_vstup->body[static_cast<std::size_t>(i)] = TBod{"B" + std::to_string(i), 49.0L + i * 1e-5L, 15.5L, 250.125L};
    seznam_vystup->body[static_cast<std::size_t>(i)] = TBod{"B" + std::to_string(i), 1043587.6543L + i, 743587.1L, 204.5L};
  }
  const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  const auto t0 = std::chrono::steady_clock::now();
  Zobraz();
  const auto t1 = std::chrono::steady_clock::now();
  (void)QTest::qWaitForWindowExposed(okno_.get(), 1000);
  const auto t1b = std::chrono::steady_clock::now();
  Mrizka* m = okno_->StringGrid1;
  m->verticalScrollBar()->setValue(m->verticalScrollBar()->maximum());
  m->viewport()->repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(m->rowAt(m->viewport()->height() - 2), kBodu - 1);  // the last point is in view
  const auto t2 = std::chrono::steady_clock::now();
  okno_->Button1Click();
  const auto t3 = std::chrono::steady_clock::now();
  okno_->Zavri();
  const auto t4 = std::chrono::steady_clock::now();

  ASSERT_EQ(platforma_->zpravy.size(), 0u);
  EXPECT_EQ(std::count(platforma_->schranka.begin(), platforma_->schranka.end(), '\n'), kBodu - 1);
  EXPECT_TRUE(platforma_->schranka.ends_with("100000\tB99999\t49,99999000\t15,50000000\t250,125\t1143586,654\t"
                                             "743587,100\t204,500"));
  std::printf("100000 bodu: zobrazeni %.0f ms, posun na konec a prekresleni %.0f ms, kopie vseho %.0f ms "
              "(%zu bajtu), zavreni %.0f ms\n",
              ms(t0, t1), ms(t1b, t2), ms(t2, t3), platforma_->schranka.size(), ms(t3, t4));
}

}  // namespace
