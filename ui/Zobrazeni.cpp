/*
 * Fills and draws the results window: an eight-column grid (ID, point number, three input and
 * three output coordinates) under a strip of group headings. ZobrazHlavicku writes row 0 and the
 * headings. ZobrazBody writes the point rows with decimals from DesetinyFormatu. The copy helpers
 * turn a rectangle of cells into tab- and CR LF-separated text for the clipboard. TForm4 reads the
 * shared seznam_vstup, seznam_vystup, nastaveni_prevodu and presnost_vystupu when it is shown and
 * after the precision dialog, and empties the grid when it closes. RozmistiNadpisy lays the
 * headings over their column groups again whenever the grid's columns move.
 */
#include "ui/Zobrazeni.h"

#include <algorithm>

#include <QPainter>
#include <QStyle>

#include "core/FormatCisel.h"
#include "platform/Platforma.h"
#include "ui/Presnost.h"
#include "ui/main.h"

TForm4* Form4 = nullptr;

namespace {

constexpr int kSloupcu = 8;
constexpr int kRadkuMeziZobrazenimi = 30;  // the header row and 29 body rows
constexpr int kVyskaNadpisu = 20;

}  // namespace

std::array<std::string, 3> HlavickaSloupcu(int format) {
  switch (format) {
    case fmtXYZ: return {"X [m]", "Y [m]", "Z [m]"};
    case fmtBLH: return {"B [°]", "L [°]", "H [m]"};
    case fmtXYH: return {"X [m]", "Y [m]", "H [m]"};
    default: return {};
  }
}

// Only the BLH form gets a meridian suffix. S-JTSK never gets one, and a system outside the switch
// gives an empty heading.
std::string NadpisStrany(int system, int format, int polednik) {
  std::string pripona;
  if (format == fmtBLH) {
    if (polednik == polGreenwich) pripona = "  [Greenwich]";
    if (polednik == polFerro) pripona = "  [Ferro]";
  }
  switch (system) {
    case sysWGS84: return "Elipsoid WGS84" + pripona;
    case sysBessel: return "Besselův elipsoid" + pripona;
    case sysJTSK: return "S-JTSK";
    default: return {};
  }
}

void ZobrazHlavicku(Mrizka& mrizka, Popisek& label1, Popisek& label2, Popisek& label3, TNastaveni nastaveni) {
  label1.NastavText("Info");
  mrizka.NastavBunku(0, 0, "ID");
  mrizka.NastavBunku(1, 0, "Číslo bodu");
  label2.NastavText(NadpisStrany(nastaveni.system_vstup, nastaveni.format_vstup, nastaveni.polednik_vstup));
  label3.NastavText(NadpisStrany(nastaveni.system_vystup, nastaveni.format_vystup, nastaveni.polednik_vystup));
  // Columns 2 .. 4 take the input side's headers and columns 5 .. 7 the output side's; an unknown
  // form writes three empty headers.
  const auto vstup = HlavickaSloupcu(nastaveni.format_vstup);
  const auto vystup = HlavickaSloupcu(nastaveni.format_vystup);
  for (int i = 0; i < 3; ++i) {
    mrizka.NastavBunku(2 + i, 0, vstup[static_cast<std::size_t>(i)]);
    mrizka.NastavBunku(5 + i, 0, vystup[static_cast<std::size_t>(i)]);
  }
}

void ZobrazBody(Mrizka& mrizka, const TSeznam& vstup, const TSeznam& vystup, TPresnost presnost,
                TNastaveni nastaveni) {
  // d holds the decimals for the input columns and e those for the output columns, each picked by
  // its side's form, so one TPresnost serves both sides.
  const auto d = DesetinyFormatu(nastaveni.format_vstup, presnost);
  const auto e = DesetinyFormatu(nastaveni.format_vystup, presnost);
  const int n = vstup.pocet();
  // The grid keeps its 30 rows (the header plus 29) while they are enough: 29 points fill rows 1
  // .. 29, while 30 points raise the count to 31. The count is never lowered here; FormClose puts
  // it back to 30.
  if (n >= kRadkuMeziZobrazenimi) mrizka.NastavPocetRadku(n + 1);
  for (int i = 0; i < n; ++i) {
    // Row 0 is the header, so point i sits on row i + 1, and its ID is that row number, counted
    // from 1.
    const int radek = i + 1;
    const TBod& a = vstup.body[static_cast<std::size_t>(i)];
    mrizka.NastavBunku(0, radek, std::to_string(radek));
    mrizka.NastavBunku(1, radek, a.cislo);
    mrizka.NastavBunku(2, radek, CisloNaTextPevne(a.x, d[0]));
    mrizka.NastavBunku(3, radek, CisloNaTextPevne(a.y, d[1]));
    mrizka.NastavBunku(4, radek, CisloNaTextPevne(a.z, d[2]));
    // Every route returns a list of the input's length; should one not, its
    // columns stay empty rather than being read past the end.
    if (i >= vystup.pocet()) continue;
    const TBod& b = vystup.body[static_cast<std::size_t>(i)];
    mrizka.NastavBunku(5, radek, CisloNaTextPevne(b.x, e[0]));
    mrizka.NastavBunku(6, radek, CisloNaTextPevne(b.y, e[1]));
    mrizka.NastavBunku(7, radek, CisloNaTextPevne(b.z, e[2]));
  }
}

void UkazAktualniBunku(Mrizka& mrizka, int bodu) {
  // Worked example: with 5 points, a current row of 7 falls back to row 1 and a row of 4 stays.
  // With 0 points, rows up to 1 stay, since max(0, 1) = 1.
  const int radek = mrizka.AktualniRadek() <= std::max(bodu, 1) ? mrizka.AktualniRadek() : 1;
  // The current column stays only when it can be seen together with column 0; otherwise column 0
  // is taken.
  const int sloupec = mrizka.SloupecVidetOdPrvniho(mrizka.AktualniSloupec()) ? mrizka.AktualniSloupec() : 0;
  mrizka.UkazAktualniBunku(sloupec, radek);
}

void SmazTabulku(Mrizka& mrizka) { mrizka.Vymaz(); }

std::string TextVyberu(const Mrizka& mrizka, const VyberMrizky& v) {
  std::string text;
  // Both row and column bounds are inclusive. A selection of columns 2 .. 4 on rows 1 .. 2 gives
  // two lines of three cells each, joined by one CR LF, with no line break at the end.
  for (int r = v.horni; r <= v.dolni; ++r) {
    if (r > v.horni) text += "\r\n";
    for (int s = v.levy; s <= v.pravy; ++s) {
      if (s > v.levy) text += '\t';
      text += mrizka.Bunka(s, r);
    }
  }
  return text;
}

std::string TextVsechRadku(const Mrizka& mrizka, int pocet) {
  if (pocet <= 0) return {};
  // Rows 1 .. pocet over every column, leaving out the header row 0. With pocet = 3 and 8 columns,
  // the text has three lines of eight cells each.
  return TextVyberu(mrizka, VyberMrizky{0, 1, mrizka.PocetSloupcu() - 1, pocet});
}

void KopirujVyber(Mrizka& mrizka) { AktualniPlatforma().NastavSchranku(TextVyberu(mrizka, mrizka.Vyber())); }

void KopirujVse(Mrizka& mrizka) {
  // The row count comes from seznam_vstup, not from the grid, so empty rows kept by the 30-row
  // minimum are not copied. With no list loaded, the clipboard gets an empty text.
  AktualniPlatforma().NastavSchranku(TextVsechRadku(mrizka, seznam_vstup ? seznam_vstup->pocet() : 0));
}

NadpisSkupiny::NadpisSkupiny(QWidget* rodic) : Popisek(rodic, "") {
  NastavPismo(this, 12, true);
  setAlignment(Qt::AlignCenter);
  setAutoFillBackground(true);
  // The Window role takes the Button colour, and autoFillBackground paints it, so the heading's
  // background has the button colour.
  QPalette barvy = palette();
  barvy.setColor(QPalette::Window, barvy.color(QPalette::Button));
  setPalette(barvy);
}

std::string NadpisSkupiny::ZobrazenyText() const {
  // Worked example: a heading 100 pixels wide inside leaves 100 - 2 * 2 = 96 pixels for the text,
  // and the room never goes below 0.
  const int misto = std::max(contentsRect().width() - 2 * kOkraj, 0);
  // Qt cuts between whole characters (grapheme clusters) and adds "…".
  return fontMetrics().elidedText(text(), Qt::ElideRight, misto).toStdString();
}

// The label's own painting is replaced so that the shown text is the cut one from ZobrazenyText,
// while text() keeps the whole.
void NadpisSkupiny::paintEvent(QPaintEvent*) {
  QPainter malir(this);
  style()->drawItemText(&malir, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(),
                        QString::fromStdString(ZobrazenyText()), foregroundRole());
}

TForm4::TForm4() : Formular("Převedené body", 846, 438) {
  // The heading strip over the column groups 0-1, 2-4 and 5-7; where the
  // headings stand comes from the columns (RozmistiNadpisy).
  Label1 = new NadpisSkupiny(this);
  Label1->NastavText("Info");
  Label2 = new NadpisSkupiny(this);
  Label3 = new NadpisSkupiny(this);
  Label4 = new NadpisSkupiny(this);

  // The grid has eight columns and 30 rows, and it is placed just below the heading strip of
  // kVyskaNadpisu pixels.
  StringGrid1 = new Mrizka(this, kSloupcu, kRadkuMeziZobrazenimi);
  StringGrid1->setGeometry(0, kVyskaNadpisu, 846, 365);
  StringGrid1->NastavSirkuSloupce(0, 46);
  for (int s = 1; s < kSloupcu; ++s) StringGrid1->NastavSirkuSloupce(s, 110);
  StringGrid1->NastavVyskuRadku(18);

  Button4 = new Tlacitko(this, "Přesnost [F1]");
  Button4->setGeometry(8, 400, 110, 28);
  Button2 = new Tlacitko(this, "Kopírovat výběr [F2]");
  Button2->setGeometry(468, 400, 130, 28);
  Button1 = new Tlacitko(this, "Kopírovat vše [F3]");
  Button1->setGeometry(604, 400, 120, 28);
  Button3 = new Tlacitko(this, "Ukončit [Esc]");
  Button3->setGeometry(730, 400, 108, 28);
  // The focus moves from the grid to Kopírovat vše, then Ukončit, Kopírovat výběr and Přesnost;
  // this is not the order in which the buttons stand on screen.
  setTabOrder(StringGrid1, Button1);
  setTabOrder(Button1, Button3);
  setTabOrder(Button3, Button2);
  setTabOrder(Button2, Button4);

  PriZobrazeni = [this] { FormShow(); };
  PriZavreni = [this] { FormClose(); };
  PriKlavese = [this](int klic, Qt::KeyboardModifiers) { FormKeyDown(klic); };
  StringGrid1->PriKresleniBunky = [this](int s, int r, const QRect& o, StavBunky stav, Platno& p) {
    StringGrid1DrawCell(s, r, o, stav, p);
  };
  // The headings are laid out again each time the grid's columns shift; the call right after
  // places them once at the start.
  StringGrid1->PriPosunuSloupcu = [this] { RozmistiNadpisy(); };
  RozmistiNadpisy();
  Button4->PriKliknuti = [this] { Button4Click(); };
  Button2->PriKliknuti = [this] { Button2Click(); };
  Button1->PriKliknuti = [this] { Button1Click(); };
  Button3->PriKliknuti = [this] { Button3Click(); };
}

TForm4::~TForm4() {
  // The controls outlive this part of the window: closing and deleting them
  // lays the grid out again, which must not reach back into it.
  StringGrid1->PriPosunuSloupcu = nullptr;
}

void TForm4::FormShow() {
  Button3->setFocus();
  // The header is written before the rows, and UkazAktualniBunku runs only after the rows are in
  // place.
  ZobrazHlavicku(*StringGrid1, *Label1, *Label2, *Label3, nastaveni_prevodu);
  ZobrazBodyPrevodu();
  UkazAktualniBunku(*StringGrid1, seznam_vstup ? seznam_vstup->pocet() : 0);
  NastavNahledKlaves(true);
}

void TForm4::ZobrazBodyPrevodu() {
  const TSeznam zadny;
  ZobrazBody(*StringGrid1, seznam_vstup ? *seznam_vstup : zadny, seznam_vystup ? *seznam_vystup : zadny,
             presnost_vystupu, nastaveni_prevodu);
}

void TForm4::RozmistiNadpisy() {
  const std::array<NadpisSkupiny*, 3> nadpisy{Label1, Label2, Label3};
  // This holds the first column of each group, with kSloupcu as the end of the last: group i
  // covers columns prvni_sloupec[i] up to, but not including, prvni_sloupec[i + 1].
  const std::array<int, 4> prvni_sloupec{0, 2, 5, kSloupcu};
  const int x = StringGrid1->x();
  // The groups meet in view, so each heading begins where the one before
  // ended; the grid's frame left of the cells goes with the first in view.
  int levy = x;
  for (std::size_t i = 0; i < nadpisy.size(); ++i) {
    const int po = x + StringGrid1->HraniceSloupce(prvni_sloupec[i + 1]);
    // A group counts as seen when its end boundary lies right of its start boundary. A hidden
    // group leaves levy unchanged, so the next seen heading begins where the last seen one ended.
    const bool videt = po > x + StringGrid1->HraniceSloupce(prvni_sloupec[i]);
    nadpisy[i]->setVisible(videt);
    if (!videt) continue;
    nadpisy[i]->setGeometry(levy, 0, po - levy, kVyskaNadpisu);
    levy = po;
  }
  // Label4 fills the room from the end of the last seen group to the window's right edge.
  Label4->setGeometry(levy, 0, width() - levy, kVyskaNadpisu);
}

void TForm4::FormClose() {
  // The cells are emptied and the row count goes back to 30, so the next showing starts from the
  // small grid whatever the last conversion held. The focus then returns to the main window's
  // Uložit button, when that window exists.
  SmazTabulku(*StringGrid1);
  StringGrid1->NastavPocetRadku(kRadkuMeziZobrazenimi);
  if (Form1) Form1->Button4->setFocus();
}

void TForm4::FormKeyDown(int klic) {
  switch (klic) {
    case Qt::Key_F1: Button4->Klikni(); break;
    case Qt::Key_F2: Button2->Klikni(); break;
    case Qt::Key_F3: Button1->Klikni(); break;
    case Qt::Key_Escape: Button3->Klikni(); break;
    default: break;
  }
}

void TForm4::StringGrid1DrawCell(int sloupec, int radek, const QRect& obdelnik, StavBunky, Platno& platno) {
  const std::string text = StringGrid1->Bunka(sloupec, radek);
  const Zarovnani puvodni = platno.Zarovnani_();
  // The rectangle's right edge, as the first pixel past the cell.
  const int vpravo = obdelnik.left() + obdelnik.width();
  platno.VyplnPozadi(obdelnik);
  // Header cells are centred on the cell's middle; all other cells are right-aligned 2 pixels from
  // the right edge. Both kinds start 2 pixels below the top.
  if (radek == 0) {
    platno.NastavZarovnani(Zarovnani::NaStred);
    platno.Pis(obdelnik, obdelnik.left() + obdelnik.width() / 2, obdelnik.top() + 2, text);
  } else {
    platno.NastavZarovnani(Zarovnani::Vpravo);
    platno.Pis(obdelnik, vpravo - 2, obdelnik.top() + 2, text);
  }
  // The canvas alignment is restored, so later drawing on the same Platno does not inherit this
  // cell's alignment.
  platno.NastavZarovnani(puvodni);
}

void TForm4::Button4Click() {
  if (Form3) Form3->ZobrazModalne();
  // The rows are written again with whatever presnost_vystupu now holds; Původní in the precision
  // dialog changes it at once, even when Nastavit is not pressed.
  ZobrazBodyPrevodu();
}

void TForm4::Button2Click() { KopirujVyber(*StringGrid1); }

void TForm4::Button1Click() { KopirujVse(*StringGrid1); }

void TForm4::Button3Click() { Zavri(); }
