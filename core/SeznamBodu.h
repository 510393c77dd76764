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
  // nothing changes. Otherwise the list loses its points beyond the line
  // count, and once every line is read the count is the line count. The
  // first bad line in the file stops the reading with its error (ChybaIndexu
  // or ChybaKonverze, thrown as ChybaNaRadku: its MistoVSouboru names the
  // line and says in Czech what is wrong there): the points read before it
  // replace the list's first points, the points the list held from it on
  // stay, and the list grows only by the points read (an empty list holds
  // just those). The lines of an empty list are read on all cores.
  void NactiSeznam(const TStringList& radky);

  // The list as coordinate file lines: right-aligned columns joined by three
  // blanks, the number column only with ukladatCislo, x, y, z as fixed number
  // text with presnX, presnY, presnZ decimals; formatted on all cores. Throws
  // NeplatnaOperace when a coordinate's nearest integer lies outside the
  // 64-bit range.
  TStringList UlozSeznam(int presnX, int presnY, int presnZ, bool ukladatCislo) const;

  std::vector<TBod> body;
};

// True when a point of the list does not fit the input form (format_vstup
// only): BLH needs B in [-90, 90], L in [0, 360] (degrees), h >= 0; plane
// needs X in [930000, 1232000], Y in [428000, 908000], H >= 0; XYZ always fits.
bool NevhodnyVstup(const TSeznam& seznam, TNastaveni nastaveni);

// Global key, stage 1: the input list (degrees for BLH) -> Bessel geocentric
// X, Y, Z with the points' numbers. Reads system_vstup, format_vstup,
// polednik_vstup; the caller's parameter set is not changed.
TSeznam PrevedNaBesselXYZ(const TSeznam& vstup, TNastaveni nastaveni, TParametry parametry);

// Global key, stage 2: Bessel geocentric X, Y, Z -> the output system and form
// (degrees for BLH). Reads system_vystup, format_vystup, polednik_vystup.
TSeznam PrevedZBesselXYZ(const TSeznam& vstup, TNastaveni nastaveni, TParametry parametry);

// Global key with Jung's additional transformation between WGS84 (ETRS89)
// and S-JTSK with normal heights; the direction follows system_vstup.
// Throws ChybaOhrady before the first point when parametry.ohrada can never
// give a fence of four identical points (not a positive number).
TSeznam PrevedDotransformaci(const TSeznam& vstup, TNastaveni nastaveni, TParametry parametry);

// The ETRS89/ETRF2000 realisation through S-JTSK/05 and the quasigeoid,
// between WGS84 (ETRS89) and S-JTSK with normal heights; the direction
// follows system_vstup.
TSeznam PrevedETRF2000(const TSeznam& vstup, TNastaveni nastaveni, TParametry parametry);

// A conversion of the whole list by the method of the settings (metoda): the
// new list, of the input's length and order. The global key runs its two
// stages through Bessel geocentric coordinates.
TSeznam PrevedMetodou(const TSeznam& vstup, TNastaveni nastaveni, TParametry parametry);
