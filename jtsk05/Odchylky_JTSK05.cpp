/*
 * Sizes and fills the deviation grid: Velikost keeps radky and sloupce in step with the nested
 * vectors, and NactiOdchylky sizes through it before copying each node's table pair, the first
 * value into dY and the second into dX.
 */
#include "jtsk05/Odchylky_JTSK05.h"

#include "core/Chyby.h"
#include "core/VestaveneTabulky.h"

TMaticeOdchylek::TMaticeOdchylek(int radek, int sloupec) { Velikost(radek, sloupec); }

void TMaticeOdchylek::Velikost(int radek, int sloupec) {
  // Checked before any change, so a refused size leaves the grid untouched.
  if (radek < 0 || sloupec < 0) throw ChybaRozsahu();
  if (radek == 0) {
    // Swapping with an empty vector frees the storage, which clear alone would keep.
    std::vector<std::vector<TOdchylka>>().swap(odchylky);
  } else {
    odchylky.resize(static_cast<std::size_t>(radek));
    for (auto& radka : odchylky) {
      radka.resize(static_cast<std::size_t>(sloupec));
      if (sloupec == 0) radka.shrink_to_fit();
    }
  }
  radky = radek;
  sloupce = sloupec;
}

void TMaticeOdchylek::Clear() { Velikost(0, 0); }

void TMaticeOdchylek::NactiOdchylky() {
  namespace t = varkona::tabulky;
  Velikost(t::kRadkyOdchylek, t::kSloupceOdchylek);
  for (int r = 0; r < t::kRadkyOdchylek; ++r)
    for (int c = 0; c < t::kSloupceOdchylek; ++c) {
      TOdchylka& uzel = odchylky[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      uzel.dY = t::odchylky[r][c][0];
      uzel.dX = t::odchylky[r][c][1];
    }
}
