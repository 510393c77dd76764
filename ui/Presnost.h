// The output precision dialog "Přesnost": the number of decimals of every
// output coordinate, picked as the step of the last decimal place.
#pragma once

#include <array>

#include "core/Definice.h"

// Items of the lists, index 0 to 4: a metre list gives 1 to 5 decimals, a
// degree list 6 to 10.
inline constexpr std::array<const char*, 5> kPolozkyMetru = {"0,1 m", "0,01 m", "0,001 m", "0,0001 m",
                                                             "0,00001 m"};
inline constexpr std::array<const char*, 5> kPolozkyStupnu = {"0,000001 °", "0,0000001 °", "0,00000001 °",
                                                              "0,000000001 °", "0,0000000001 °"};

// The nine lists, ComboBox1 .. ComboBox9, with the field each sets and
// whether it is a degree list (ComboBox4, ComboBox5: B and L).
struct TSeznamPresnosti {
  int TPresnost::*pole;
  bool stupne;
};
inline constexpr std::array<TSeznamPresnosti, 9> kSeznamyPresnosti = {{
    {&TPresnost::xyz_x, false}, {&TPresnost::xyz_y, false}, {&TPresnost::xyz_z, false},
    {&TPresnost::blh_b, true},  {&TPresnost::blh_l, true},  {&TPresnost::blh_h, false},
    {&TPresnost::xyh_x, false}, {&TPresnost::xyh_y, false}, {&TPresnost::xyh_h, false},
}};

// The decimals an item stands for, and the item of a number of decimals.
constexpr int DesetinyPolozky(int polozka, bool stupne) { return polozka + (stupne ? 6 : 1); }
constexpr int PolozkaDesetin(int desetin, bool stupne) { return desetin - (stupne ? 6 : 1); }
