// The CR-2005 quasigeoid grid: the height anomaly (quasigeoid above the
// ETRS89 ellipsoid, metres) at every node of a 1' x 1.5' mesh of ETRS89
// latitude and longitude, filled from the built-in table.
#pragma once

#include <vector>

#include "core/Definice.h"

// odlehlost[r][c]: row r steps along latitude, column c along longitude. The
// grid does not know where it lies (the lookup is given the origin and the
// steps) and tests no index: a reader keeps 0 <= r < radky, 0 <= c < sloupce.
class TMaticeOdlehlosti {
 public:
  // A grid of radek x sloupec zeros. Throws ChybaRozsahu for a negative count.
  explicit TMaticeOdlehlosti(int radek = 0, int sloupec = 0);

  // Resizes to radek rows of sloupec values: values inside both the old and
  // the new size stay, every other value is 0; (0, 0) releases the storage.
  // Throws ChybaRozsahu for a negative count and then changes nothing.
  void Velikost(int radek, int sloupec);

  // Velikost(0, 0).
  void Clear();

  // Sizes the grid to 175 x 306 and writes every node's built-in anomaly;
  // whatever the grid held before is gone.
  void NactiOdlehlost();

  int radky = 0;
  int sloupce = 0;
  std::vector<std::vector<Extended>> odlehlost;
};
