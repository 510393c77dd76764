/*
 * Builds the output precision dialog: three columns of three drop-down lists, one list per output
 * coordinate, where a list's item index maps to a number of decimals through DesetinyPolozky and
 * PolozkaDesetin. kSeznamyPresnosti links each list, ComboBox1 .. ComboBox9 in turn, to the
 * TPresnost field it sets and says whether it is a degree list. NaplnSeznamy copies the global
 * presnost_vystupu into the lists when the window is created and after the defaults are restored.
 * Button1Click copies the lists back into it and closes. DesetinyFormatu picks the three decimals
 * of one coordinate form, for the results table and the save.
 */
#include "ui/Presnost.h"

#include <string>
#include <vector>

#include "ui/main.h"

TForm3* Form3 = nullptr;

namespace {

// Degree lists get the five degree steps and all others the five metre steps; index 0 .. 4 of
// either matches the offset used by DesetinyPolozky.
std::vector<std::string> Polozky(bool stupne) {
  const auto& polozky = stupne ? kPolozkyStupnu : kPolozkyMetru;
  return {polozky.begin(), polozky.end()};
}

}  // namespace

// The BLH case takes blh_b and blh_l, the fields of the two degree lists, so when set through the
// dialog B and L come with 6 .. 10 decimals and H with 1 .. 5.
std::array<int, 3> DesetinyFormatu(int format, const TPresnost& p) {
  switch (format) {
    case fmtXYZ: return {p.xyz_x, p.xyz_y, p.xyz_z};
    case fmtBLH: return {p.blh_b, p.blh_l, p.blh_h};
    case fmtXYH: return {p.xyh_x, p.xyh_y, p.xyh_h};
    default: return {0, 0, 0};
  }
}

TForm3::TForm3() : Formular("Přesnost", 416, 177) {
  StaticText1 = new Popisek(this, "Přesnost výstupních souřadnic ");
  NastavPismo(StaticText1, 12, true);
  StaticText1->setGeometry(12, 10, 300, 18);

  // Three columns: the XYZ form, the BLH form, the plane form.
  struct Sloupec {
    int x, sirkaSeznamu;
    const char* nadpis;
    const char* osy[3];
  };
  // A list keeps a few pixels free between its longest item and its arrow.
  const Sloupec sloupce[3] = {{8, 90, "Pravoúhlé", {"X :", "Y :", "Z :"}},
                              {132, 114, "Geodetické", {"B :", "L :", "H :"}},
                              {280, 90, "Rovinné, elipsoidická výška", {"X :", "Y :", "H :"}}};
  Popisek* nadpisy[3];
  Popisek* osy[3][3];
  RozbalovaciSeznam* seznamy[9];
  // Column s, row r is list 3 * s + r: column 0, row 2 is list 2 (Z of XYZ) and column 1, row 0 is
  // list 3 (B). This is the order of kSeznamyPresnosti, which decides each list's items.
  for (int s = 0; s < 3; ++s) {
    nadpisy[s] = new Popisek(this, sloupce[s].nadpis);
    NastavPismo(nadpisy[s], 11, false, true);
    nadpisy[s]->setGeometry(sloupce[s].x, 42, s == 2 ? 132 : 114, 16);
    for (int r = 0; r < 3; ++r) {
      const int i = 3 * s + r;
      osy[s][r] = new Popisek(this, sloupce[s].osy[r]);
      osy[s][r]->setGeometry(sloupce[s].x, 67 + 26 * r, 22, 16);
      seznamy[i] = new RozbalovaciSeznam(this, false, Polozky(kSeznamyPresnosti[static_cast<std::size_t>(i)].stupne));
      seznamy[i]->setGeometry(sloupce[s].x + 24, 64 + 26 * r, sloupce[s].sirkaSeznamu, 22);
    }
  }
  // The named members are bound in the order of kSeznamyPresnosti; Seznamy returns them in that
  // order to pair each list with its field.
  StaticText5 = nadpisy[0], StaticText9 = nadpisy[1], StaticText13 = nadpisy[2];
  StaticText2 = osy[0][0], StaticText3 = osy[0][1], StaticText4 = osy[0][2];
  StaticText6 = osy[1][0], StaticText7 = osy[1][1], StaticText8 = osy[1][2];
  StaticText10 = osy[2][0], StaticText11 = osy[2][1], StaticText12 = osy[2][2];
  ComboBox1 = seznamy[0], ComboBox2 = seznamy[1], ComboBox3 = seznamy[2];
  ComboBox4 = seznamy[3], ComboBox5 = seznamy[4], ComboBox6 = seznamy[5];
  ComboBox7 = seznamy[6], ComboBox8 = seznamy[7], ComboBox9 = seznamy[8];

  Button2 = new Tlacitko(this, "Původní [F1]");
  Button2->setGeometry(224, 142, 88, 27);
  Button1 = new Tlacitko(this, "Nastavit [F2]");
  Button1->setGeometry(318, 142, 88, 27);

  PriVytvoreni = [this] { FormCreate(); };
  PriZobrazeni = [this] { FormShow(); };
  PriKlavese = [this](int klic, Qt::KeyboardModifiers) { FormKeyDown(klic); };
  Button2->PriKliknuti = [this] { Button2Click(); };
  Button1->PriKliknuti = [this] { Button1Click(); };
}

std::array<RozbalovaciSeznam*, 9> TForm3::Seznamy() const {
  return {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6, ComboBox7, ComboBox8, ComboBox9};
}

void TForm3::NaplnSeznamy() {
  const auto seznamy = Seznamy();
  for (std::size_t i = 0; i < seznamy.size(); ++i) {
    const TSeznamPresnosti& s = kSeznamyPresnosti[i];
    // Worked example: a metre field of 3 decimals selects item 3 - 1 = 2 ("0,001 m"), and a degree
    // field of 8 decimals selects item 8 - 6 = 2 ("0,00000001 °").
    seznamy[i]->NastavIndex(PolozkaDesetin(presnost_vystupu.*s.pole, s.stupne));
  }
}

void TForm3::FormCreate() {
  NaplnSeznamy();
  NastavNahledKlaves(true);
}

void TForm3::FormShow() { Button1->setFocus(); }

void TForm3::FormKeyDown(int klic) {
  // Both keys go through Klikni, so a key press does what a click on the button does.
  if (klic == Qt::Key_F1) Button2->Klikni();
  if (klic == Qt::Key_F2) Button1->Klikni();
}

void TForm3::Button2Click() {
  // The defaults go straight into presnost_vystupu, with no Nastavit needed; the lists are then
  // refilled to show them.
  NastavPuvodniPresnost(presnost_vystupu);
  NaplnSeznamy();
}

void TForm3::Button1Click() {
  const auto seznamy = Seznamy();
  for (std::size_t i = 0; i < seznamy.size(); ++i) {
    const TSeznamPresnosti& s = kSeznamyPresnosti[i];
    // This is the reverse of NaplnSeznamy: item 2 of a degree list stores 2 + 6 = 8 decimals, and
    // item 2 of a metre list stores 3. All nine fields are overwritten before the dialog closes.
    presnost_vystupu.*s.pole = DesetinyPolozky(seznamy[i]->Index(), s.stupne);
  }
  Zavri();
}
