// Reading numbers and points from text. Number text never follows the
// process locale: "." and "," are both decimal separators, nothing else is.
#pragma once

#include <string>
#include <string_view>

#include "core/Definice.h"

// The number a text denotes: blanks (U+0020 only), an optional sign, digits,
// optionally "," or "." and digits, optionally an exponent ("e" or "E", an
// optional sign, digits; a marker without digits is exponent 0), blanks.
// At least one digit or the separator must stand before the exponent.
// Throws ChybaKonverze naming the text with its dots turned into commas, also
// for a value beyond the extended range. A value below the normal range reads
// as the nearest extended value: a subnormal one, or 0 when less than half
// the smallest subnormal (about 3.6e-4951).
Extended TextNaCislo(std::string_view text);

// The text with every "." replaced by ",".
std::string ZamenTecku(std::string_view text);

// n blanks followed by the text; the text unchanged for n <= 0.
std::string DoplnMezery(std::string_view text, int n);

// Puts the prefix in front of every line, in place; always true.
bool PridejPredponu(TStringList& radky, std::string_view predpona);

// The text without its leading and trailing characters of code 0 to 32.
std::string OrizniRidici(std::string_view text);

// The fields of a coordinate file line: separators are runs of blanks and
// tabulators together with the control characters that follow them; the
// line's leading and trailing control characters do not count. No field is
// empty; an empty or blank line gives no field.
TStringList RozdelRadek(std::string_view radek);

// The point of one coordinate file line: number, x, y, z (fields 5 and later
// ignored). Throws ChybaIndexu(i) when field i (0-based) is missing and
// ChybaKonverze for a coordinate that is not a number, checking the fields in
// order number, x, y, z.
TBod CtiBod(std::string_view radek);

// Texts of the messages that say where a file is wrong, in Czech.

// Why TextNaCislo refuses a field, the field quoted as written (a long one
// shortened): "„2.5.1“ není číslo", or "„1e99999“ je mimo rozsah čísel" for
// a number beyond the extended range.
std::string PopisNecisla(std::string_view text);

// What is wrong with a line that holds no field (empty, or blanks and
// control characters only), to follow "Řádek N ": line cisloRadku (from 1)
// of a file of pocetRadku lines. An empty last line means the file ends with
// two line ends, unless it is the file's only line (the file is one line end,
// after the byte-order mark of the encoding znacka when that is not empty).
std::string PopisPrazdnehoRadku(std::string_view radek, std::size_t cisloRadku, std::size_t pocetRadku,
                                std::string_view znacka = {});

// The sentence that tells why a coordinate file line is no point, naming the
// line by cisloRadku (1-based) of a file of pocetRadku lines: an empty line,
// the first missing coordinate, or the first coordinate that is not a number. sCislem: the line begins
// with a point number (as CtiBod reads it); otherwise it holds only the
// coordinates, as a file read without point numbers does. znacka: the
// encoding the file's byte-order mark names, empty for none.
std::string PopisChybyBodu(std::string_view radek, std::size_t cisloRadku, std::size_t pocetRadku, bool sCislem,
                           std::string_view znacka = {});
