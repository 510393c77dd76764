/*
 * Builds the main window and holds the state that the other windows read: the loaded input list,
 * the converted output list, the transformation parameters, the current and last-used settings,
 * and the output precision. The batch path starts with Načíst (Button1Click), which fills
 * seznam_vstup and sets nacteno. Převést (Button2Click) then reads the controls into nastaveni,
 * checks them, fills seznam_vystup and sets prevedeno. Zobrazit and Uložit act only while
 * prevedeno holds. The radio-group handlers keep the format, meridian and method controls in step
 * with the chosen systems, and helpers at the top shape the save name and ask before a file is
 * replaced.
 */
#include "ui/main.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/Chyby.h"
#include "core/CtiData.h"
#include "core/Prevod.h"
#include "core/TextovySoubor.h"
#include "platform/Aplikace.h"
#include "ui/Jednoraz.h"
#include "ui/Konstanty.h"
#include "ui/Presnost.h"
#include "ui/Zobrazeni.h"

TForm1* Form1 = nullptr;

std::unique_ptr<TSeznam> seznam_vstup;
std::unique_ptr<TSeznam> seznam_vystup;
TParametry parametry;
TNastaveni nastaveni;
TNastaveni nastaveni_prevodu;
TPresnost presnost_vystupu;
bool nacteno = false;
bool prevedeno = false;
// The last ellipsoid form chosen on each side (0 for XYZ, 1 for BLH), restored when that side
// leaves S-JTSK. The output starts at 1, matching RadioGroup4's initial index.
int posledni_format_vstup = 0;
int posledni_format_vystup = 1;

namespace {

const std::vector<std::string> kSystemy{"WGS84", "Besselův elipsoid", "S-JTSK"};
const std::vector<std::string> kFormaty{"Pravoúhlé XYZ [m]", "Geodetické BL [°], elipsoidická výška H [m]",
                                        kRovinnaElipsoidicka};
const std::vector<std::string> kMetody{
    "Nastavený globální tranformační klíč",
    "Nastavený globální tranformační klíč / Jungova dotransformace [ETRS89 / ETRF89]",
    "Nová realizace systému ETRS89 / ETRF2000 (platné k 1.7.2012)"};
const std::vector<std::string> kPoledniky{"Greenwich", "Ferro"};

constexpr int kSirka = 485;
constexpr int kVyska = 659;

// Put in front of every line of a file read without point numbers, so that
// the reader finds a number in each; taken off again where a line is quoted.
constexpr std::string_view kCisloNavic = "x ";

}  // namespace

// Worked example: "/a/b.dat" gives "/a/b.txt", "/a.b/c" (its only dot is in a folder) gives
// "/a.b/c.txt", and "x" gives "x.txt". Only '/' counts as a separator.
std::string NazevSTxt(const std::string& nazev) {
  const size_t lomitko = nazev.find_last_of('/');
  const size_t tecka = nazev.find_last_of('.');
  if (tecka == std::string::npos || (lomitko != std::string::npos && tecka < lomitko)) return nazev + ".txt";
  return nazev.substr(0, tecka) + ".txt";
}

// A name with no '/' is returned whole; a name ending in '/' gives an empty string.
std::string BezSlozky(const std::string& nazev) {
  const size_t lomitko = nazev.find_last_of('/');
  return lomitko == std::string::npos ? nazev : nazev.substr(lomitko + 1);
}

bool SmiNahradit(QWidget* nad, const std::string& zvoleny, const std::string& cil) {
  // The question is asked only when NazevSTxt changed the name; a target equal to the picked name
  // passes without one.
  if (cil == zvoleny) return true;
  // Anything of that name, a link pointing nowhere included: the save would
  // write there. Where it cannot be told, the save's own error says why.
  std::error_code chyba;
  if (!std::filesystem::exists(std::filesystem::symlink_status(cil, chyba))) return true;
  const std::string nazev = Citace(BezSlozky(cil));
  return AktualniPlatforma().Otazka(nad,
                                    "Soubor " + nazev + " již existuje. Chcete ho nahradit?\n"
                                    "Soubor se vždy ukládá s příponou .txt, proto místo " +
                                        Citace(BezSlozky(zvoleny)) + " jako " + nazev + ".",
                                    "Potvrzení uložení");
}

void VytvorOknaProgramu(Aplikace& aplikace) {
  aplikace.VytvorFormular(Form1);
  aplikace.VytvorFormular(Form2);
  aplikace.VytvorFormular(Form3);
  aplikace.VytvorFormular(Form4);
  aplikace.VytvorFormular(Form5);
}

TForm1::TForm1()
    : Formular("Varkona 2.3", kSirka, kVyska, Umisteni::StredObrazovky),
      OpenDialog1(this, DruhDialogu::Otevrit, "Načíst soubor souřadnic", {"Textový soubor (*.txt)", "*.txt"}),
      SaveDialog1(this, DruhDialogu::Ulozit, "Uložit soubor souřadnic jako", {"Textový soubor (.txt)", "*.txt"}) {
  // Input block.
  Label3 = new Popisek(this, "Vstupní parametry ");
  NastavPismo(Label3, 12, true);
  Label3->setGeometry(8, 8, 200, 16);
  RadioGroup1 = new SkupinaVoleb(this, "Souřadnicový systém", kSystemy);
  RadioGroup1->setGeometry(8, 28, 150, 90);
  RadioGroup3 = new SkupinaVoleb(this, "Formát souřadnic", kFormaty);
  RadioGroup3->setGeometry(164, 28, 313, 90);
  Label1 = new Popisek(this, "Počátek soustavy geodetických souřadnic:");
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label1->setGeometry(158, 126, 223, 16);
  ComboBox1 = new RozbalovaciSeznam(this, true, kPoledniky);
  ComboBox1->setGeometry(387, 123, 90, 21);

  // Output block.
  Label4 = new Popisek(this, "Výstupní parametry");
  NastavPismo(Label4, 12, true);
  Label4->setGeometry(8, 158, 200, 16);
  RadioGroup2 = new SkupinaVoleb(this, "Souřadnicový systém", kSystemy);
  RadioGroup2->setGeometry(8, 178, 150, 90);
  RadioGroup4 = new SkupinaVoleb(this, "Formát souřadnic", kFormaty);
  RadioGroup4->setGeometry(164, 178, 313, 90);
  Label2 = new Popisek(this, "Počátek soustavy geodetických souřadnic:");
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label2->setGeometry(158, 276, 223, 16);
  ComboBox2 = new RozbalovaciSeznam(this, true, kPoledniky);
  ComboBox2->setGeometry(387, 273, 90, 21);

  // Method.
  RadioGroup5 = new SkupinaVoleb(this, "Metoda transformace", kMetody);
  // Across the whole width, within the margins of the other blocks.
  RadioGroup5->setGeometry(8, 304, kSirka - 16, 90);
  CheckBox3 = new ZaskrtavaciPole(this, "Použít dotransformaci", true);
  CheckBox3->setGeometry(8, 398, 200, 17);
  // CheckBox3 is hidden here, yet NastavMetodu still enables it and CtiNastaveni reads it into
  // dotransformace.
  CheckBox3->setVisible(false);

  // Batch block.
  Label6 = new Popisek(this, "Dávkový převod" + std::string(91, ' '));
  NastavPismo(Label6, 12, true, true);
  Label6->setGeometry(8, 408, 469, 16);
  Button1 = new Tlacitko(this, "Načíst [F1]");
  Button2 = new Tlacitko(this, "Převést [F2]");
  Button7 = new Tlacitko(this, "Zobrazit [F3]");
  Button4 = new Tlacitko(this, "Uložit [F4]");
  int x = 8;
  for (Tlacitko* tlacitko : {Button1, Button2, Button7, Button4}) {
    tlacitko->setGeometry(x, 432, 112, 25);
    x += 119;
  }
  CheckBox1 = new ZaskrtavaciPole(this, "Načítat číslo bodu");
  CheckBox1->setGeometry(8, 463, 150, 17);
  CheckBox2 = new ZaskrtavaciPole(this, "Ukládat číslo bodu");
  CheckBox2->setGeometry(356, 463, 121, 17);

  // Single conversion block.
  Label5 = new Popisek(this, "Jednorázový převod");
  NastavPismo(Label5, 12, true, true);
  Label5->setGeometry(8, 498, 469, 16);
  Button8 = new Tlacitko(this, "Spustit [F5]");
  Button8->setGeometry(8, 522, 112, 54);
  Button3 = new Tlacitko(this, "Nastavení [F6]");
  Button3->setGeometry(246, 522, 112, 25);
  Button5 = new Tlacitko(this, "Přesnost [F7]");
  Button5->setGeometry(246, 551, 112, 25);
  Button6 = new Tlacitko(this, "Ukončit [Esc]");
  Button6->setGeometry(365, 522, 112, 54);

  StatusBar1 = new StavovyRadek(this);
  StatusBar1->setGeometry(0, kVyska - 22, kSirka, 22);
  StatusBar1->NastavText(" Varkona 2.3: převod souřadnic WGS84 (ETRS89), Bessel, S-JTSK");

  // The designed state of the settings controls.
  RadioGroup1->NastavPocatecniIndex(0);
  RadioGroup3->NastavPocatecniIndex(0);
  RadioGroup2->NastavPocatecniIndex(0);
  RadioGroup4->NastavPocatecniIndex(1);
  RadioGroup5->NastavPocatecniIndex(0);
  Label1->setEnabled(false);
  ComboBox1->setEnabled(false);
  RadioGroup5->setEnabled(false);

  PriVytvoreni = [this] { FormCreate(); };
  PriZobrazeni = [this] { FormShow(); };
  PriZavreni = [this] { FormClose(); };
  PriKlavese = [this](int klic, Qt::KeyboardModifiers) { FormKeyDown(klic); };
  RadioGroup1->PriZmene = [this] { RadioGroup1Click(); };
  RadioGroup2->PriZmene = [this] { RadioGroup2Click(); };
  RadioGroup3->PriZmene = [this] { RadioGroup3Click(); };
  RadioGroup4->PriZmene = [this] { RadioGroup4Click(); };
  RadioGroup5->PriZmene = [this] { RadioGroup5Click(); };
  Button1->PriKliknuti = [this] { Button1Click(); };
  Button2->PriKliknuti = [this] { Button2Click(); };
  Button7->PriKliknuti = [this] { Button7Click(); };
  Button4->PriKliknuti = [this] { Button4Click(); };
  Button8->PriKliknuti = [this] { Button8Click(); };
  Button3->PriKliknuti = [this] { Button3Click(); };
  Button5->PriKliknuti = [this] { Button5Click(); };
  Button6->PriKliknuti = [this] { Button6Click(); };
}

void TForm1::FormCreate() {
  posledni_format_vstup = 0;
  posledni_format_vystup = 1;
  // The defaults of the parameters and the precision are set here, and posledni_format_* match the
  // initial radio indices.
  NastavPuvodniParametry(parametry);
  NastavPuvodniPresnost(presnost_vystupu);
  nacteno = false;
  prevedeno = false;
  NastavNahledKlaves(true);
  // Point numbers are read by default. Saving them is offered only after a file has been read with
  // them (see Button1Click).
  CheckBox1->NastavZaskrtnuto(true);
  CheckBox2->NastavZaskrtnuto(false);
  CheckBox2->setEnabled(false);
  CheckBox3->NastavZaskrtnuto(true);
  CheckBox3->setEnabled(false);
}

void TForm1::FormShow() {
  // Index 2 is the plane form, which only S-JTSK allows, so it starts disabled while both sides
  // are on WGS84. Převést, Uložit and Zobrazit wait for a load and a conversion.
  RadioGroup3->PovolPolozku(2, false);
  RadioGroup4->PovolPolozku(2, false);
  Button2->setEnabled(false);
  Button4->setEnabled(false);
  Button7->setEnabled(false);
}

void TForm1::FormClose() {
  seznam_vstup.reset();
  seznam_vystup.reset();
}

void TForm1::FormKeyDown(int klic) {
  switch (klic) {
    // The keys call the handlers directly. The handlers that need loaded or converted data check
    // nacteno or prevedeno themselves.
    case Qt::Key_F1: Button1Click(); break;
    case Qt::Key_F2: Button2Click(); break;
    case Qt::Key_F3: Button7Click(); break;
    case Qt::Key_F4: Button4Click(); break;
    case Qt::Key_F5: Button8Click(); break;
    case Qt::Key_F6: Button3Click(); break;
    case Qt::Key_F7: Button5Click(); break;
    case Qt::Key_Escape: Button6Click(); break;
    default: break;
  }
}

void TForm1::NastavTextyRovinne() {
  // The plane form's text follows the method: with the method group enabled and an item other than
  // 0 chosen, both sides show kRovinnaBpv, and otherwise kRovinnaElipsoidicka.
  const bool bpv = RadioGroup5->isEnabled() && RadioGroup5->Index() != 0;
  const char* text = bpv ? kRovinnaBpv : kRovinnaElipsoidicka;
  RadioGroup3->NastavTextPolozky(2, text);
  RadioGroup4->NastavTextPolozky(2, text);
}

// The method can be chosen only between WGS84 and S-JTSK.
void TForm1::NastavMetodu() {
  const int vstup = RadioGroup1->Index();
  const int vystup = RadioGroup2->Index();
  // In kSystemy, index 0 is WGS84 and index 2 is S-JTSK. Any other pair, Bessel included, disables
  // the method choice, and CtiNastaveni then uses metKlic.
  const bool mezi_wgs_a_jtsk = (vstup == 0 && vystup == 2) || (vstup == 2 && vystup == 0);
  CheckBox3->setEnabled(mezi_wgs_a_jtsk);
  RadioGroup5->setEnabled(mezi_wgs_a_jtsk);
  NastavTextyRovinne();
}

void TForm1::ZmenaSystemu(SkupinaVoleb* system, SkupinaVoleb* format, Popisek* popisek,
                          RozbalovaciSeznam* poledniky, int posledni_format) {
  // S-JTSK allows only the plane form: it is selected, the two ellipsoid forms are disabled, and
  // so are the meridian controls. Another system re-enables the ellipsoid forms and restores the
  // one last stored for that side.
  if (system->Index() == 2) {
    format->NastavIndex(2);
    format->PovolPolozku(0, false);
    format->PovolPolozku(1, false);
    format->PovolPolozku(2, true);
    popisek->setEnabled(false);
    poledniky->setEnabled(false);
  } else {
    format->NastavIndex(posledni_format);
    format->PovolPolozku(0, true);
    format->PovolPolozku(1, true);
    format->PovolPolozku(2, false);
  }
  NastavMetodu();
}

void TForm1::RadioGroup1Click() {
  ZmenaSystemu(RadioGroup1, RadioGroup3, Label1, ComboBox1, posledni_format_vstup);
}

void TForm1::RadioGroup2Click() {
  ZmenaSystemu(RadioGroup2, RadioGroup4, Label2, ComboBox2, posledni_format_vystup);
}

void TForm1::ZmenaFormatu(SkupinaVoleb* format, Popisek* popisek, RozbalovaciSeznam* poledniky,
                          int& posledni_format) {
  switch (format->Index()) {
    // Only the ellipsoid forms update posledni_format; the plane form leaves it alone, so
    // returning from S-JTSK brings back the earlier choice. For BLH, the meridian is enabled only
    // while method item 0 is chosen.
    case 0:
      posledni_format = 0;
      popisek->setEnabled(false);
      poledniky->setEnabled(false);
      break;
    case 1:
      posledni_format = 1;
      if (RadioGroup5->Index() == 0) {
        popisek->setEnabled(true);
        poledniky->setEnabled(true);
      }
      break;
    default:
      break;
  }
}

void TForm1::RadioGroup3Click() { ZmenaFormatu(RadioGroup3, Label1, ComboBox1, posledni_format_vstup); }

void TForm1::RadioGroup4Click() { ZmenaFormatu(RadioGroup4, Label2, ComboBox2, posledni_format_vystup); }

void TForm1::RadioGroup5Click() {
  NastavTextyRovinne();
  // With method 0, the meridian controls are enabled on every side in the BLH form. With any other
  // method, the meridian goes back to item 0 and is disabled. Sides in other forms are left alone.
  const bool klic = RadioGroup5->Index() == 0;
  const std::pair<SkupinaVoleb*, std::pair<Popisek*, RozbalovaciSeznam*>> strany[] = {
      {RadioGroup3, {Label1, ComboBox1}}, {RadioGroup4, {Label2, ComboBox2}}};
  for (const auto& [format, ovladace] : strany) {
    if (format->Index() != 1) continue;
    auto [popisek, poledniky] = ovladace;
    if (!klic) {
      poledniky->NastavIndex(0);
      poledniky->setEnabled(false);
      popisek->setEnabled(false);
    } else {
      popisek->setEnabled(true);
      poledniky->setEnabled(true);
    }
  }
}

void TForm1::CtiNastaveni() {
  // Systems and forms are stored one above their index (index 0 is stored as 1), while the
  // meridians keep their list index. dotransformace needs CheckBox3 both ticked and enabled, and a
  // disabled method group gives metKlic.
  nastaveni.system_vstup = RadioGroup1->Index() + 1;
  nastaveni.system_vystup = RadioGroup2->Index() + 1;
  nastaveni.format_vstup = RadioGroup3->Index() + 1;
  nastaveni.format_vystup = RadioGroup4->Index() + 1;
  nastaveni.polednik_vstup = ComboBox1->Index();
  nastaveni.polednik_vystup = ComboBox2->Index();
  nastaveni.dotransformace = CheckBox3->Zaskrtnuto() && CheckBox3->isEnabled();
  nastaveni.metoda = RadioGroup5->isEnabled() ? RadioGroup5->Index() : metKlic;
}

bool TForm1::TotozneNastaveni() const {
  // The two sides count as the same when system and form match and, for BLH only, the meridian
  // matches too. So WGS84 BLH Greenwich to WGS84 BLH Ferro is accepted, while XYZ to XYZ on one
  // system is refused.
  if (nastaveni.system_vstup != nastaveni.system_vystup || nastaveni.format_vstup != nastaveni.format_vystup)
    return false;
  return !(nastaveni.format_vstup == fmtBLH && nastaveni.polednik_vstup != nastaveni.polednik_vystup);
}

void TForm1::Button1Click() {
  if (!OpenDialog1.Proved()) return;
  // The new list replaces the loaded one at the end, so that a load that
  // runs out of memory can leave everything as it was.
  auto novy = std::make_unique<TSeznam>(0);
  TStringList radky;
  std::string znacka;  // the encoding the file's byte-order mark names
  try {
    radky = NactiTextovySoubor(OpenDialog1.NazevSouboru(), &znacka);
    if (CheckBox1->Zaskrtnuto()) {
      novy->NactiSeznam(radky);
    } else {
      // Each line gets kCisloNavic in front so that the reader finds a number; SmazCislo then
      // clears the numbers it read.
      PridejPredponu(radky, kCisloNavic);
      novy->NactiSeznam(radky);
      novy->SmazCislo();
    }
    // This is reached only after a full read: the new list replaces the old one, the old results
    // are dropped, and saving point numbers is offered only when they were read.
    seznam_vstup = std::move(novy);
    seznam_vystup.reset();
    nacteno = true;
    prevedeno = false;
    Button2->setEnabled(true);
    Button4->setEnabled(false);
    Button7->setEnabled(false);
    StatusBar1->NastavText(" Načten soubor:  " + BezSlozky(OpenDialog1.NazevSouboru()));
    Button2->setFocus();
    CheckBox2->setEnabled(CheckBox1->Zaskrtnuto());
    CheckBox2->NastavZaskrtnuto(CheckBox1->Zaskrtnuto());
  } catch (const std::exception& chyba) {
    // The message says where the file is wrong, under the usual first line.
    std::string podrobnosti = TextChyby(chyba);
    const auto* misto = dynamic_cast<const MistoVSouboru*>(&chyba);
    if (misto && misto->Radek() <= radky.size()) {
      // The message tells of the file's own line, not the one read (which
      // may have a number put in front), and of its byte-order mark.
      const bool sCislem = CheckBox1->Zaskrtnuto();
      const std::string_view radek =
          std::string_view(radky[misto->Radek() - 1]).substr(sCislem ? 0 : kCisloNavic.size());
      podrobnosti = PopisChybyBodu(radek, misto->Radek(), radky.size(), sCislem, znacka);
    }
    // The read lines are released before the message is shown.
    radky = TStringList();
    // Out of memory is not the file's fault: what was loaded and converted
    // before stays. The part read goes before the message, which needs memory.
    const bool chybi_pamet = ChybiPamet(chyba);
    if (chybi_pamet) novy.reset();
    AktualniPlatforma().Zprava(this, "Nevhodný formát vstupních dat!\n" + podrobnosti, "Chyba");
    if (chybi_pamet) return;
    if (novy) seznam_vstup = std::move(novy);  // what was read before the error; unused while nacteno is false
    StatusBar1->NastavText(" Souboru nenačten - chyba vstupních dat!");
    nacteno = false;
    prevedeno = false;
    ZakazTlacitka({Button2, Button4, Button7});
  }
}

void TForm1::ZakazTlacitka(std::initializer_list<Tlacitko*> tlacitka) {
  // Qt would pass the focus on along the tab order, to a control that does
  // not show a focus given to it by the program.
  QWidget* zamereny = focusWidget();
  bool presunout = false;
  for (Tlacitko* tlacitko : tlacitka) {
    // The focus is checked against each button before it is disabled, and Button1 takes the focus
    // only when one of these buttons held it.
    presunout = presunout || tlacitko == zamereny;
    tlacitko->setEnabled(false);
  }
  if (presunout) Button1->setFocus();
}

void TForm1::Button2Click() {
  CtiNastaveni();
  // CtiNastaveni runs before the nacteno check, so nastaveni follows the controls even when no
  // file is loaded.
  if (!nacteno) return;
  if (TotozneNastaveni()) {
    StatusBar1->NastavText(" Převod nezdařen - chyba nastavení!");
    prevedeno = false;
    ZakazTlacitka({Button4, Button7});
    AktualniPlatforma().Zprava(this, " Nastavení vstupu i výstupu je totožné!", "Chyba nastavení");
    return;
  }
  if (NevhodnyVstup(*seznam_vstup, nastaveni)) {
    AktualniPlatforma().Zprava(this, " Vstupní data neodpovídají zvolenému typu převodu!", "Chyba");
    prevedeno = false;
    ZakazTlacitka({Button4, Button7});
    return;
  }
  // The new list replaces the old results only once the whole conversion
  // has succeeded: an error escapes before anything has changed.
  auto vysledek = std::make_unique<TSeznam>(PrevedMetodou(*seznam_vstup, nastaveni, parametry));
  seznam_vystup = std::move(vysledek);
  Button4->setEnabled(true);
  Button7->setEnabled(true);
  prevedeno = true;
  // nastaveni_prevodu keeps the settings of this conversion; the table and the save use its forms
  // even when the controls change later.
  nastaveni_prevodu = nastaveni;
  StatusBar1->NastavText(" Proveden převod:  " + PopisPrevodu(nastaveni, seznam_vystup->pocet()));
  Button7->setFocus();
}

void TForm1::Button7Click() {
  if (!prevedeno) return;
  Form4->ZobrazModalne();
}

void TForm1::Button4Click() {
  if (!prevedeno) return;
  if (!SaveDialog1.Proved()) return;
  // The decimals follow the output form of the last conversion, not the current controls.
  const auto desetiny = DesetinyFormatu(nastaveni_prevodu.format_vystup, presnost_vystupu);
  const TStringList radky =
      seznam_vystup->UlozSeznam(desetiny[0], desetiny[1], desetiny[2], CheckBox2->Zaskrtnuto());
  const std::string cil = NazevSTxt(SaveDialog1.NazevSouboru());
  // Not replaced: the results stay to be saved under another name.
  if (!SmiNahradit(this, SaveDialog1.NazevSouboru(), cil)) return;
  Button1->setFocus();
  // If UlozTextovySoubor throws, the status line keeps its old text, and the results stay to be
  // saved again.
  UlozTextovySoubor(cil, radky);
  StatusBar1->NastavText(" Data uložena do souboru:  " + BezSlozky(cil));
}

void TForm1::Button8Click() {
  CtiNastaveni();
  // The single conversion checks only that the input and output settings differ; it needs no
  // loaded file.
  if (TotozneNastaveni()) {
    AktualniPlatforma().Zprava(this, " Nastavení vstupu i výstupu je totožné!", "Chyba nastavení");
    return;
  }
  Form5->ZobrazModalne();
}

void TForm1::Button3Click() { Form2->ZobrazModalne(); }

void TForm1::Button5Click() { Form3->ZobrazModalne(); }

void TForm1::Button6Click() {
  // When Aplikace::Aktualni gives null, nothing happens.
  if (Aplikace* aplikace = Aplikace::Aktualni()) aplikace->Ukonci();
}
