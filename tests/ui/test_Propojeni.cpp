// The four dialogs as the program creates them and the main window's buttons
// that open them.
#include <memory>
#include <string>
#include <vector>

#include <QTest>

#include <gtest/gtest.h>

#include "Program.h"
#include "SkriptovanaPlatforma.h"
#include "ui/Jednoraz.h"
#include "ui/Konstanty.h"
#include "ui/Presnost.h"
#include "ui/Zobrazeni.h"
#include "ui/main.h"

namespace {

// Adds nothing to Program, so every test here runs on the state its setup leaves; the first test
// checks that this includes Form2 to Form5.
class CelyProgram : public Program {};

TEST_F(CelyProgram, DialogyVznikajiPoHlavnimOknuSJehoVychozimiHodnotami) {
  // ASSERT ends the test on a missing dialog, so the reads below never go through a null pointer.
  ASSERT_NE(Form2, nullptr);
  ASSERT_NE(Form3, nullptr);
  ASSERT_NE(Form4, nullptr);
  ASSERT_NE(Form5, nullptr);
  // The settings and precision dialogs copied the sets the main window filled.
  EXPECT_EQ(Form2->Edit8->Text(), "6378137");
  EXPECT_EQ(Form2->Edit20->Text(), "5000");
  EXPECT_EQ(Form3->ComboBox1->Text(), "0,001 m");
  EXPECT_EQ(Form3->ComboBox4->Text(), "0,00000001 °");
  EXPECT_EQ(Form5->Edit1->Text(), "");
  // Creating the dialogs leaves them hidden while the main window is shown.
  EXPECT_FALSE(Form2->isVisible());
  EXPECT_TRUE(Form1->isVisible());
}

// One row of the button table: the key and modifiers sent to Button1, whether a conversion result
// exists, and which dialog must open modally.
struct PripadTlacitka {
  int klic;
  Qt::KeyboardModifiers modifikatory;
  bool prevedeno;
  const char* okno;  // "Form2" .. "Form5", or "" for none
};

class TlacitkaHlavnihoOkna : public CelyProgram, public ::testing::WithParamInterface<PripadTlacitka> {};

TEST_P(TlacitkaHlavnihoOkna, OteviraDialogModalne) {
  const PripadTlacitka& c = GetParam();
  // The flag is paired with fresh input and output lists, so a dialog that shows results finds
  // lists to read.
  prevedeno = c.prevedeno;
  if (prevedeno) {
    seznam_vstup = std::make_unique<TSeznam>(1);
    seznam_vystup = std::make_unique<TSeznam>(1);
  }
  Form1->RadioGroup2->NastavIndex(2);  // WGS84 to S-JTSK: not identical
  Form1->Button1->setFocus();
  // The key goes to Button1 itself, which holds the focus, so the main window's key handling
  // decides which dialog opens.
  QTest::keyClick(Form1->Button1, static_cast<Qt::Key>(c.klic), c.modifikatory);
  const std::string okno = c.okno;
  // An empty or unknown name maps to nullptr, meaning no dialog may open.
  Formular* ocekavane = okno == "Form2"   ? static_cast<Formular*>(Form2)
                        : okno == "Form3" ? static_cast<Formular*>(Form3)
                        : okno == "Form4" ? static_cast<Formular*>(Form4)
                        : okno == "Form5" ? static_cast<Formular*>(Form5)
                                          : nullptr;
  // platforma->modalni lists every modal opening in order, so exactly one entry or none is
  // expected; F3 without a conversion expects an empty vector.
  EXPECT_EQ(platforma->modalni, ocekavane ? std::vector<Formular*>{ocekavane} : std::vector<Formular*>{});
  // No message may appear in any case, including F3 with nothing converted.
  EXPECT_TRUE(platforma->zpravy.empty());
}

// F3 opens Form4 only with prevedeno set; Shift+F5, F6 with or without Alt, and Ctrl+F7 open their
// dialog whatever the flag.
INSTANTIATE_TEST_SUITE_P(Tabulka, TlacitkaHlavnihoOkna,
                         ::testing::Values(PripadTlacitka{Qt::Key_F3, Qt::NoModifier, true, "Form4"},
                                           PripadTlacitka{Qt::Key_F3, Qt::NoModifier, false, ""},
                                           PripadTlacitka{Qt::Key_F5, Qt::ShiftModifier, false, "Form5"},
                                           PripadTlacitka{Qt::Key_F6, Qt::NoModifier, false, "Form2"},
                                           PripadTlacitka{Qt::Key_F6, Qt::AltModifier, true, "Form2"},
                                           PripadTlacitka{Qt::Key_F7, Qt::ControlModifier, false, "Form3"}));

TEST_F(CelyProgram, SpustitSeStejnymNastavenimDialogNeotevre) {
  Form1->Button8Click();  // WGS84 XYZ to WGS84 BLH at start: not identical
  EXPECT_EQ(platforma->modalni, std::vector<Formular*>{Form5});
  // Index 0 makes output equal input, so the second click opens nothing and shows the error
  // instead, leaving modalni at one entry.
  Form1->RadioGroup4->NastavIndex(0);
  Form1->Button8Click();
  EXPECT_EQ(platforma->modalni.size(), 1u);
  EXPECT_EQ(platforma->zpravy,
            (std::vector<ZobrazenaZprava>{{" Nastavení vstupu i výstupu je totožné!", "Chyba nastavení"}}));
}

// The precision chosen from the main window is what the single-point dialog
// and the results table then use, and the table's own precision button
// opens the same dialog.
TEST_F(CelyProgram, PresnostZHlavnihoOknaPlatiVeVsechOknech) {
  // The hook runs inside each modal opening; it picks index 0 in Form3's ComboBox7 and confirms
  // with Button1, as a user would.
  platforma->pri_modalnim = [](Formular& f) {
    if (&f == Form3) {
      Form3->ComboBox7->NastavIndex(0);
      Form3->Button1Click();
    }
  };
  Form1->Button5Click();
  EXPECT_EQ(presnost_vystupu.xyh_x, 1);

  // One WGS84 BLH point and its S-JTSK XYH result, marked converted, give Button7 a table to show.
  nastaveni_prevodu.system_vstup = sysWGS84;
  nastaveni_prevodu.format_vstup = fmtBLH;
  nastaveni_prevodu.system_vystup = sysJTSK;
  nastaveni_prevodu.format_vystup = fmtXYH;
  seznam_vstup = std::make_unique<TSeznam>(0);
  seznam_vstup->PridejBod(TBod{"1", 49.5L, 15.0L, 300.0L});
  seznam_vystup = std::make_unique<TSeznam>(0);
  seznam_vystup->PridejBod(TBod{"1", 1100000.26L, 700000.0L, 250.0L});
  prevedeno = true;
  std::string radek;
  platforma->pri_modalnim = [&](Formular& f) {
    // The cell is read while Form4 is still open, since the hook runs inside its modal loop.
    if (&f == Form4) radek = Form4->StringGrid1->Bunka(5, 1);
  };
  Form1->Button7Click();
  // 1100000.26 at one decimal place gives 1100000,3, written with a decimal comma.
  EXPECT_EQ(radek, "1100000,3");
}

// Enter and the keypad's Enter press the button that has the focus in every
// window: the one each dialog focuses when it opens, which closes it, and
// one the user moved to.
struct PripadEnteru {
  const char* okno;
  Qt::Key klic;
  Qt::KeyboardModifiers modifikatory;
};

// Lets gtest name a failing case by its window and key code.
void PrintTo(const PripadEnteru& c, std::ostream* os) { *os << c.okno << " " << c.klic; }

class EnterVOknech : public CelyProgram, public ::testing::WithParamInterface<PripadEnteru> {};

TEST_P(EnterVOknech, StiskneZamereneTlacitko) {
  const PripadEnteru& c = GetParam();
  const std::string okno = c.okno;
  // ASSERT inside the lambda only leaves the lambda; the test goes on to its checks.
  const auto enter = [&](QWidget* kam) {
    ASSERT_NE(kam, nullptr);
    QTest::keyClick(kam, c.klic, c.modifikatory);
  };
  // The main window needs no lists: Enter on Button3 opens Form2 directly.
  if (okno == "Form1") {
    Form1->Button3->setFocus();  // "Nastavení [F6]"
    enter(Form1->focusWidget());
    EXPECT_EQ(platforma->modalni, std::vector<Formular*>{Form2});
    return;
  }
  // Lists and the converted flag are set for every dialog so that Button7 can open Form4.
  seznam_vstup = std::make_unique<TSeznam>(1);
  seznam_vystup = std::make_unique<TSeznam>(1);
  prevedeno = true;
  QWidget* zamereno = nullptr;
  bool otevreno_po_enteru = true;
  // Records the focused widget, presses Enter on it, and notes whether the dialog is still visible
  // afterwards.
  platforma->pri_modalnim = [&](Formular& f) {
    // Form5's own first focus would close it, so the focus moves to a button that keeps it open.
    if (&f == Form5) Form5->Button3->setFocus();  // "Kopírovat [F2]"
    zamereno = f.focusWidget();
    enter(zamereno);
    otevreno_po_enteru = f.isVisible();
  };
  if (okno == "Form2") Form1->Button3Click();
  if (okno == "Form3") Form1->Button5Click();
  if (okno == "Form4") Form1->Button7Click();
  if (okno == "Form5") Form1->Button8Click();
  ASSERT_EQ(platforma->modalni.size(), 1u);
  if (okno == "Form5") {
    EXPECT_EQ(zamereno, Form5->Button3);
    // Copying puts three rows, each a lone tab, on the clipboard, and Form5 stays open.
    EXPECT_EQ(platforma->schranka, "\t\r\n\t\r\n\t\r\n");
    EXPECT_TRUE(otevreno_po_enteru);
  } else {
    // The button each dialog focuses on opening; for Form4 it is Button3.
    const std::vector<std::pair<std::string, QWidget*>> tlacitka{
        {"Form2", Form2->Button1}, {"Form3", Form3->Button1}, {"Form4", Form4->Button3}};
    for (const auto& [nazev, tlacitko] : tlacitka) {
      if (nazev == okno) {
        EXPECT_EQ(zamereno, tlacitko);
      }
    }
    EXPECT_FALSE(otevreno_po_enteru) << "the focused button closes its dialog";
  }
  EXPECT_TRUE(platforma->zpravy.empty());
}

// Ten cases: each of five windows with Return and with keypad Enter, which Qt reports with
// KeypadModifier.
std::vector<PripadEnteru> PripadyEnteru() {
  std::vector<PripadEnteru> pripady;
  for (const char* okno : {"Form1", "Form2", "Form3", "Form4", "Form5"}) {
    pripady.push_back({okno, Qt::Key_Return, Qt::NoModifier});
    pripady.push_back({okno, Qt::Key_Enter, Qt::KeypadModifier});
  }
  return pripady;
}

INSTANTIATE_TEST_SUITE_P(Tabulka, EnterVOknech, ::testing::ValuesIn(PripadyEnteru()),
                         [](const ::testing::TestParamInfo<PripadEnteru>& info) {
                           // The suffix keeps the two Enter cases of one window apart in the test
                           // names.
                           return std::string(info.param.okno) + (info.param.klic == Qt::Key_Enter ? "_klavesnice" : "");
                         });

}  // namespace
