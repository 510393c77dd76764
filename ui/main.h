// The main window "Varkona 2.3" and the state the program keeps between
// actions. The dialogs read and write this state directly.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "core/Definice.h"
#include "core/SeznamBodu.h"
#include "platform/Formular.h"
#include "platform/Ovladace.h"

// The texts of the plane item of both form groups.
inline constexpr const char* kRovinnaElipsoidicka = "Rovinné XY [m], elipsoidická výška H [m]";
inline constexpr const char* kRovinnaBpv = "Rovinné XY [m], BpV výška H [m]";

class TForm1 : public Formular {
 public:
  TForm1();

  // Events of the window and of its settings controls.
  void FormCreate();
  void FormShow();
  void FormClose();
  void FormKeyDown(int klic);
  void RadioGroup1Click();
  void RadioGroup2Click();
  void RadioGroup3Click();
  void RadioGroup4Click();
  void RadioGroup5Click();

  // The eight actions; each checks the state it needs itself, since its
  // function key runs it also while its button is disabled.
  void Button1Click();  // "Načíst [F1]": read a coordinate file
  void Button2Click();  // "Převést [F2]": convert the loaded list
  void Button7Click();  // "Zobrazit [F3]": the results table
  void Button4Click();  // "Uložit [F4]": write the converted list
  void Button8Click();  // "Spustit [F5]": the single-point dialog
  void Button3Click();  // "Nastavení [F6]": the settings dialog
  void Button5Click();  // "Přesnost [F7]": the precision dialog
  void Button6Click();  // "Ukončit [Esc]": end the program

  // Reads the settings controls into `nastaveni`; never fails.
  void CtiNastaveni();
  // True when `nastaveni` converts a side into itself: same system and
  // form, unless both are BLH with different meridian indexes.
  bool TotozneNastaveni() const;

  Popisek* Label3;
  SkupinaVoleb* RadioGroup1;
  SkupinaVoleb* RadioGroup3;
  Popisek* Label1;
  RozbalovaciSeznam* ComboBox1;
  Popisek* Label4;
  SkupinaVoleb* RadioGroup2;
  SkupinaVoleb* RadioGroup4;
  Popisek* Label2;
  RozbalovaciSeznam* ComboBox2;
  SkupinaVoleb* RadioGroup5;
  ZaskrtavaciPole* CheckBox3;
  Popisek* Label6;
  Tlacitko* Button1;
  Tlacitko* Button2;
  Tlacitko* Button7;
  Tlacitko* Button4;
  ZaskrtavaciPole* CheckBox1;
  ZaskrtavaciPole* CheckBox2;
  Popisek* Label5;
  Tlacitko* Button8;
  Tlacitko* Button3;
  Tlacitko* Button5;
  Tlacitko* Button6;
  StavovyRadek* StatusBar1;
  SouborovyDialog OpenDialog1;
  SouborovyDialog SaveDialog1;

 private:
  // The system-group steps shared by both sides.
  void ZmenaSystemu(SkupinaVoleb* system, SkupinaVoleb* format, Popisek* popisek,
                    RozbalovaciSeznam* poledniky, int posledni_format);
  void ZmenaFormatu(SkupinaVoleb* format, Popisek* popisek, RozbalovaciSeznam* poledniky,
                    int& posledni_format);
  void NastavMetodu();
  void NastavTextyRovinne();
  // Disables the buttons; a focus that stood on one of them goes to
  // "Načíst [F1]" instead of where no control shows it.
  void ZakazTlacitka(std::initializer_list<Tlacitko*> tlacitka);
};

extern TForm1* Form1;

class Aplikace;

// Creates the windows of the program in their order: the main window first,
// which fills the parameter and precision sets that the settings and
// precision dialogs copy when they are created after it.
void VytvorOknaProgramu(Aplikace& aplikace);

// The shared state of the program (null lists: none).
extern std::unique_ptr<TSeznam> seznam_vstup;   // the loaded points
extern std::unique_ptr<TSeznam> seznam_vystup;  // their conversion
extern TParametry parametry;                    // the active parameter set
extern TNastaveni nastaveni;                    // settings read at the last F2 or F5
extern TNastaveni nastaveni_prevodu;            // settings of the conversion that made seznam_vystup
extern TPresnost presnost_vystupu;              // output decimals
extern bool nacteno;                            // the last picked file was read
extern bool prevedeno;                          // seznam_vystup converts seznam_vstup
extern int posledni_format_vstup;               // last non-plane form item of each side (0 XYZ, 1 BLH)
extern int posledni_format_vystup;

// The file name a converted list is written to: the extension, which starts
// at the last dot after the last "/", replaced by ".txt", or ".txt" appended.
std::string NazevSTxt(const std::string& nazev);

// The name without its folder.
std::string BezSlozky(const std::string& nazev);

// Whether a save may write `cil`, the picked name `zvoleny` with its extension
// forced to ".txt". Yes without a question when it is the picked name itself
// (the user picked that file) or when nothing of that name exists; otherwise
// the user is asked over `nad` whether to replace it, and only "Ano" is yes.
bool SmiNahradit(QWidget* nad, const std::string& zvoleny, const std::string& cil);
