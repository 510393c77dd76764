#include "core/SeznamBodu.h"

#include "core/Chyby.h"
#include "core/CtiData.h"

TSeznam::TSeznam(int pocet) {
  if (pocet < 0) throw ChybaRozsahu();
  body.resize(static_cast<std::size_t>(pocet));
}

void TSeznam::Velikost(int pocet) {
  if (pocet < 0) throw ChybaRozsahu();
  body.resize(static_cast<std::size_t>(pocet));
}

void TSeznam::VlozBod(int poradi, const TBod& bod) {
  if (poradi >= 0 && poradi < pocet()) body[static_cast<std::size_t>(poradi)] = bod;
}

void TSeznam::PridejBod(TBod bod) { body.push_back(std::move(bod)); }

void TSeznam::SmazCislo() {
  for (auto& bod : body) bod.cislo.clear();
}
