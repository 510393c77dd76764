// The published tables that the program carries built in. Their definitions
// are generated at build time (tools/gen_tabulky.cpp) from the CSV files of
// the data folder; every value is the long double nearest to the decimal in
// the file, and a zero is a positive zero.
#pragma once

namespace varkona::tabulky {

// S-JTSK/05 deviation grid, 2 km mesh: row r is S-JTSK Y = 428000 + 2000 r,
// column c is S-JTSK X = 930000 + 2000 c; each node holds {dY, dX} in metres.
inline constexpr int kRadkyOdchylek = 241;
inline constexpr int kSloupceOdchylek = 152;
extern const long double odchylky[kRadkyOdchylek][kSloupceOdchylek][2];

// CR-2005 quasigeoid, 1' x 1.5' mesh: row r is latitude 48.3 deg + r minutes,
// column c is longitude 11.7 deg + 1.5 c minutes; height anomalies in metres.
inline constexpr int kRadkyOdlehlosti = 175;
inline constexpr int kSloupceOdlehlosti = 306;
extern const long double odlehlosti[kRadkyOdlehlosti][kSloupceOdlehlosti];

// Identical-point catalogue in index order; each record holds, in this order,
// Y_jtsk, X_jtsk (S-JTSK, m), X_wgs, Y_wgs, Z_wgs (ETRS89 geocentric, m) and
// odlehlost (height anomaly, m).
inline constexpr int kPocetIdentickychBodu = 3071;
extern const long double identickeBody[kPocetIdentickychBodu][6];

}  // namespace varkona::tabulky
