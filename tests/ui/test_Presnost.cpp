// The output precision dialog.
#include <memory>
#include <string>

#include <QTest>

#include <gtest/gtest.h>

#include "SkriptovanaPlatforma.h"
#include "ui/Presnost.h"
#include "ui/main.h"
#include "tests/PomuckyTestu.h"

namespace {

using testy::PuvodniPresnost;

class DialogPresnosti : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record is reset before the form is created because Vytvoren fills the nine lists from
    // it, as SeznamySePlniZeSdilenehoZaznamuJenPriVytvoreni shows; in the other order, values a
    // previous test stored would show up in the new lists.
    presnost_vystupu = PuvodniPresnost();
    okno_ = std::make_unique<TForm3>();
    okno_->Vytvoren();
  }
  // Shows the dialog with the focus on a list, as a user would have it.
  void Zobraz() {
    okno_->Zobraz();
    okno_->ComboBox1->setFocus();
  }
  std::unique_ptr<TForm3> okno_;
};

TEST_F(DialogPresnosti, PocatecniStav) {
  EXPECT_EQ(okno_->windowTitle().toStdString(), "Přesnost");
  EXPECT_EQ(okno_->size(), QSize(416, 177));
  EXPECT_EQ(okno_->StaticText1->Text(), "Přesnost výstupních souřadnic ");
  EXPECT_EQ(okno_->StaticText5->Text(), "Pravoúhlé");
  EXPECT_EQ(okno_->StaticText9->Text(), "Geodetické");
  EXPECT_EQ(okno_->StaticText13->Text(), "Rovinné, elipsoidická výška");
  const Popisek* osy[9] = {okno_->StaticText2, okno_->StaticText3,  okno_->StaticText4,
                           okno_->StaticText6, okno_->StaticText7,  okno_->StaticText8,
                           okno_->StaticText10, okno_->StaticText11, okno_->StaticText12};
  const char* textyOs[9] = {"X :", "Y :", "Z :", "B :", "L :", "H :", "X :", "Y :", "H :"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(osy[i]->Text(), textyOs[i]);
  EXPECT_EQ(okno_->Button2->text().toStdString(), "Původní [F1]");
  EXPECT_EQ(okno_->Button1->text().toStdString(), "Nastavit [F2]");
  EXPECT_TRUE(okno_->NahledKlaves());

  const auto seznamy = okno_->Seznamy();
  for (std::size_t i = 0; i < seznamy.size(); ++i) {
    // The lists at indexes 3 and 4 hold degree precisions for B and L, and their default is
    // "0,00000001 °". The other seven hold metre precisions with the default "0,001 m".
    const bool stupne = i == 3 || i == 4;
    EXPECT_FALSE(seznamy[i]->isEditable());
    ASSERT_EQ(seznamy[i]->PocetPolozek(), 5);
    for (int p = 0; p < 5; ++p) {
      EXPECT_EQ(seznamy[i]->TextPolozky(p), (stupne ? kPolozkyStupnu : kPolozkyMetru)[static_cast<std::size_t>(p)]);
    }
    EXPECT_EQ(seznamy[i]->Text(), stupne ? "0,00000001 °" : "0,001 m") << i;
  }
}

// Showing the dialog moves the focus to Button1 even when a list held it before.
TEST_F(DialogPresnosti, ZobrazeniPresuneFokusNaNastavit) {
  okno_->ComboBox3->setFocus();
  okno_->Zobraz();
  okno_->activateWindow();
  EXPECT_EQ(okno_->focusWidget(), okno_->Button1);
}

// Every item of every list: "Nastavit [F2]" stores the item's decimals in its
// field and leaves the other eight as they were.
TEST_F(DialogPresnosti, KazdaPolozkaKazdehoSeznamu) {
  const auto seznamy = okno_->Seznamy();
  for (std::size_t i = 0; i < seznamy.size(); ++i) {
    for (int p = 0; p < 5; ++p) {
      presnost_vystupu = PuvodniPresnost();
      // Button2Click stores the defaults and puts every list back on its default item, so only
      // list i can differ from the expected record.
      okno_->Button2Click();
      seznamy[i]->NastavIndex(p);
      okno_->Button1Click();
      TPresnost ocekavana = PuvodniPresnost();
      ocekavana.*kSeznamyPresnosti[i].pole = kSeznamyPresnosti[i].stupne ? p + 6 : p + 1;
      EXPECT_EQ(presnost_vystupu, ocekavana) << "list " << i + 1 << ", item " << p;
    }
  }
  // The two named in the dialog's description.
  okno_->ComboBox1->NastavIndex(0);
  okno_->ComboBox4->NastavIndex(4);
  okno_->Button1Click();
  EXPECT_EQ(presnost_vystupu.xyz_x, 1);
  EXPECT_EQ(presnost_vystupu.blh_b, 10);
}

TEST_F(DialogPresnosti, SeznamySePlniZeSdilenehoZaznamuJenPriVytvoreni) {
  presnost_vystupu = TPresnost{5, 4, 3, 10, 6, 1, 2, 3, 4};
  TForm3 jine;
  jine.Vytvoren();
  const auto seznamy = jine.Seznamy();
  const int polozky[9] = {4, 3, 2, 4, 0, 0, 1, 2, 3};
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(seznamy[i]->Index(), polozky[i]) << i;
  // A showing does not refill them.
  presnost_vystupu = PuvodniPresnost();
  // The record now holds the defaults, but the indexes must still be those set at creation.
  jine.Zobraz();
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(seznamy[i]->Index(), polozky[i]) << i;
  jine.Zavri();
}

TEST_F(DialogPresnosti, ZavreniKrizkemNicNeulozi) {
  Zobraz();
  // ComboBox2 item 0 is "0,1 m", which stores 1 decimal. ComboBox5 item 4 stores 10 degree
  // decimals.
  okno_->ComboBox2->NastavIndex(0);
  okno_->ComboBox5->NastavIndex(4);
  okno_->close();
  EXPECT_FALSE(okno_->isVisible());
  EXPECT_EQ(presnost_vystupu, PuvodniPresnost());
  // The lists keep the choice; the next showing shows it and "Nastavit" stores it.
  Zobraz();
  EXPECT_EQ(okno_->ComboBox2->Text(), "0,1 m");
  okno_->Button1Click();
  EXPECT_EQ(presnost_vystupu.xyz_y, 1);
  EXPECT_EQ(presnost_vystupu.blh_l, 10);
}

TEST_F(DialogPresnosti, PuvodniUloziVychoziHnedADialogZustaneOtevreny) {
  // The record starts at every list's smallest precision. ComboBox9 is moved off its default so
  // that the test can see Původní reset the list as well as store the defaults.
  presnost_vystupu = TPresnost{1, 1, 1, 6, 6, 1, 1, 1, 1};
  okno_->ComboBox9->NastavIndex(4);
  Zobraz();
  okno_->Button2Click();
  EXPECT_EQ(presnost_vystupu, PuvodniPresnost());
  EXPECT_EQ(okno_->ComboBox9->Text(), "0,001 m");
  EXPECT_TRUE(okno_->isVisible());
  okno_->close();
  EXPECT_EQ(presnost_vystupu, PuvodniPresnost());
}

struct PripadKlavesy {
  int klic;
  Qt::KeyboardModifiers modifikatory;
  bool ulozi;        // "Nastavit [F2]" ran
  bool vychozi;      // "Původní [F1]" ran
};

class KlavesyPresnosti : public DialogPresnosti, public ::testing::WithParamInterface<PripadKlavesy> {};

TEST_P(KlavesyPresnosti, Akce) {
  const PripadKlavesy& c = GetParam();
  // ComboBox1 item 4 stores xyz_x = 5. The other lists still hold the defaults they were filled
  // with in SetUp.
  presnost_vystupu = TPresnost{1, 1, 1, 6, 6, 1, 1, 1, 1};
  const TPresnost pred = presnost_vystupu;
  okno_->ComboBox1->NastavIndex(4);  // differs from both the record and the defaults
  Zobraz();
  QTest::keyClick(okno_->ComboBox1, static_cast<Qt::Key>(c.klic), c.modifikatory);
  // The lists show the defaults they were filled with, but for ComboBox1.
  TPresnost ocekavana = c.vychozi || c.ulozi ? PuvodniPresnost() : pred;
  // A save takes every list as shown: the defaults, plus ComboBox1's 5.
  if (c.ulozi) ocekavana.xyz_x = 5;
  EXPECT_EQ(presnost_vystupu, ocekavana);
  // Only a save hides the dialog. F1, Escape, F3 and F4 leave it open.
  EXPECT_EQ(okno_->isVisible(), !c.ulozi);
  okno_->Zavri();
}

// F2 saves with or without Shift or Ctrl+Alt, and F1 restores the defaults with or without Alt.
// Escape, F3 and F4 change neither the record nor the lists.
INSTANTIATE_TEST_SUITE_P(
    Tabulka, KlavesyPresnosti,
    ::testing::Values(PripadKlavesy{Qt::Key_F2, Qt::NoModifier, true, false},
                      PripadKlavesy{Qt::Key_F2, Qt::ShiftModifier, true, false},
                      PripadKlavesy{Qt::Key_F2, Qt::ControlModifier | Qt::AltModifier, true, false},
                      PripadKlavesy{Qt::Key_F1, Qt::NoModifier, false, true},
                      PripadKlavesy{Qt::Key_F1, Qt::AltModifier, false, true},
                      PripadKlavesy{Qt::Key_Escape, Qt::NoModifier, false, false},
                      PripadKlavesy{Qt::Key_F3, Qt::NoModifier, false, false},
                      PripadKlavesy{Qt::Key_F4, Qt::NoModifier, false, false}));

}  // namespace
