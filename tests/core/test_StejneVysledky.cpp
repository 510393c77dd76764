// What makes long conversions fast must not show: the flags the caller sees,
// the results to the bit and the error reported stay those of the plain
// computation, point by point.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Chyby.h"
#include "core/Prevod.h"
#include "core/SeznamBodu.h"

namespace {

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr int kSledovane = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// A geodetic routine leaves the caller's watched flags exactly as they were,
// whether it succeeds or fails, and whichever were raised before.
TEST(PriznakyVolajiciho, PoRutineBezeZmeny) {
  const TBod dobry{"", 3962181.0L, 1013470.0L, 4860100.0L};
  const TBod stred{"", 0.0L, 0.0L, 0.0L};  // latitude 0/0: the routine fails
  struct Pripad {
    const char* popis;
    int predtim;
    TBod bod;
  };
  const Pripad pripady[] = {
      {"none before, success", 0, dobry},
      {"none before, failure", 0, stred},
      {"division by zero before, success", FE_DIVBYZERO, dobry},
      {"overflow and invalid before, failure", FE_OVERFLOW | FE_INVALID, stred},
  };
  for (const Pripad& p : pripady) {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(p.predtim);
    TBod v;
    try {
      XYZnaBLH(p.bod, v, 6377397.1551L, 6356078.9629L);
    } catch (const ChybaAritmetiky&) {
    }
    EXPECT_EQ(std::fetestexcept(kSledovane), p.predtim) << p.popis;
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
