// The results table "Převedené body": input and output points side by side,
// copied to the clipboard as tab-separated text.
#pragma once

#include <array>
#include <string>

#include "core/Definice.h"
#include "core/SeznamBodu.h"
#include "platform/Formular.h"
#include "platform/Mrizka.h"
#include "platform/Ovladace.h"

// The header texts of a side's three coordinate columns, by its form.
std::array<std::string, 3> HlavickaSloupcu(int format);

// The heading over a side: "Elipsoid WGS84" or "Besselův elipsoid" with
// "  [Greenwich]" or "  [Ferro]" for the BLH form, or "S-JTSK".
std::string NadpisStrany(int system, int format, int polednik);

// Writes the header row and the three heading labels.
void ZobrazHlavicku(Mrizka& mrizka, Popisek& label1, Popisek& label2, Popisek& label3, TNastaveni nastaveni);

// Writes one body row per point: the ID, the input point's number, the input
// and the output coordinates with the decimals of their forms. With 30 or
// more points the row count becomes n + 1 first; rows after the last point
// are not touched. A coordinate that cannot be written (NeplatnaOperace)
// ends the writing; the rows before it stay written.
void ZobrazBody(Mrizka& mrizka, const TSeznam& vstup, const TSeznam& vystup, TPresnost presnost,
                TNastaveni nastaveni);

// Opens the view on the points at the first row and the first column: the
// current cell becomes the whole selection and is scrolled into view from
// there; a current cell below the last of the `bodu` point rows (one left by
// a longer table) returns to the first row, in its column, and one whose
// column cannot be seen beside the first (columns widened by the user)
// returns to the first column, in its row.
void UkazAktualniBunku(Mrizka& mrizka, int bodu);

// Empties every cell, the header row included (the row count stays).
void SmazTabulku(Mrizka& mrizka);

// The text of a rectangle of cells: within a row the cell texts with a
// tabulator between neighbours, CR LF between rows, nothing after the last.
std::string TextVyberu(const Mrizka& mrizka, const VyberMrizky& vyber);

// The text of body rows 1 .. pocet, all columns, laid out as a selection;
// empty for no rows.
std::string TextVsechRadku(const Mrizka& mrizka, int pocet);

// The selected cells, and all point rows (as many as seznam_vstup has
// points), onto the clipboard.
void KopirujVyber(Mrizka& mrizka);
void KopirujVse(Mrizka& mrizka);

// A heading over a group of the grid's columns. A text wider than the room
// its columns leave in view is cut at a character and ends with "…"; Text()
// stays the whole text.
class NadpisSkupiny : public Popisek {
 public:
  explicit NadpisSkupiny(QWidget* rodic);
  std::string ZobrazenyText() const;  // what the heading shows of its text

  // Pixels the shown text keeps from either end of the heading.
  static constexpr int kOkraj = 2;

 protected:
  void paintEvent(QPaintEvent* udalost) override;
};

class TForm4 : public Formular {
 public:
  TForm4();
  ~TForm4() override;

  void FormShow();
  void FormClose();
  void FormKeyDown(int klic);
  void StringGrid1DrawCell(int sloupec, int radek, const QRect& obdelnik, StavBunky stav, Platno& platno);
  void Button4Click();  // "Přesnost [F1]": the precision dialog, then the rows again
  void Button2Click();  // "Kopírovat výběr [F2]"
  void Button1Click();  // "Kopírovat vše [F3]"
  void Button3Click();  // "Ukončit [Esc]"

  NadpisSkupiny* Label1;
  NadpisSkupiny* Label2;
  NadpisSkupiny* Label3;
  NadpisSkupiny* Label4;  // no text: closes the strip right of the columns
  Mrizka* StringGrid1;
  Tlacitko* Button4;
  Tlacitko* Button2;
  Tlacitko* Button1;
  Tlacitko* Button3;

 private:
  // Writes the rows of the last conversion (seznam_vstup, seznam_vystup,
  // nastaveni_prevodu) with the current presnost_vystupu; a missing list
  // counts as empty.
  void ZobrazBodyPrevodu();
  // Lays the heading strip over the columns as they stand in view: each
  // heading over the part of its column group that can be seen, hidden
  // while none of it can, Label4 over the rest up to the window's edge.
  void RozmistiNadpisy();
};

extern TForm4* Form4;
