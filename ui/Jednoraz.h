// The single-point dialog "Jednorázový převod": one typed point converted
// forward with the main window's settings or backward with its sides swapped.
#pragma once

#include <array>
#include <string>

#include "core/Definice.h"
#include "core/SeznamBodu.h"
#include "platform/Formular.h"
#include "platform/Ovladace.h"

// Side 1 is the input side of the settings, side 2 the output side.

// The side's descriptor: the system word ("WGS84 ", "Bessel ", "S-JTSK ")
// followed by the form ("(XYZ)", "(XYH)", or "(BLH" with ", Greenwich)",
// ", Ferro)" or, for any other meridian code, ")"); an unknown system or
// form code adds nothing.
std::string PopisSoustavy(TNastaveni nastaveni, int strana);

// The axis labels of the side's three values, by its form ("X [m]:" ...);
// empty for an unknown form.
void PopisOs(std::string& osa1, std::string& osa2, std::string& osa3, TNastaveni nastaveni, int strana);

// The decimals of the side's three values, by its form; zeros for an unknown form.
void PresnostStrany(int& presnost1, int& presnost2, int& presnost3, TNastaveni nastaveni, TPresnost presnost,
                    int strana);

// The settings of the backward conversion: system, form and meridian of each
// pair exchanged; dotransformace and metoda kept.
TNastaveni ObracenaNastaveni(TNastaveni nastaveni);

// The line the three value texts make, as typed: "cislo " and the texts
// joined by blanks.
std::string RadekBodu(const std::string& text1, const std::string& text2, const std::string& text3);

// The clipboard text of the six fields: three lines "input<TAB>output", each
// ending with CR LF.
std::string TextKopie(const std::array<std::string, 6>& pole);

// True exactly when the dialog's last conversion was a forward one that
// succeeded: only then does the precision dialog re-format the fields.
extern bool bod_preveden;

class TForm5 : public Formular {
 public:
  TForm5();

  void FormCreate();
  void FormShow();
  void FormKeyDown(int klic);
  void Button1Click();  // "›››": input fields to output fields
  void Button2Click();  // "‹‹‹": output fields to input fields, sides swapped
  void Button3Click();  // "Kopírovat [F2]"
  void Button4Click();  // "Vymazat [F3]"
  void Button5Click();  // "Ukončit [Esc]"
  void Button6Click();  // "Přesnost [F1]": the precision dialog, then the fields re-formatted

  // Edit1 .. Edit6 and their texts.
  std::array<Editace*, 6> Pole() const { return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}; }
  std::array<std::string, 6> TextyPoli() const;

  Popisek* StaticText1;
  Popisek* StaticText2;
  Popisek *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
  Editace *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6;
  Tlacitko* Button1;
  Tlacitko* Button2;
  Tlacitko* Button6;
  Tlacitko* Button3;
  Tlacitko* Button4;
  Tlacitko* Button5;

 private:
  // One conversion: the three texts of one side as a point, through the
  // input check and the route of the method, into the other side's fields.
  // True when the results were written.
  bool Preved(TNastaveni nastaveni_smeru, const std::array<Editace*, 3>& z, const std::array<Editace*, 3>& do_);
};

extern TForm5* Form5;
