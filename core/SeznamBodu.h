// The point list: the unit of work of every conversion and the carrier of
// grid nodes for interpolation; its coordinate-file reader and writer, the
// input check and the conversion drivers of the three methods.
#pragma once

#include <vector>

#include "core/Definice.h"

class TSeznam {
 public:
  // A list of pocet zero points. Throws ChybaRozsahu for a negative count.
  explicit TSeznam(int pocet = 0);

  int pocet() const { return static_cast<int>(body.size()); }

  // Sets the count: points below both counts stay, added points are zero
  // points. Throws ChybaRozsahu for a negative count and changes nothing.
  void Velikost(int pocet);

  // Empties the list.
  void Clear() { body.clear(); }

  // Overwrites the point at index poradi; an index outside the list does nothing.
  void VlozBod(int poradi, const TBod& bod);

  // Appends a copy of bod (which may be a point of this list).
  void PridejBod(TBod bod);

  // Empties the number of every point.
  void SmazCislo();

  // Fills the list from coordinate file lines, one point a line. No lines:
  // nothing changes. Otherwise the count becomes the line count first; the
  // first bad line stops the reading with its error (ChybaIndexu or
  // ChybaKonverze), leaving the points read before it and the points the
  // list held from it on.
  void NactiSeznam(const TStringList& radky);

  // The list as coordinate file lines: right-aligned columns joined by three
  // blanks, the number column only with ukladatCislo, x, y, z as fixed number
  // text with presnX, presnY, presnZ decimals. Throws NeplatnaOperace when a
  // coordinate's nearest integer lies outside the 64-bit range.
  TStringList UlozSeznam(int presnX, int presnY, int presnZ, bool ukladatCislo) const;

  std::vector<TBod> body;
};
