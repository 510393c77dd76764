// The results table "Převedené body": input and output points side by side,
// copied to the clipboard as tab-separated text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include "core/Definice.h"
#include "core/SeznamBodu.h"

// The cell texts of the table: row 0 is the header row, the others the body
// rows; eight columns. A row keeps its cells in one text joined by
// tabulators, so a table of 100,000 points is a few megabytes and copying
// whole rows is joining them.
class TMrizka {
 public:
  static constexpr int kSloupcu = 8;
  static constexpr int kVychoziRadky = 30;  // the header row and 29 body rows

  TMrizka() : radky_(kVychoziRadky) {}

  int PocetRadku() const { return static_cast<int>(radky_.size()); }
  // Rows added are empty; rows past the new count are dropped.
  void NastavPocetRadku(int pocet) { radky_.resize(static_cast<std::size_t>(pocet < 1 ? 1 : pocet)); }

  std::string_view Bunka(int radek, int sloupec) const;
  void NastavBunku(int radek, int sloupec, std::string_view text);
  void NastavRadek(int radek, const std::array<std::string_view, kSloupcu>& bunky);
  // The cells of a row joined by tabulators (seven tabulators for an empty row).
  std::string_view TextRadku(int radek) const;
  // Every cell of every row, the header row included, becomes empty.
  void Smaz();

 private:
  struct Radek {
    std::string text;  // cells joined by tabulators; empty: every cell empty
    std::array<std::uint32_t, kSloupcu> zacatky{};
  };
  std::vector<Radek> radky_;
};

// A rectangle of body cells, inclusive bounds.
struct TVyber {
  int horni = 1, dolni = 1, levy = 0, pravy = 0;
};

// The header texts of a side's three coordinate columns, by its form.
std::array<std::string, 3> HlavickaSloupcu(int format);

// The heading over a side: "Elipsoid WGS84" or "Besselův elipsoid" with
// "  [Greenwich]" or "  [Ferro]" for the BLH form, or "S-JTSK".
std::string NadpisStrany(int system, int format, int polednik);

// The decimals of x, y, z of a side, by its form; zeros for an unknown form.
std::array<int, 3> DesetinyFormatu(int format, const TPresnost& presnost);

// Writes the header row and the texts of the three heading labels.
void ZobrazHlavicku(TMrizka& mrizka, std::string& label1, std::string& label2, std::string& label3,
                    TNastaveni nastaveni);

// Writes one body row per point (the ID, the input point's number, the
// input and the output coordinates with the decimals of their forms) and
// makes room for them: with 30 or more points the row count becomes n + 1.
// Rows after the last point are not touched. A coordinate that cannot be
// written (NeplatnaOperace) ends the writing; the rows before it stay.
void ZobrazBody(TMrizka& mrizka, const TSeznam& vstup, const TSeznam& vystup, TPresnost presnost,
                TNastaveni nastaveni);

// Empties every cell, the header row included (the row count stays).
void SmazTabulku(TMrizka& mrizka);

// The text of a selection: within a row the cell texts with a tabulator
// between neighbours, CR LF between rows, nothing after the last row.
std::string TextVyberu(const TMrizka& mrizka, TVyber vyber);

// The text of the first `pocet` body rows, all eight columns each, laid out
// as a selection.
std::string TextVsechRadku(const TMrizka& mrizka, int pocet);

// The table's cells as seen by the view: the body rows of the grid are the
// model's rows, its header row is the horizontal header. Texts are turned
// into QStrings only for the cells on screen, so the view stays as quick
// with 100,000 points as with ten.
class TModelMrizky : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  const TMrizka& mrizka() const { return mrizka_; }

  // Runs a change of the grid; the view is told afterwards, also when the
  // change ends with an error.
  template <class Zmena>
  void Zmen(Zmena&& zmena) {
    beginResetModel();
    struct Konec {
      TModelMrizky* model;
      ~Konec() { model->endResetModel(); }
    } konec{this};
    zmena(mrizka_);
  }

  int rowCount(const QModelIndex& rodic = {}) const override;
  int columnCount(const QModelIndex& rodic = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int sekce, Qt::Orientation smer, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  TMrizka mrizka_;
};

// Draws a body cell's text right-aligned, 2 pixels from the cell's right
// edge and 2 below its top, over the filled background.
class TKresleniBunky : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& volby, const QModelIndex& index) const override;
};
