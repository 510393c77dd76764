#include "core/Mocnina.h"

#include <cmath>

namespace {

// Largest |y log2 x| computed here: its rounding, relative 2^-64, moves the
// result by at most ln 2 * 0.5 * 2^-64, a third of a unit in the last place.
constexpr Extended kMezExponentu = 0.5L;

}  // namespace

Extended Mocnina(Extended x, Extended y) {
  // A quiet comparison: a NaN goes to the C library without raising the
  // invalid flag, as the C library's power of it raises none.
  if (std::isgreater(x, 0.0L) && std::isfinite(x) && std::isfinite(y)) {
    const Extended t = y * std::log2(x);
    if (std::fabs(t) <= kMezExponentu) return std::exp2(t);
  }
  return std::pow(x, y);
}
