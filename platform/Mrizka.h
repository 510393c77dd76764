// A grid of text cells with one fixed header row (row 0) that stays in
// view, a rectangular selection of body cells and cells drawn by the window
// that owns the grid. Cells live in one model, never one widget per cell, so
// a grid of a hundred thousand rows scrolls as easily as one of thirty.
// Coordinates are (sloupec, radek), 0-based, row 0 being the header row.
// Tab and Shift+Tab leave the grid for the next control; the arrow keys move
// between cells. A horizontal scroll bar stands whenever the columns are
// wider than the cells' part of the grid; the vertical one always.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QColor>
#include <QRect>
#include <QTableView>

class QPainter;
class ModelMrizky;

// Where the x given to Platno::Pis stands against the text.
enum class Zarovnani { Vlevo, NaStred, Vpravo };

// The drawing surface of one cell while it is being drawn: the brush holds
// the cell's background and the pen its text colour.
class Platno {
 public:
  Platno(QPainter& malir, QColor pozadi, QColor popredi, QFont pismo);
  void VyplnPozadi(const QRect& obdelnik);
  Zarovnani Zarovnani_() const { return zarovnani_; }
  void NastavZarovnani(Zarovnani zarovnani) { zarovnani_ = zarovnani; }
  // Draws the text with its top at y and its left end, centre or right end
  // (by the alignment) at x, clipped to `orez`.
  void Pis(const QRect& orez, int x, int y, const std::string& text);
  QPainter& Malir() { return malir_; }

 private:
  QPainter& malir_;
  QColor pozadi_;
  QColor popredi_;
  Zarovnani zarovnani_ = Zarovnani::Vlevo;
};

struct StavBunky {
  bool pevna = false;     // the header row
  bool vybrana = false;   // inside the selection
  bool zamerena = false;  // the current cell while the grid has the focus
};

// The selected rectangle of body cells, inclusive bounds.
struct VyberMrizky {
  int levy = 0, horni = 1, pravy = 0, dolni = 1;
  bool operator==(const VyberMrizky&) const = default;
};

class Mrizka : public QTableView {
 public:
  Mrizka(QWidget* rodic, int sloupcu, int radku);
  ~Mrizka() override;

  int PocetSloupcu() const;
  int PocetRadku() const;  // the header row included
  // At least 2 (the header row and one body row). A current cell whose row
  // goes returns to the first body row, in its column.
  void NastavPocetRadku(int radku);

  std::string Bunka(int sloupec, int radek) const;
  void NastavBunku(int sloupec, int radek, const std::string& text);
  void Vymaz();  // every cell empty, the header row included

  // Sizes of cells in pixels, the grid line after each cell not included.
  void NastavSirkuSloupce(int sloupec, int sirka);
  int SirkaSloupce(int sloupec) const;
  void NastavVyskuRadku(int vyska);

  // The selection; without one made by the user, the current cell alone.
  VyberMrizky Vyber() const;
  void NastavVyber(const VyberMrizky& vyber);
  int AktualniSloupec() const;
  int AktualniRadek() const;
  // Makes (sloupec, radek) the current cell and the whole selection, and
  // scrolls from the first row and the first column just far enough to
  // show it.
  void UkazAktualniBunku(int sloupec, int radek);
  // True when the column fits whole into the view beside the columns before
  // it, the first one at the left edge.
  bool SloupecVidetOdPrvniho(int sloupec) const;
  // The x, in the grid's coordinates, at which column `sloupec` begins in
  // view (for PocetSloupcu(), at which the last one ends), held within the
  // cells' part of the grid: a column scrolled out to the left gives that
  // part's left edge, one beyond its right edge that part's right edge.
  int HraniceSloupce(int sloupec) const;

  // Runs whenever the columns may have moved in view: a column resized, the
  // grid scrolled sideways or resized.
  std::function<void()> PriPosunuSloupcu;

  // Draws one cell; without it a cell shows its text at its top left. The
  // grid then frames the current cell while it has the focus.
  std::function<void(int sloupec, int radek, const QRect& obdelnik, StavBunky stav, Platno& platno)>
      PriKresleniBunky;

  // Used by the drawing parts of the grid.
  void KresliBunku(QPainter& malir, int sloupec, int radek, const QRect& obdelnik, StavBunky stav);

 protected:
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;

 private:
  void SloupcePosunuty();

  std::unique_ptr<ModelMrizky> model_;
};
