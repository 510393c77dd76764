// Number to text for everything the program shows or writes. The text never
// follows the process locale: the decimal separator is always "," and there
// is no thousands separator.
#pragma once

#include <string>

#include "core/Definice.h"

// A coordinate written with `desetin` decimals (the program uses 1 to 10; 0
// or less writes no comma and no decimals).
//
// Below 10^15 in magnitude: the value's 18-significant-digit decimal form,
// rounded half away from zero to exactly `desetin` decimals (places past the
// 18th significant digit are "0"), "-" only when the written value is not
// zero, the integer digits ("0" below 1), "," and the decimals.
//   2.675, 2 -> "2,68"    -0.0004, 3 -> "0,000"    -0.0005, 3 -> "-0,001"
//
// From 10^15 on: exponent form of the 18-significant-digit value, laid out as
// the program's general number text lays out its exponent form: the sign,
// the first digit, "," and the further digits without trailing zeros (no
// comma when none remain), "E", "-" for a negative exponent and the exponent
// without leading zeros.
//   1e15 -> "1E15"    -1234567890123456789 -> "-1,23456789012345679E18"
//
// Throws NeplatnaOperace ("Invalid floating point operation") when the
// value's nearest integer lies outside -2^63 .. 2^63 - 1, and for NaN and
// the infinities.
std::string CisloNaTextPevne(Extended hodnota, int desetin);

// The same text appended to `text` (which keeps what it held on an error).
void PridejCisloPevne(std::string& text, Extended hodnota, int desetin);

// A parameter of the settings dialog: the value's 18-significant-digit form
// (as for the fixed text) rounded, halves away from zero, to 15 significant
// digits, trailing zeros of the fraction dropped (and the comma with them).
// With the value 0.d1d2... x 10^k: plain notation for -3 <= k <= 15, that is
// 0.0001 <= |value| < 10^15 after the rounding; otherwise d1, "," and the
// further digits when there are any, "E", "-" for a negative exponent and
// the exponent k - 1 without leading zeros. Zero is "0".
//   6356752.3142 -> "6356752,3142"   0.00001 -> "1E-5"   -0.000012345 -> "-1,2345E-5"
//   999999999999999.9 -> "1E15"      (rounding carries into the next power)
// NaN and the infinities give "NAN", "INF", "-INF".
std::string CisloNaTextObecne(Extended hodnota);

// A scale change of the settings dialog: fixed notation with exactly 13
// decimals, the value's 18-significant-digit form rounded, halves away from
// zero, to 13 decimals and to
// at most 13 significant digits, places past the kept digits written as "0";
// "-" only when a nonzero digit remains. Never an exponent form.
//   0.0000035610256 -> "0,0000035610256"   0 -> "0,0000000000000"
//   1.23456789012345 -> "1,2345678901230"
// NaN and the infinities give "NAN", "INF", "-INF".
std::string CisloNaTextMeritka(Extended hodnota);
