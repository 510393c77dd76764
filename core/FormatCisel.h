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
