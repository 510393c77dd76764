// Shared types of the conversion: the point record, the codes of systems,
// forms, meridians and methods, the conversion settings, the parameter set
// with its defaults, its file reader and its check, and the output precision.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Every coordinate, parameter and grid value is held and computed in the x87
// 80-bit format; results are specified to its last digits.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit extended format with a 64-bit mantissa");

// A list of text lines (UTF-8), as loaded from or saved to a text file.
using TStringList = std::vector<std::string>;

enum TKodSystemu : int { sysWGS84 = 1, sysBessel = 2, sysJTSK = 3 };
enum TKodFormatu : int { fmtXYZ = 1, fmtBLH = 2, fmtXYH = 3 };
enum TKodPoledniku : int { polGreenwich = 0, polFerro = 1 };
enum TKodMetody : int { metKlic = 0, metDotransformace = 1, metETRF2000 = 2 };

// Longest point number, in characters.
inline constexpr int kDelkaCisla = 30;

// One point. By form: XYZ = geocentric X, Y, Z [m]; BLH = B, L [degrees in
// lists, radians inside the geodetic routines], ellipsoidal height [m];
// plane = S-JTSK X (the larger value), S-JTSK Y, height [m].
struct TBod {
  std::string cislo;  // UTF-8, at most kDelkaCisla characters (see OrizniCislo)
  Extended x = 0.0L;
  Extended y = 0.0L;
  Extended z = 0.0L;

  bool operator==(const TBod&) const = default;
};

// The first `znaku` characters (UTF-8 code points) of a text.
std::string PrvnichZnaku(std::string_view text, std::size_t znaku);

// A count with its noun in the Czech form the count takes: "1 řádek",
// "3 řádky", "19 řádků" from Pocet(n, "řádek", "řádky", "řádků"). The forms
// are UTF-8.
std::string Pocet(std::size_t pocet, const char* jeden, const char* dvaAzCtyri, const char* petAVic);

// The first kDelkaCisla characters of a text: what every assignment of a
// text to a point number stores.
inline std::string OrizniCislo(std::string_view text) { return PrvnichZnaku(text, kDelkaCisla); }

// Conversion settings as read from the main window.
struct TNastaveni {
  int system_vstup = 0;
  int system_vystup = 0;
  int format_vstup = 0;
  int format_vystup = 0;
  int polednik_vstup = 0;
  int polednik_vystup = 0;
  bool dotransformace = false;  // recorded, not consulted
  int metoda = 0;

  bool operator==(const TNastaveni&) const = default;
};

// The active transformation parameters. Keys: translations [m], scale change
// (the factor is 1 + m), rotations [arc seconds]; _bw is Bessel to WGS84,
// _wb WGS84 to Bessel, two independent sets. Semi-axes [m]; ferro [degrees]
// is how far the Ferro meridian lies west of Greenwich; ohrada [m] is the
// initial fence size for identical points.
struct TParametry {
  Extended tx_bw = 0.0L, ty_bw = 0.0L, tz_bw = 0.0L, m_bw = 0.0L, rx_bw = 0.0L, ry_bw = 0.0L, rz_bw = 0.0L;
  Extended tx_wb = 0.0L, ty_wb = 0.0L, tz_wb = 0.0L, m_wb = 0.0L, rx_wb = 0.0L, ry_wb = 0.0L, rz_wb = 0.0L;
  Extended a_bessel = 0.0L, b_bessel = 0.0L, a_wgs = 0.0L, b_wgs = 0.0L;
  Extended ferro = 0.0L;
  Extended ohrada = 0.0L;

  bool operator==(const TParametry&) const = default;
};

// Numbers of output decimals; the triple of a side is chosen by its form.
struct TPresnost {
  int xyz_x = 0, xyz_y = 0, xyz_z = 0;
  int blh_b = 0, blh_l = 0, blh_h = 0;
  int xyh_x = 0, xyh_y = 0, xyh_h = 0;

  bool operator==(const TPresnost&) const = default;
};

// Writes the default values into all twenty fields.
void NastavPuvodniParametry(TParametry& parametry);

// Writes the default decimals into all nine fields (3 for metres, 8 for degrees).
void NastavPuvodniPresnost(TPresnost& presnost);

// Reads the first twenty lines of a parameter file (file order: a_wgs, b_wgs,
// a_bessel, b_bessel, ferro, then each key as tx, ty, tz, rx, ry, rz, m, Bessel
// to WGS84 first, then ohrada) into the set, each field as soon as its line
// is read. Throws ChybaIndexu when the list ends early and ChybaKonverze for a
// line that is not a number, both as ChybaNaRadku (its MistoVSouboru names the
// line and its parameter in Czech); fields read before the failing line keep
// their new values. znacka: the encoding the file's byte-order mark names,
// empty for none, which the message of a file without a number tells of.
void NactiParametry(const TStringList& radky, TParametry& parametry, std::string_view znacka = {});

// Checks the lines of a parameter file before they are written: a control
// character (C0, DEL or C1), a line break above all, in one of the first
// twenty would make the file read back other values or fail. Throws
// ChybaSouboru naming the parameter of the first such line.
void OverRadkyParametru(const TStringList& radky);

// True when the set is unsuitable: a semi-axis not above 0, ferro outside
// [0, 360], ohrada not above 0 (a NaN fails every test).
bool NevhodneParametry(TParametry parametry);
