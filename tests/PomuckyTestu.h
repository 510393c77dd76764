// Small helpers shared by the test programs.
#pragma once

#include <quadmath.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/Definice.h"
#include "identical/IdentickeBody.h"

namespace testy {

// A new folder for one test, under the temporary folder, of a name that no
// other test and no other run of the tests on this machine has: two runs at
// once keep apart. Mode 755, as the tests that act as other users need.
inline std::filesystem::path NovaSlozka(const std::string& predpona) {
  std::string vzor = ::testing::TempDir() + "varkona_" + predpona + "_XXXXXX";
  if (::mkdtemp(vzor.data()) == nullptr || ::chmod(vzor.c_str(), 0755) != 0)
    throw std::runtime_error("mkdtemp " + vzor + ": " + std::strerror(errno));
  return vzor;
}

// True when two extended values are the same to the last bit (the 80 bits of
// the value, not the padding of long double).
inline bool StejneBity(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// Distance of v from an exact value given in quad precision, in units in the
// last place of the 80-bit format there.
inline double JednotekOdPresne(Extended v, __float128 presne) {
  const Extended zaokrouhlene = static_cast<Extended>(presne);
  const Extended jednotka = std::nextafter(std::fabs(zaokrouhlene), std::numeric_limits<Extended>::infinity()) -
                            std::fabs(zaokrouhlene);
  return static_cast<double>(fabsq(static_cast<__float128>(v) - presne) / static_cast<__float128>(jednotka));
}

// The default parameter set.
inline TParametry Puvodni() {
  TParametry p;
  NastavPuvodniParametry(p);
  return p;
}

// The default output decimals.
inline TPresnost PuvodniPresnost() {
  TPresnost p;
  NastavPuvodniPresnost(p);
  return p;
}

// Conversion settings: system, form and meridian of the input side, then of
// the output side, and the method; dotransformace stays false.
inline TNastaveni Nastaveni(int system_vstup, int format_vstup, int polednik_vstup, int system_vystup,
                            int format_vystup, int polednik_vystup, int metoda = metKlic) {
  TNastaveni n;
  n.system_vstup = system_vstup, n.format_vstup = format_vstup, n.polednik_vstup = polednik_vstup;
  n.system_vystup = system_vystup, n.format_vystup = format_vystup, n.polednik_vystup = polednik_vystup;
  n.metoda = metoda;
  return n;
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

// Pins the calling thread, and the threads it starts, to one of the cores it
// may run on (so PocetVlaken() is 1 and every list is one segment); the mask
// it found comes back when it goes.
class JednoJadro {
 public:
  JednoJadro() {
    sched_getaffinity(0, sizeof puvodni_, &puvodni_);
    cpu_set_t jedno;
    CPU_ZERO(&jedno);
    for (int c = 0; c < CPU_SETSIZE; ++c) {
      if (CPU_ISSET(c, &puvodni_)) {
        CPU_SET(c, &jedno);
        break;
      }
    }
    sched_setaffinity(0, sizeof jedno, &jedno);
  }
  ~JednoJadro() { sched_setaffinity(0, sizeof puvodni_, &puvodni_); }
  JednoJadro(const JednoJadro&) = delete;
  JednoJadro& operator=(const JednoJadro&) = delete;

 private:
  cpu_set_t puvodni_{};
};

}  // namespace testy
