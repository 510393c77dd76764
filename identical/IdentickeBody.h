// Identical points: points known both in S-JTSK and in ETRS89, the built-in
// catalogue of them, and the selection of the catalogue points inside a square
// fence around a position in the S-JTSK plane that grows until it holds four.
#pragma once

#include <vector>

#include "core/Definice.h"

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
  // OverOhradu; also a position that is not a finite number, or fewer than
  // four records with numeric coordinates).
  void VytvorVyberem(const TSeznamBodu& IdentickeBody, TBod bod, Extended ohrada);

  // The same, also giving in indexy the catalogue index of every selected
  // record (ascending).
  void VytvorVyberem(const TSeznamBodu& IdentickeBody, TBod bod, Extended ohrada, std::vector<int>& indexy);

  std::vector<TIdentickyBod> body;
};

// Throws ChybaOhrady when a selection from IdentickeBody with this initial
// fence size could never be completed: ohrada not a positive number (or so
// small that the fence cannot grow), or a catalogue of fewer than four records.
void OverOhradu(const TSeznamBodu& IdentickeBody, Extended ohrada);
