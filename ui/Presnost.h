// The output precision dialog "Přesnost": the number of decimals of every
// output coordinate, picked as the step of the last decimal place.
#pragma once

#include <array>

#include "core/Definice.h"
#include "platform/Formular.h"
#include "platform/Ovladace.h"

// Items of the lists, index 0 to 4: a metre list gives 1 to 5 decimals, a
// degree list 6 to 10.
inline constexpr std::array<const char*, 5> kPolozkyMetru = {"0,1 m", "0,01 m", "0,001 m", "0,0001 m",
                                                             "0,00001 m"};
inline constexpr std::array<const char*, 5> kPolozkyStupnu = {"0,000001 °", "0,0000001 °", "0,00000001 °",
                                                              "0,000000001 °", "0,0000000001 °"};

// The nine lists, ComboBox1 .. ComboBox9, with the field each sets and
// whether it is a degree list (ComboBox4, ComboBox5: B and L).
struct TSeznamPresnosti {
  int TPresnost::*pole;
  bool stupne;
};
inline constexpr std::array<TSeznamPresnosti, 9> kSeznamyPresnosti = {{
    {&TPresnost::xyz_x, false}, {&TPresnost::xyz_y, false}, {&TPresnost::xyz_z, false},
    {&TPresnost::blh_b, true},  {&TPresnost::blh_l, true},  {&TPresnost::blh_h, false},
    {&TPresnost::xyh_x, false}, {&TPresnost::xyh_y, false}, {&TPresnost::xyh_h, false},
}};

// The decimals an item stands for, and the item of a number of decimals.
constexpr int DesetinyPolozky(int polozka, bool stupne) { return polozka + (stupne ? 6 : 1); }
constexpr int PolozkaDesetin(int desetin, bool stupne) { return desetin - (stupne ? 6 : 1); }

// The decimals of x, y, z of a side, by its form; zeros for an unknown form.
std::array<int, 3> DesetinyFormatu(int format, const TPresnost& presnost);

class TForm3 : public Formular {
 public:
  TForm3();

  void FormCreate();
  void FormShow();
  void FormKeyDown(int klic);
  void Button2Click();  // "Původní [F1]": the defaults at once
  void Button1Click();  // "Nastavit [F2]": store the choices and close

  Popisek* StaticText1;
  Popisek* StaticText5;
  Popisek* StaticText2;
  Popisek* StaticText3;
  Popisek* StaticText4;
  RozbalovaciSeznam* ComboBox1;
  RozbalovaciSeznam* ComboBox2;
  RozbalovaciSeznam* ComboBox3;
  Popisek* StaticText9;
  Popisek* StaticText6;
  Popisek* StaticText7;
  Popisek* StaticText8;
  RozbalovaciSeznam* ComboBox4;
  RozbalovaciSeznam* ComboBox5;
  RozbalovaciSeznam* ComboBox6;
  Popisek* StaticText13;
  Popisek* StaticText10;
  Popisek* StaticText11;
  Popisek* StaticText12;
  RozbalovaciSeznam* ComboBox7;
  RozbalovaciSeznam* ComboBox8;
  RozbalovaciSeznam* ComboBox9;
  Tlacitko* Button2;
  Tlacitko* Button1;

  // ComboBox1 .. ComboBox9, in the order of kSeznamyPresnosti.
  std::array<RozbalovaciSeznam*, 9> Seznamy() const;

 private:
  void NaplnSeznamy();
};

extern TForm3* Form3;
