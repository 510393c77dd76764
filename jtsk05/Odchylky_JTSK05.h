// The S-JTSK/05 deviation grid: one deviation pair per node of a 2 km mesh of
// the S-JTSK plane, filled from the built-in table.
#pragma once

#include <vector>

#include "core/Definice.h"

// One node: the deviations of S-JTSK Y and X [m]. With (Y, X) the node's
// S-JTSK position, S-JTSK/05 Y = Y + dY + 5000000, X = X + dX + 5000000.
struct TOdchylka {
  Extended dY = 0.0L;
  Extended dX = 0.0L;

  bool operator==(const TOdchylka&) const = default;
};

// odchylky[r][c]: row r steps along S-JTSK Y, column c along S-JTSK X. The
// container knows nothing of positions and tests no index: a reader keeps
// 0 <= r < radky and 0 <= c < sloupce.
class TMaticeOdchylek {
 public:
  // A grid of radek x sloupec zero pairs. Throws ChybaRozsahu for a negative count.
  explicit TMaticeOdchylek(int radek = 0, int sloupec = 0);

  // Resizes to radek rows of sloupec pairs: pairs inside both the old and the
  // new size stay, every other pair is (0, 0); radek = 0 leaves no rows (and
  // sloupce = sloupec). Throws ChybaRozsahu for a negative count and then
  // changes nothing.
  void Velikost(int radek, int sloupec);

  // Velikost(0, 0): no rows, no storage.
  void Clear();

  // Sizes the grid to 241 x 152 and writes every node's built-in pair;
  // whatever the grid held before is gone.
  void NactiOdchylky();

  int radky = 0;
  int sloupce = 0;
  std::vector<std::vector<TOdchylka>> odchylky;
};
