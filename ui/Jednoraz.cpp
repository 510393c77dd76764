/*
 * Builds the single-point dialog and carries one typed point through the program's conversion
 * route. The free helpers turn the shared settings into side labels, decimals and the swapped
 * settings of the backward direction, and FormShow uses them to label both sides from the global
 * nastaveni each time the dialog appears. A click on an arrow hands one side's three fields to
 * Preved, which parses them as a one-point list, checks them against the direction, converts them
 * with the global parametry and writes fixed-decimal results into the other side. bod_preveden
 * ties a successful forward conversion to the re-formatting done after the precision dialog.
 */
#include "ui/Jednoraz.h"

#include <exception>
#include <string>
#include <utility>

#include "core/Chyby.h"
#include "core/CtiData.h"
#include "core/FormatCisel.h"
#include "platform/Platforma.h"
#include "ui/Presnost.h"
#include "ui/Zobrazeni.h"
#include "ui/main.h"

// Cleared at the start of both arrow clicks and set only by Button1Click after a conversion that
// wrote its results.
bool bod_preveden = false;
TForm5* Form5 = nullptr;

namespace {

// Side 1 picks the input member; every other value of strana picks the output member.
int SystemStrany(const TNastaveni& n, int strana) { return strana == 1 ? n.system_vstup : n.system_vystup; }
int FormatStrany(const TNastaveni& n, int strana) { return strana == 1 ? n.format_vstup : n.format_vystup; }
int PolednikStrany(const TNastaveni& n, int strana) { return strana == 1 ? n.polednik_vstup : n.polednik_vystup; }

}  // namespace

// For the tools' settings (WGS84, BLH, Greenwich in; S-JTSK, XYH out) side 1 gives "WGS84 (BLH,
// Greenwich)" and side 2 gives "S-JTSK (XYH)".
std::string PopisSoustavy(TNastaveni nastaveni, int strana) {
  std::string text;
  switch (SystemStrany(nastaveni, strana)) {
    case sysWGS84: text = "WGS84 "; break;
    case sysBessel: text = "Bessel "; break;
    case sysJTSK: text = "S-JTSK "; break;
    default: break;
  }
  switch (FormatStrany(nastaveni, strana)) {
    case fmtXYZ: text += "(XYZ)"; break;
    case fmtBLH:
      text += "(BLH";
      switch (PolednikStrany(nastaveni, strana)) {
        case polGreenwich: text += ", Greenwich)"; break;
        case polFerro: text += ", Ferro)"; break;
        default: text += ")"; break;  // no meridian: the form alone, closed
      }
      break;
    case fmtXYH: text += "(XYH)"; break;
    default: break;
  }
  return text;
}

void PopisOs(std::string& osa1, std::string& osa2, std::string& osa3, TNastaveni nastaveni, int strana) {
  // The results table's column headers, each followed by a colon.
  auto osy = HlavickaSloupcu(FormatStrany(nastaveni, strana));
  // Empty headers stay empty, so an unknown form gives three blank labels rather than lone colons.
  for (std::string& osa : osy) {
    if (!osa.empty()) osa += ':';
  }
  osa1 = osy[0], osa2 = osy[1], osa3 = osy[2];
}

void PresnostStrany(int& presnost1, int& presnost2, int& presnost3, TNastaveni nastaveni, TPresnost p,
                    int strana) {
  const auto desetiny = DesetinyFormatu(FormatStrany(nastaveni, strana), p);
  presnost1 = desetiny[0], presnost2 = desetiny[1], presnost3 = desetiny[2];
}

// n is a copy, so the caller's settings are left as they were; swapping twice gives the original
// settings back.
TNastaveni ObracenaNastaveni(TNastaveni n) {
  std::swap(n.system_vstup, n.system_vystup);
  std::swap(n.format_vstup, n.format_vystup);
  std::swap(n.polednik_vstup, n.polednik_vystup);
  return n;
}

// Typed 50.0870, 14.4210 and 250 become "cislo 50.0870 14.4210 250", a line in the list format
// that NactiSeznam reads.
std::string RadekBodu(const std::string& text1, const std::string& text2, const std::string& text3) {
  return "cislo " + text1 + " " + text2 + " " + text3;
}

std::string TextKopie(const std::array<std::string, 6>& pole) {
  std::string text;
  // Field i is paired with field i + 3, so Edit1 sits beside Edit4, Edit2 beside Edit5 and Edit3
  // beside Edit6.
  for (std::size_t i = 0; i < 3; ++i) text += pole[i] + "\t" + pole[i + 3] + "\r\n";
  return text;
}

TForm5::TForm5() : Formular("Jednorázový převod", 419, 209, Umisteni::StredObrazovky) {
  StaticText1 = new Popisek(this, "Vstup");
  NastavPismo(StaticText1, 12, true);
  StaticText1->setGeometry(12, 8, 150, 18);
  StaticText2 = new Popisek(this, "Výstup");
  NastavPismo(StaticText2, 12, true);
  StaticText2->setGeometry(250, 8, 150, 18);

  const auto popisek = [this](int x, int y, int sirka, bool podtrzeny) {
    Popisek* p = new Popisek(this, "");
    if (podtrzeny) NastavPismo(p, 11, false, true);
    p->setGeometry(x, y, sirka, 17);
    return p;
  };
  const auto pole = [this](int x, int y) {
    Editace* e = new Editace(this);
    e->setGeometry(x, y, 110, 21);
    return e;
  };
  Label1 = popisek(12, 32, 160, true);
  Label2 = popisek(250, 32, 160, true);
  Label3 = popisek(12, 61, 44, false);
  Label4 = popisek(12, 89, 44, false);
  Label5 = popisek(12, 117, 44, false);
  Label6 = popisek(250, 61, 44, false);
  Label7 = popisek(250, 89, 44, false);
  Label8 = popisek(250, 117, 44, false);
  Edit1 = pole(56, 58);
  Edit2 = pole(56, 86);
  Edit3 = pole(56, 114);
  Edit4 = pole(296, 58);
  Edit5 = pole(296, 86);
  Edit6 = pole(296, 114);

  Button1 = new Tlacitko(this, "›››");
  NastavPismo(Button1, 21, true);
  Button1->setGeometry(176, 60, 64, 32);
  Button2 = new Tlacitko(this, "‹‹‹");
  NastavPismo(Button2, 21, true);
  Button2->setGeometry(176, 100, 64, 32);

  Button6 = new Tlacitko(this, "Přesnost [F1]");
  Button6->setGeometry(12, 172, 92, 27);
  Button3 = new Tlacitko(this, "Kopírovat [F2]");
  Button3->setGeometry(112, 172, 96, 27);
  Button4 = new Tlacitko(this, "Vymazat [F3]");
  Button4->setGeometry(216, 172, 92, 27);
  Button5 = new Tlacitko(this, "Ukončit [Esc]");
  Button5->setGeometry(316, 172, 92, 27);

  // Focus starts at the forward arrow and ends at "Přesnost [F1]", although that button stands
  // leftmost on the bottom row.
  const QWidget* poradi[] = {Button1, Button2, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6,
                             Button3, Button4, Button5, Button6};
  // Starting at 1 links each widget to the one before it, making one chain through all twelve.
  for (std::size_t i = 1; i < std::size(poradi); ++i) {
    setTabOrder(const_cast<QWidget*>(poradi[i - 1]), const_cast<QWidget*>(poradi[i]));
  }

  PriVytvoreni = [this] { FormCreate(); };
  PriZobrazeni = [this] { FormShow(); };
  PriKlavese = [this](int klic, Qt::KeyboardModifiers) { FormKeyDown(klic); };
  Button1->PriKliknuti = [this] { Button1Click(); };
  Button2->PriKliknuti = [this] { Button2Click(); };
  Button3->PriKliknuti = [this] { Button3Click(); };
  Button4->PriKliknuti = [this] { Button4Click(); };
  Button5->PriKliknuti = [this] { Button5Click(); };
  Button6->PriKliknuti = [this] { Button6Click(); };
}

std::array<std::string, 6> TForm5::TextyPoli() const {
  std::array<std::string, 6> texty;
  const auto pole = Pole();
  for (std::size_t i = 0; i < pole.size(); ++i) texty[i] = pole[i]->Text();
  return texty;
}

void TForm5::FormCreate() {
  for (Editace* e : Pole()) e->NastavText("");
  NastavNahledKlaves(true);
}

void TForm5::FormShow() {
  // Read on every show, so a change to the main window's settings appears the next time the dialog
  // opens.
  Label1->NastavText(PopisSoustavy(nastaveni, 1));
  Label2->NastavText(PopisSoustavy(nastaveni, 2));
  std::string a, b, c;
  PopisOs(a, b, c, nastaveni, 1);
  Label3->NastavText(a), Label4->NastavText(b), Label5->NastavText(c);
  PopisOs(a, b, c, nastaveni, 2);
  Label6->NastavText(a), Label7->NastavText(b), Label8->NastavText(c);
}

void TForm5::FormKeyDown(int klic) {
  switch (klic) {
    // Klikni runs the same handler as a mouse click on the button.
    case Qt::Key_F1: Button6->Klikni(); break;
    case Qt::Key_F2: Button3->Klikni(); break;
    case Qt::Key_F3: Button4->Klikni(); break;
    case Qt::Key_Escape: Button5->Klikni(); break;
    default: break;
  }
}

bool TForm5::Preved(TNastaveni nastaveni_smeru, const std::array<Editace*, 3>& z,
                    const std::array<Editace*, 3>& do_) {
  int d1 = 0, d2 = 0, d3 = 0;
  // Side 2 of the direction's settings is the side being written, so the backward direction takes
  // the main settings' input decimals.
  PresnostStrany(d1, d2, d3, nastaveni_smeru, presnost_vystupu, 2);
  TSeznam bod(0);
  try {
    bod.NactiSeznam({RadekBodu(z[0]->Text(), z[1]->Text(), z[2]->Text())});
  } catch (const Chyba&) {
    AktualniPlatforma().Zprava(this, "Nevhodný formát zadávaných vstupních dat!", "Chyba");
    return false;
  }
  // The point is checked against the direction before conversion, so a point that does not fit
  // produces no output.
  if (NevhodnyVstup(bod, nastaveni_smeru)) {
    AktualniPlatforma().Zprava(this, " Převáděná data neodpovídají zvolenému typu převodu!", "Chyba");
    return false;
  }
  TSeznam vysledek;
  try {
    // Exceptions other than the place-in-list kind leave this method unchanged, and Button1Click
    // and Button2Click pass them on too, so the caller of the click must handle them.
    vysledek = PrevedMetodou(bod, nastaveni_smeru, parametry);
  } catch (const std::exception& chyba) {
    // The point's place in a list of one, and the number the dialog gives
    // it, would tell the user nothing: it is the point typed.
    if (!dynamic_cast<const MistoVSeznamu*>(&chyba)) throw;
    throw Chyba(chyba.what() + std::string("\nPřevod se zastavil na zadaném bodě."));
  }
  // at(0) throws if the conversion returned no point instead of reading past the end.
  const TBod& v = vysledek.body.at(0);
  do_[0]->NastavText(CisloNaTextPevne(v.x, d1));
  do_[1]->NastavText(CisloNaTextPevne(v.y, d2));
  do_[2]->NastavText(CisloNaTextPevne(v.z, d3));
  return true;
}

void TForm5::Button1Click() {
  // Cleared first, so a message box or an exception from Preved leaves the flag false.
  bod_preveden = false;
  if (Preved(nastaveni, {Edit1, Edit2, Edit3}, {Edit4, Edit5, Edit6})) bod_preveden = true;
}

void TForm5::Button2Click() {
  // A backward conversion always leaves the flag false, so the precision dialog does not re-format
  // after it.
  bod_preveden = false;
  Preved(ObracenaNastaveni(nastaveni), {Edit4, Edit5, Edit6}, {Edit1, Edit2, Edit3});
}

void TForm5::Button3Click() { AktualniPlatforma().NastavSchranku(TextKopie(TextyPoli())); }

void TForm5::Button4Click() {
  for (Editace* e : Pole()) e->NastavText("");
}

void TForm5::Button5Click() { Zavri(); }

void TForm5::Button6Click() {
  // The decimals are read only after the modal dialog closes, so the precision just chosen is the
  // one applied.
  if (Form3) Form3->ZobrazModalne();
  if (!bod_preveden) return;
  int d[6] = {};
  // Edit1 .. Edit3 take side 1's decimals and Edit4 .. Edit6 side 2's, matching d[0..5] to Pole().
  PresnostStrany(d[0], d[1], d[2], nastaveni, presnost_vystupu, 1);
  PresnostStrany(d[3], d[4], d[5], nastaveni, presnost_vystupu, 2);
  const auto pole = Pole();
  // All six are read before any is written: a field that is no number
  // leaves every field as it was.
  Extended hodnoty[6];
  for (std::size_t i = 0; i < pole.size(); ++i) hodnoty[i] = TextNaCislo(pole[i]->Text());
  for (std::size_t i = 0; i < pole.size(); ++i) pole[i]->NastavText(CisloNaTextPevne(hodnoty[i], d[i]));
}
