#include "core/Goniometrie.h"

#include <cmath>

// libquadmath, for the tables. Its header lies among GCC's own headers, where
// clang does not look; the library itself both find.
extern "C" {
__float128 sinq(__float128);
__float128 cosq(__float128);
__float128 atanq(__float128);
}

namespace {

// A quad value as the sum of two 80-bit numbers: the nearest one and the
// nearest to what that leaves over.
void RozdelQuad(__float128 presne, Extended& hi, Extended& lo) {
  hi = static_cast<Extended>(presne);
  lo = static_cast<Extended>(presne - static_cast<__float128>(hi));
}

// pi/4 and 2/pi, each the nearest 80-bit value.
constexpr Extended kPiCtvrtiny = 0xC.90FDAA22168C235p-4L;
constexpr Extended kDveLomenoPi = 0xA.2F9836E4E44152Ap-4L;
// pi/2 = kPulPi1 + kPulPi2 + kPulPi3 within 1e-54. The first two parts have
// 56 significant bits: their product with a quadrant count below 2^8 is
// exact, and so is the difference of the angle and the first product.
constexpr Extended kPulPi1 = 0xC.90FDAA22168C2p-3L;
constexpr Extended kPulPi2 = 0xD.313198A2E037p-61L;
constexpr Extended kPulPi3 = 0xE.68948127044533Ep-118L;
// Largest angle reduced here: 256 rad is 163 quadrants.
constexpr Extended kMezRedukce = 256.0L;
// Closer to a multiple of pi/2 the reduced angle would lose bits.
constexpr Extended kNejmensiZbytek = 0x1p-20L;

// |x| = kvadrant pi/2 + y0 + y1 (modulo 2 pi), |y0| <= pi/4 or a hair above,
// |y1| at most half a unit in the last place of y0.
struct TRedukce {
  int kvadrant;
  Extended y0, y1;
};

// Reduces |x| for pi/4 < |x| <= kMezRedukce. False when the reduced angle
// lies within kNejmensiZbytek of zero: the caller hands such angles on.
bool Redukuj(Extended ax, TRedukce& r) {
  // The nearest quadrant count through a double: any count next to it would
  // do as well, and the conversion needs no change of the x87 rounding mode.
  const int n = static_cast<int>(static_cast<double>(ax * kDveLomenoPi) + 0.5);
  const auto k = static_cast<Extended>(n);
  const Extended zbytek = ax - k * kPulPi1;
  const Extended kP2 = k * kPulPi2;
  const Extended hi = zbytek - kP2;
  if (!(std::fabs(hi) >= kNejmensiZbytek)) return false;
  // |zbytek| > |kP2|: the rounding error of hi is exactly this difference.
  const Extended lo = ((zbytek - hi) - kP2) - k * kPulPi3;
  r.y0 = hi + lo;
  r.y1 = lo - (r.y0 - hi);
  r.kvadrant = n & 3;
  return true;
}

// p + e = a b exactly (Dekker's product: each factor split in two halves of
// 32 bits, whose products are exact).
void PresnySoucin(Extended a, Extended b, Extended& p, Extended& e) {
  constexpr Extended kDeleni = 4294967297.0L;  // 2^32 + 1
  const auto rozdel = [](Extended v, Extended& hi, Extended& lo) {
    const Extended c = kDeleni * v;
    hi = c - (c - v);
    lo = v - hi;
  };
  Extended ah, al, bh, bl;
  rozdel(a, ah, al);
  rozdel(b, bh, bl);
  p = a * b;
  e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// Angles up to this need no reduction: their cosine is above 1/4, so the
// table's corrections stay a small part of it. Every latitude of the country
// lies below.
constexpr Extended kBezRedukce = 1.3L;

// sin and cos of c = k/64, k = 0 .. kSinDo (past kBezRedukce), each as the
// sum of two 80-bit numbers, good to some 110 bits.
constexpr int kSinKroku = 64;
constexpr int kSinDo = 84;
struct TTabulkaSinCos {
  Extended sinHi[kSinDo + 1], sinLo[kSinDo + 1];
  Extended cosHi[kSinDo + 1], cosLo[kSinDo + 1];
};

// Computed in quad precision at the first use.
const TTabulkaSinCos& TabulkaSinCos() {
  static const TTabulkaSinCos tabulka = [] {
    TTabulkaSinCos t{};
    for (int k = 0; k <= kSinDo; ++k) {
      const __float128 c = static_cast<__float128>(k) / kSinKroku;
      RozdelQuad(sinq(c), t.sinHi[k], t.sinLo[k]);
      RozdelQuad(cosq(c), t.cosHi[k], t.cosLo[k]);
    }
    return t;
  }();
  return tabulka;
}

// sin and cos of y0 + y1 for |y0| <= kBezRedukce and |y1| at most half a
// unit in the last place of y0: y = c + t with the table point c next to |y0|
// and |t| <= 1/128, sin(c + t) = sin c + sin c (cos t - 1) + cos c sin t,
// cos(c + t) = cos c + cos c (cos t - 1) - sin c sin t. The series of sin t
// and cos t - 1 leave out less than 1e-22 of them; the corrections are a few
// hundredths of the result at most, so their rounding is lost in its last
// place.
void SinCosMaly(Extended y0, Extended y1, Extended& s, Extended& c) {
  const TTabulkaSinCos& tabulka = TabulkaSinCos();
  const bool zaporny = y0 < 0.0L;
  const Extended ay = zaporny ? -y0 : y0;
  const int k = static_cast<int>(static_cast<double>(ay) * kSinKroku + 0.5);
  // ay - k/64 is exact: ay lies within a factor of two of k/64, or k is 0.
  const Extended t = (ay - static_cast<Extended>(k) / kSinKroku) + (zaporny ? -y1 : y1);
  const Extended t2 = t * t;
  const Extended sinT =
      t - (t * t2) * ((1.0L / 6.0L) - t2 * ((1.0L / 120.0L) - t2 * (1.0L / 5040.0L)));
  const Extended cosT1 =
      -t2 * (0.5L - t2 * ((1.0L / 24.0L) - t2 * ((1.0L / 720.0L) - t2 * (1.0L / 40320.0L))));
  const Extended sinC = tabulka.sinHi[k], cosC = tabulka.cosHi[k];
  Extended sinA;
  if (k == 1) {
    // Here the correction can be half the sine itself: the series of sin y,
    // |y| < 3/128, whose terms past y stay below y / 5000.
    const Extended y2 = ay * ay;
    const Extended rada =
        (ay * y2) *
        ((-1.0L / 6.0L) +
         y2 * ((1.0L / 120.0L) + y2 * ((-1.0L / 5040.0L) + y2 * ((1.0L / 362880.0L) - y2 * (1.0L / 39916800.0L)))));
    sinA = ay + ((zaporny ? -y1 : y1) + rada);
  } else {
    sinA = sinC + (tabulka.sinLo[k] + (sinC * cosT1 + cosC * sinT));
  }
  c = cosC + (tabulka.cosLo[k] + (cosC * cosT1 - sinC * sinT));
  s = zaporny ? -sinA : sinA;
}

// x = +-(kvadrant pi/2 + y0 + y1) for |x| <= kMezRedukce, with no reduction
// up to kBezRedukce; false for other
// x and for angles within kNejmensiZbytek of a multiple of pi/2 other than
// zero, which go to the C library.
//
// The tests that decide where an argument goes are quiet comparisons
// (islessequal and the like): an ordinary < or <= raises the invalid flag
// for a NaN, where the C library it is handed to raises none.
bool Redukovat(Extended x, TRedukce& r) {
  const Extended ax = std::fabs(x);
  if (std::islessequal(ax, kBezRedukce)) {
    r = TRedukce{0, ax, 0.0L};
    return true;
  }
  return std::islessequal(ax, kMezRedukce) && Redukuj(ax, r);
}

// The arctangent: atan x = atan c + atan t with t = (x - c) / (1 + x c) for
// the table point c = k/64 next to x, |t| <= 1/128; atan c is held as the sum
// of two 80-bit numbers, good to some 110 bits.
constexpr int kAtanKroku = 64;
constexpr int kAtanOd = 16;     // x from 1/4 ...
constexpr int kAtanDo = 1024;   // ... to 16
struct TTabulkaAtan {
  Extended hi[kAtanDo + 1];
  Extended lo[kAtanDo + 1];
};

// Computed in quad precision at the first use.
const TTabulkaAtan& TabulkaAtan() {
  static const TTabulkaAtan tabulka = [] {
    TTabulkaAtan t{};
    for (int k = kAtanOd; k <= kAtanDo; ++k) {
      RozdelQuad(atanq(static_cast<__float128>(k) / kAtanKroku), t.hi[k], t.lo[k]);
    }
    return t;
  }();
  return tabulka;
}

}  // namespace

Extended Atan(Extended x) {
  const Extended ax = std::fabs(x);
  if (!(std::isgreaterequal(ax, static_cast<Extended>(kAtanOd) / kAtanKroku) &&
        std::islessequal(ax, static_cast<Extended>(kAtanDo) / kAtanKroku)))
    return std::atan(x);
  const TTabulkaAtan& tabulka = TabulkaAtan();
  const int k = static_cast<int>(static_cast<double>(ax) * kAtanKroku + 0.5);
  const Extended c = static_cast<Extended>(k) / kAtanKroku;  // exact
  // ax - c is exact; |t| <= 1/128 / (1 + c^2), so the series to t^9 leaves
  // out less than 1e-22 of t.
  const Extended t = (ax - c) / (1.0L + ax * c);
  const Extended t2 = t * t;
  const Extended rada =
      t - (t * t2) * ((1.0L / 3.0L) - t2 * ((1.0L / 5.0L) - t2 * ((1.0L / 7.0L) - t2 * (1.0L / 9.0L))));
  const Extended v = tabulka.hi[k] + (tabulka.lo[k] + rada);
  return x < 0.0L ? -v : v;
}

Extended Sin(Extended x) {
  Extended s, c;
  SinCos(x, s, c);
  return s;
}

Extended Cos(Extended x) {
  Extended s, c;
  SinCos(x, s, c);
  return c;
}

Extended Tan(Extended x) {
  TRedukce r;
  const Extended ax = std::fabs(x);
  if (!(std::isgreater(ax, kPiCtvrtiny) && ax <= kMezRedukce && Redukuj(ax, r))) return std::tan(x);
  const Extended t0 = std::tan(r.y0);
  Extended v;
  if ((r.kvadrant & 1) == 0) {
    v = t0 + r.y1 * (1.0L + t0 * t0);
  } else {
    // tan(y + pi/2) = -cot y. The quotient 1 / t0 is mended by its exact
    // residual, and cot' = -(1 + cot^2) carries y1: one rounding at the end.
    const Extended q = 1.0L / t0;
    Extended p, e;
    PresnySoucin(q, t0, p, e);
    const Extended zbytek = (1.0L - p) - e;
    v = -(q + (q * zbytek - r.y1 * (1.0L + q * q)));
  }
  return x < 0.0L ? -v : v;
}

void SinCos(Extended x, Extended& sinX, Extended& cosX) {
  TRedukce r;
  if (!Redukovat(x, r)) {
    sinX = std::sin(x);
    cosX = std::cos(x);
    return;
  }
  Extended s, c;
  SinCosMaly(r.y0, r.y1, s, c);
  Extended sinA, cosA;  // of |x|
  switch (r.kvadrant) {
    case 0: sinA = s; cosA = c; break;
    case 1: sinA = c; cosA = -s; break;
    case 2: sinA = -s; cosA = -c; break;
    default: sinA = -c; cosA = s; break;
  }
  sinX = std::signbit(x) ? -sinA : sinA;
  cosX = cosA;
}
