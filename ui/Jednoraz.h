// The single-point dialog "Jednorázový převod": one typed point converted
// forward with the main window's settings or backward with its sides swapped.
#pragma once

#include <array>
#include <string>

#include "core/Definice.h"
#include "core/SeznamBodu.h"

// Side 1 is the input side of the settings, side 2 the output side.

// The side's descriptor: the system word ("WGS84 ", "Bessel ", "S-JTSK ")
// followed by the form ("(XYZ)", "(XYH)", or "(BLH" with ", Greenwich)" or
// ", Ferro)"); an unknown code adds nothing.
std::string PopisSoustavy(TNastaveni nastaveni, int strana);

// The axis labels of the side's three values, by its form.
void PopisOs(std::string& osa1, std::string& osa2, std::string& osa3, TNastaveni nastaveni, int strana);

// The decimals of the side's three values, by its form; zeros for an unknown form.
void PresnostStrany(int& presnost1, int& presnost2, int& presnost3, TNastaveni nastaveni, TPresnost presnost,
                    int strana);

// The settings of the backward conversion: system, form and meridian of each
// pair exchanged; dotransformace and metoda kept.
TNastaveni ObracenaNastaveni(TNastaveni nastaveni);

// The converted list by the method of the settings: Jung's additional
// transformation, the ETRS89/ETRF2000 realisation, or (any other method) the
// global key in its two stages.
TSeznam PrevedPodleMetody(const TSeznam& vstup, TNastaveni nastaveni, TParametry parametry);

// The line the three value texts make, as typed: "cislo " and the texts
// joined by blanks.
std::string RadekBodu(const std::string& text1, const std::string& text2, const std::string& text3);

// The clipboard text of the six fields: three lines "input<TAB>output", each
// ending with CR LF.
std::string TextKopie(const std::array<std::string, 6>& pole);
