// The settings dialog "Nastavení": the twenty parameter fields, their texts,
// the parameter file written from them and read into them.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "core/Definice.h"
#include "platform/Formular.h"
#include "platform/Ovladace.h"

// The texts of the twenty fields, Edit1 .. Edit20 at indices 0 .. 19.
using TTextyPoli = std::array<std::string, 20>;

// The field texts of a parameter set: Edit7 and Edit18 (the scale changes)
// as 13-decimal text, the others as general number text.
TTextyPoli TextyParametru(const TParametry& parametry);

// Reads the field texts, Edit1 first, into `novy` (dots turned into commas,
// then read as numbers). Stops at the first text that is no number and
// returns false; `novy` then holds the fields read before it.
bool CtiTextyParametru(const TTextyPoli& texty, TParametry& novy);

// "Nastavit": when every text is a number and the set they give passes
// NevhodneParametry, it becomes `parametry` whole and the answer is true;
// otherwise `parametry` keeps all its values and the answer is false.
bool NastavZTextu(const TTextyPoli& texty, TParametry& parametry);

// The twenty lines of a parameter file: the field texts exactly as they
// stand, in the file order (a_wgs, b_wgs, a_bessel, b_bessel, ferro, the key
// Bessel to WGS84 as translations, rotations, scale change, the key WGS84 to
// Bessel likewise, ohrada).
TStringList RadkySouboruParametru(const TTextyPoli& texty);

// Writes the field texts as a parameter file under the picked name with its
// extension forced to ".txt", replacing a file of that name (safely: an old
// file stays whole when the writing fails). Throws ChybaSouboru, also before
// anything is written when a text holds a control character (a line break
// would move the later values to other lines). Once the texts have passed,
// `smi_nahradit` (when given) is asked with the name to be written; when it
// answers false nothing is written.
void UlozSouborParametru(const std::string& zvolene, const TTextyPoli& texty,
                         const std::function<bool(const std::string& cil)>& smi_nahradit = {});

// Reads a parameter file into a scratch set and returns it: the caller's set
// changes only when the whole file was read. Throws ChybaSouboru when the file
// cannot be read, ChybaIndexu or ChybaKonverze (as ChybaNaRadku, naming the
// line) when it is no parameter file.
TParametry NactiSouborParametru(const std::filesystem::path& soubor);

class TForm2 : public Formular {
 public:
  TForm2();

  void FormCreate();
  void FormShow();
  void FormKeyDown(int klic);
  void Button1Click();  // "Nastavit [F4]": check the fields and make them active
  void Button2Click();  // "Původní [F3]": the defaults at once
  void Button3Click();  // "Načíst [F1]": a parameter file into the active set
  void Button4Click();  // "Uložit [F2]": the field texts as a parameter file

  // Edit1 .. Edit20 and their texts.
  std::array<Editace*, 20> Pole() const;
  TTextyPoli TextyPoli() const;

  Editace *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10;
  Editace *Edit11, *Edit12, *Edit13, *Edit14, *Edit15, *Edit16, *Edit17, *Edit18, *Edit19, *Edit20;
  // Headings and labels, StaticText1 .. StaticText33 at indices 0 .. 32.
  std::array<Popisek*, 33> StaticText{};
  Tlacitko* Button3;  // "Načíst [F1]"
  Tlacitko* Button4;  // "Uložit [F2]"
  Tlacitko* Button2;  // "Původní [F3]"
  Tlacitko* Button1;  // "Nastavit [F4]"
  SouborovyDialog OpenDialog1;
  SouborovyDialog SaveDialog1;

 private:
  void NaplnPole();
};

extern TForm2* Form2;
