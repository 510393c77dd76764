// Identical points: points known both in S-JTSK and in ETRS89, the built-in
// catalogue of them, and the selection of the catalogue points inside a square
// fence around a position in the S-JTSK plane that grows until it holds four.
#pragma once

#include <vector>

#include "core/Definice.h"

class TMrizkaKatalogu;

// One identical point: S-JTSK Y and X (Y first), ETRS89 geocentric X, Y, Z and
// the height anomaly there (the quasigeoid above the ETRS89 ellipsoid); metres.
struct TIdentickyBod {
  Extended Y_jtsk = 0.0L;
  Extended X_jtsk = 0.0L;
  Extended X_wgs = 0.0L;
  Extended Y_wgs = 0.0L;
  Extended Z_wgs = 0.0L;
  Extended odlehlost = 0.0L;

  bool operator==(const TIdentickyBod&) const = default;
};

// A list of identical points: the catalogue, or a selection of copies of its
// records (never references into it).
class TSeznamBodu {
 public:
  // A list of pocet all-zero records. Throws ChybaRozsahu for a negative count.
  explicit TSeznamBodu(int pocet = 0);

  int pocet() const { return static_cast<int>(body.size()); }

  // Sets the count: records below both counts stay, added records are all
  // zero. Throws ChybaRozsahu for a negative count and changes nothing.
  void Velikost(int pocet);

  // Empties the list.
  void Clear() { Velikost(0); }

  // Makes the list the built-in catalogue of 3071 records in catalogue order,
  // whatever it held before.
  void NactiIdentickeBody();

  // Appends a copy of bod (which may be a record of this list).
  void PridejBod(TIdentickyBod bod);

  // Replaces the content with copies of the records of IdentickeBody that lie
  // inside the first square fence around (bod.x = S-JTSK X, bod.y = S-JTSK Y)
  // holding four or more: half-width ohrada / 2 first, then 1.2 times the
  // previous one, both coordinate tests inclusive; records in catalogue order.
  // A copy lying exactly on the position is moved by 0.0001 m in both
  // coordinates. bod.cislo and bod.z are not read. Throws ChybaOhrady, leaving
  // the list as it was, when no fence can ever hold four records (see
  // OverOhradu; also a position coordinate that is not a number, or fewer
  // than four records whose differences from the position are numbers).
  void VytvorVyberem(const TSeznamBodu& IdentickeBody, TBod bod, Extended ohrada);

  // The same, also giving in indexy the catalogue index of every selected
  // record (ascending).
  void VytvorVyberem(const TSeznamBodu& IdentickeBody, TBod bod, Extended ohrada, std::vector<int>& indexy);

  // The same, looking only into the cells of mrizka near the position instead
  // of scanning the whole catalogue; the same records in the same order. A
  // mrizka made for another catalogue is not used.
  void VytvorVyberem(const TSeznamBodu& IdentickeBody, TBod bod, Extended ohrada, std::vector<int>& indexy,
                     const TMrizkaKatalogu& mrizka);

  std::vector<TIdentickyBod> body;

 private:
  void Vyber(const TSeznamBodu& IdentickeBody, TBod bod, Extended ohrada, std::vector<int>& indexy,
             const TMrizkaKatalogu* mrizka);
};

// Throws ChybaOhrady when a selection from IdentickeBody with this initial
// fence size could never be completed: ohrada not a positive number (or so
// small that the fence cannot grow), or a catalogue of fewer than four records.
void OverOhradu(const TSeznamBodu& IdentickeBody, Extended ohrada);

// Square cells over the S-JTSK positions of one catalogue's records, each
// listing its records in catalogue order: a selection then looks at the
// records near its position only. Made once for a conversion request; the
// catalogue must outlive it and stay unchanged.
class TMrizkaKatalogu {
 public:
  explicit TMrizkaKatalogu(const TSeznamBodu& IdentickeBody);

  // True when this grid was made for this very list, of its present length.
  bool PlatiPro(const TSeznamBodu& IdentickeBody) const;

 private:
  friend class TSeznamBodu;

  // The fourth smallest r = max(|dY|, |dX|) over the records whose r is a
  // number, and how many such records there are; false when the position is
  // not a finite number or lies far outside the grid (the caller scans).
  bool CtvrtyNejblizsi(TBod bod, Extended& ctvrty, int& ciselnych) const;

  // Every record that can lie within e of the position in both coordinates
  // (and perhaps some more), ascending; false as above, or for a huge e.
  bool Kandidati(TBod bod, Extended e, std::vector<int>& kandidati) const;

  // The number of the cell that a coordinate falls in, counting from the
  // grid corner minimum.
  long long Bunka(Extended hodnota, Extended minimum) const;

  const TSeznamBodu* katalog_;
  std::size_t pocet_;
  Extended minY_ = 0.0L, minX_ = 0.0L;  // corner of cell [0][0]
  long long radky_ = 0, sloupce_ = 0;   // cells along Y and along X
  // The records of cell (r, s) are indexy_[zacatky_[k]] up to before
  // indexy_[zacatky_[k + 1]], k = r * sloupce_ + s.
  std::vector<int> zacatky_;
  std::vector<int> indexy_;
  // Records whose position is not a finite number or lies very far away:
  // looked at by every selection.
  std::vector<int> mimo_;
};
