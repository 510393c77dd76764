// Small helpers shared by the test programs.
#pragma once

#include <cstring>
#include <string>
#include <utility>

#include "core/Definice.h"
#include "identical/IdentickeBody.h"

namespace testy {

// True when two extended values are the same to the last bit (the 80 bits of
// the value, not the padding of long double).
inline bool StejneBity(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// The default parameter set.
inline TParametry Puvodni() {
  TParametry p;
  NastavPuvodniParametry(p);
  return p;
}

// The built-in identical-point catalogue.
inline TSeznamBodu Katalog() {
  TSeznamBodu katalog(0);
  katalog.NactiIdentickeBody();
  return katalog;
}

inline TBod Bod(Extended x, Extended y, Extended z, std::string cislo = "") {
  TBod bod;
  bod.cislo = std::move(cislo);
  bod.x = x;
  bod.y = y;
  bod.z = z;
  return bod;
}

}  // namespace testy
