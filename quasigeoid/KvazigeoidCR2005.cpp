/*
 * Sizes and fills the quasigeoid grid. Velikost rejects a negative count before it touches
 * storage, then resizes and records the counts. Clear and NactiOdlehlost both go through it, and
 * the table load writes every node after sizing to the table.
 */
#include "quasigeoid/KvazigeoidCR2005.h"

#include "core/Chyby.h"
#include "core/VestaveneTabulky.h"

TMaticeOdlehlosti::TMaticeOdlehlosti(int radek, int sloupec) { Velikost(radek, sloupec); }

void TMaticeOdlehlosti::Velikost(int radek, int sloupec) {
  if (radek < 0 || sloupec < 0) throw ChybaRozsahu();
  if (radek == 0) {
    // Swapping with an empty vector gives up the capacity as well, which clear() would keep.
    std::vector<std::vector<Extended>>().swap(odlehlost);
  } else {
    odlehlost.resize(static_cast<std::size_t>(radek));
    for (auto& radka : odlehlost) {
      radka.resize(static_cast<std::size_t>(sloupec), 0.0L);
      if (sloupec == 0) radka.shrink_to_fit();
    }
  }
  radky = radek;
  sloupce = sloupec;
}

void TMaticeOdlehlosti::Clear() { Velikost(0, 0); }

void TMaticeOdlehlosti::NactiOdlehlost() {
  namespace t = varkona::tabulky;
  Velikost(t::kRadkyOdlehlosti, t::kSloupceOdlehlosti);
  for (int r = 0; r < t::kRadkyOdlehlosti; ++r) {
    auto& radka = odlehlost[static_cast<std::size_t>(r)];
    for (int c = 0; c < t::kSloupceOdlehlosti; ++c) radka[static_cast<std::size_t>(c)] = t::odlehlosti[r][c];
  }
}
