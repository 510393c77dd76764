/*
 * Links the twenty fields of the settings dialog to the members of the shared transformation
 * parameters and to the lines of a parameter file. kParametrPole maps each field to a member and
 * kPoleRadku maps each file line to a field, so the free functions can turn parameters into texts,
 * texts back into checked parameters, and texts into file lines in a different order. TForm2 lays
 * out the fields, fills them from the global parametry, and writes them back only through
 * NastavZTextu on "Nastavit", while loading a file or restoring the defaults replaces parametry at
 * once and refills the fields. Saving writes the field texts as they stand, not parametry.
 */
#include "ui/Konstanty.h"

#include <vector>

#include "core/Chyby.h"
#include "core/CtiData.h"
#include "core/FormatCisel.h"
#include "core/TextovySoubor.h"
#include "ui/main.h"

namespace {

// The parameter of each field, Edit1 .. Edit20.
constexpr Extended TParametry::*kParametrPole[20] = {
    &TParametry::tx_bw,    &TParametry::ty_bw,    &TParametry::tz_bw, &TParametry::rx_bw,
    &TParametry::ry_bw,    &TParametry::rz_bw,    &TParametry::m_bw,  &TParametry::a_wgs,
    &TParametry::b_wgs,    &TParametry::a_bessel, &TParametry::b_bessel, &TParametry::tx_wb,
    &TParametry::ty_wb,    &TParametry::tz_wb,    &TParametry::rx_wb, &TParametry::ry_wb,
    &TParametry::rz_wb,    &TParametry::m_wb,     &TParametry::ferro, &TParametry::ohrada};

// Edit7 and Edit18 hold the scale changes.
constexpr bool JeZmenaMeritka(std::size_t pole) { return pole == 6 || pole == 17; }

// The field (0-based) of each line of the parameter file.
constexpr std::size_t kPoleRadku[20] = {7, 8, 9, 10, 18, 0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 17, 19};

}  // namespace

TTextyPoli TextyParametru(const TParametry& parametry) {
  TTextyPoli texty;
  for (std::size_t i = 0; i < texty.size(); ++i) {
    // Index i is field Edit(i+1): index 6 is m_bw in Edit7, index 18 is ferro in Edit19.
    const Extended hodnota = parametry.*kParametrPole[i];
    texty[i] = JeZmenaMeritka(i) ? CisloNaTextMeritka(hodnota) : CisloNaTextObecne(hodnota);
  }
  return texty;
}

bool CtiTextyParametru(const TTextyPoli& texty, TParametry& novy) {
  for (std::size_t i = 0; i < texty.size(); ++i) {
    try {
      // The first text that fails to parse ends the loop, leaving novy partly overwritten; only
      // conversion errors become false, and other exceptions reach the caller.
      novy.*kParametrPole[i] = TextNaCislo(ZamenTecku(texty[i]));
    } catch (const ChybaKonverze&) {
      return false;
    }
  }
  return true;
}

// Parsing into a fresh copy means parametry is replaced only when all twenty texts parse and pass
// NevhodneParametry; otherwise it stays as it was.
bool NastavZTextu(const TTextyPoli& texty, TParametry& parametry) {
  TParametry novy;
  if (!CtiTextyParametru(texty, novy) || NevhodneParametry(novy)) return false;
  parametry = novy;
  return true;
}

TStringList RadkySouboruParametru(const TTextyPoli& texty) {
  TStringList radky;
  radky.reserve(20);
  for (const std::size_t pole : kPoleRadku) radky.push_back(texty[pole]);
  return radky;
}

void UlozSouborParametru(const std::string& zvolene, const TTextyPoli& texty,
                         const std::function<bool(const std::string& cil)>& smi_nahradit) {
  const TStringList radky = RadkySouboruParametru(texty);
  // The lines go through OverRadkyParametru before the name is settled or the user is asked about
  // replacing a file.
  OverRadkyParametru(radky);
  const std::string cil = NazevSTxt(zvolene);
  // The question concerns cil, the name actually written after NazevSTxt; an empty callback writes
  // without asking, and a false answer writes nothing.
  if (smi_nahradit && !smi_nahradit(cil)) return;
  UlozTextovySoubor(cil, radky);
}

TParametry NactiSouborParametru(const std::filesystem::path& soubor) {
  TParametry novy;
  std::string znacka;
  // The value NactiTextovySoubor stores in znacka goes on to NactiParametry with the lines; errors
  // from either call reach the caller with nothing assigned.
  const TStringList radky = NactiTextovySoubor(soubor, &znacka);
  NactiParametry(radky, novy, znacka);
  return novy;
}

TForm2* Form2 = nullptr;

namespace {

constexpr int kVyskaPole = 21;

}  // namespace

TForm2::TForm2()
    : Formular("Nastavení", 466, 565),
      OpenDialog1(this, DruhDialogu::Otevrit, "Načíst soubor parametrů", {"Textové soubory (*.txt)", "*.txt"}),
      SaveDialog1(this, DruhDialogu::Ulozit, "Uložit soubor parametrů jako", {"Textový soubor (.txt)", "*.txt"}) {
  // Counts the labels made so far and gives each its slot in StaticText in order of creation.
  std::size_t dalsi = 0;
  const auto text = [&](const char* obsah, int x, int y, int sirka, int pixelu = 11, bool tucne = false,
                        bool podtrzene = false) {
    Popisek* p = new Popisek(this, obsah);
    NastavPismo(p, pixelu, tucne, podtrzene);
    // The label height follows the font: 17 px for 11-pixel text, 18 px for the 12-pixel headings.
    p->setGeometry(x, y, sirka, pixelu + 6);
    StaticText[dalsi++] = p;
  };
  const auto nadpis = [&](const char* obsah, int y) { text(obsah, 10, y, 446, 12, true); };
  const auto skupina = [&](const char* obsah, int x, int y, int sirka) { text(obsah, x, y, sirka, 11, false, true); };
  const auto pole = [&](int x, int y, int sirka) {
    Editace* e = new Editace(this);
    e->setGeometry(x, y, sirka, kVyskaPole);
    return e;
  };

  // The ellipsoids and the Ferro meridian.
  nadpis("Parametry referenčních elipsoidů ", 10);
  skupina("WGS84:", 18, 36, 200);
  text("Hlavní poloosa [m]:", 18, 60, 120);
  Edit8 = pole(134, 57, 92);
  text("Vedlejší poloosa [m]:", 18, 86, 120);
  Edit9 = pole(134, 83, 92);
  skupina("Besselův elipsoid:", 244, 36, 200);
  text("Hlavní poloosa [m]:", 244, 60, 120);
  Edit10 = pole(360, 57, 92);
  text("Vedlejší poloosa [m]:", 244, 86, 120);
  Edit11 = pole(360, 83, 92);
  skupina("Počátek soustavy geodetických souřadnic:", 18, 116, 300);
  text("Poledník Ferro [°]:", 18, 140, 120);
  Edit19 = pole(134, 137, 92);

  // The two keys, laid out alike: translations, rotations, scale change.
  const auto klic = [&](const char* nazev, int y, std::array<Editace**, 7> pole_klice) {
    nadpis(nazev, y);
    skupina("Translace:", 18, y + 26, 140);
    skupina("Rotace:", 168, y + 26, 140);
    skupina("Změna měřítka:", 318, y + 26, 140);
    const char* translace[3] = {"X [m]:", "Y [m]:", "Z [m]:"};
    const char* rotace[3] = {"X ['']:", "Y ['']:", "Z ['']:"};
    for (int i = 0; i < 3; ++i) {
      text(translace[i], 18, y + 50 + 26 * i, 44);
      *pole_klice[static_cast<std::size_t>(i)] = pole(62, y + 47 + 26 * i, 92);
    }
    for (int i = 0; i < 3; ++i) {
      text(rotace[i], 168, y + 50 + 26 * i, 44);
      *pole_klice[static_cast<std::size_t>(3 + i)] = pole(212, y + 47 + 26 * i, 92);
    }
    text("m:", 318, y + 50, 20);
    *pole_klice[6] = pole(338, y + 47, 118);
  };
  klic("Parametry transformace [Besselův elipsoid  ›››  elipsoid WGS84] ", 172,
       {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7});
  klic("Parametry transformace [elipsoid WGS84  ›››  Besselův elipsoid]", 320,
       {&Edit12, &Edit13, &Edit14, &Edit15, &Edit16, &Edit17, &Edit18});

  nadpis("Parametry dotransformace", 464);
  text("Počáteční velikost ohrady vyhledávání trigonometrických bodů [m]:", 18, 490, 350);
  Edit20 = pole(374, 487, 82);
  // Without Tahoma the label may not fit beside its field: it then wraps.
  Popisek* ohrada = StaticText[dalsi - 1];
  if (ohrada->fontMetrics().horizontalAdvance(ohrada->text()) > ohrada->width()) {
    ohrada->setWordWrap(true);
    // Two lines of 17 px need 34 px, and moving it 3 px higher keeps the text centred beside
    // Edit20.
    ohrada->setGeometry(18, 484, 350, 34);
  }

  Button3 = new Tlacitko(this, "Načíst [F1]");
  Button3->setGeometry(10, 530, 90, 27);
  Button4 = new Tlacitko(this, "Uložit [F2]");
  Button4->setGeometry(106, 530, 90, 27);
  Button2 = new Tlacitko(this, "Původní [F3]");
  Button2->setGeometry(270, 530, 90, 27);
  Button1 = new Tlacitko(this, "Nastavit [F4]");
  Button1->setGeometry(366, 530, 90, 27);

  // Tab order: Edit1 .. Edit11, "Nastavit", "Původní", Edit12 .. Edit19,
  // "Načíst", "Uložit", Edit20.
  const auto pole_ = Pole();
  // Pole() lists Edit1 .. Edit20 in order, so the first 11 entries are Edit1 .. Edit11 and entries
  // 11 .. 18 are Edit12 .. Edit19.
  std::vector<QWidget*> poradi(pole_.begin(), pole_.begin() + 11);
  poradi.push_back(Button1);
  poradi.push_back(Button2);
  poradi.insert(poradi.end(), pole_.begin() + 11, pole_.begin() + 19);
  poradi.push_back(Button3);
  poradi.push_back(Button4);
  poradi.push_back(Edit20);
  for (std::size_t i = 1; i < poradi.size(); ++i) setTabOrder(poradi[i - 1], poradi[i]);

  PriVytvoreni = [this] { FormCreate(); };
  PriZobrazeni = [this] { FormShow(); };
  PriKlavese = [this](int klic_, Qt::KeyboardModifiers) { FormKeyDown(klic_); };
  Button1->PriKliknuti = [this] { Button1Click(); };
  Button2->PriKliknuti = [this] { Button2Click(); };
  Button3->PriKliknuti = [this] { Button3Click(); };
  Button4->PriKliknuti = [this] { Button4Click(); };
}

std::array<Editace*, 20> TForm2::Pole() const {
  return {Edit1,  Edit2,  Edit3,  Edit4,  Edit5,  Edit6,  Edit7,  Edit8,  Edit9,  Edit10,
          Edit11, Edit12, Edit13, Edit14, Edit15, Edit16, Edit17, Edit18, Edit19, Edit20};
}

TTextyPoli TForm2::TextyPoli() const {
  TTextyPoli texty;
  const auto pole = Pole();
  for (std::size_t i = 0; i < pole.size(); ++i) texty[i] = pole[i]->Text();
  return texty;
}

void TForm2::NaplnPole() {
  const TTextyPoli texty = TextyParametru(parametry);
  const auto pole = Pole();
  for (std::size_t i = 0; i < pole.size(); ++i) pole[i]->NastavText(texty[i]);
}

void TForm2::FormCreate() {
  NaplnPole();
  NastavNahledKlaves(true);
}

void TForm2::FormShow() { Button1->setFocus(); }

void TForm2::FormKeyDown(int klic) {
  switch (klic) {
    case Qt::Key_F1: Button3->Klikni(); break;
    case Qt::Key_F2: Button4->Klikni(); break;
    case Qt::Key_F3: Button2->Klikni(); break;
    case Qt::Key_F4: Button1->Klikni(); break;
    default: break;
  }
}

void TForm2::Button1Click() {
  // The dialog closes only when the texts are accepted; on refusal the fields keep what was typed
  // so it can be corrected.
  if (!NastavZTextu(TextyPoli(), parametry)) {
    AktualniPlatforma().Zprava(this, "Nevhodný formát vstupních dat!", "Chyba nastavení");
    return;
  }
  Zavri();
}

void TForm2::Button2Click() {
  // Unlike Nastavit, this changes the global parameters at once, before the dialog is closed.
  NastavPuvodniParametry(parametry);
  NaplnPole();
}

void TForm2::Button3Click() {
  if (!OpenDialog1.Proved()) return;
  TParametry nove;
  try {
    nove = NactiSouborParametru(OpenDialog1.NazevSouboru());
  } catch (const std::exception& chyba) {
    AktualniPlatforma().Zprava(this, "Nevhodný formát vstupních dat!\n" + TextChyby(chyba), "Chyba");
    return;
  }
  // Assigned only after the whole file has been read, so a failed load leaves both parametry and
  // the fields as they were.
  parametry = nove;
  NaplnPole();
}

void TForm2::Button4Click() {
  if (!SaveDialog1.Proved()) return;
  const std::string zvoleny = SaveDialog1.NazevSouboru();
  try {
    // The field texts are saved as typed, so edits not yet applied with Nastavit are written too.
    UlozSouborParametru(zvoleny, TextyPoli(),
                        [&](const std::string& cil) { return SmiNahradit(this, zvoleny, cil); });
  } catch (const std::exception& chyba) {
    AktualniPlatforma().Zprava(this, "Nevhodný formát ukládaných dat!\n" + TextChyby(chyba), "Chyba");
  }
}
