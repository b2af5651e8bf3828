// steady_math.h - sine, cosine and hypotenuse that give the same bits on every machine
// with IEEE-754 doubles, for the default animations' drawing.
//
//   const float d = SteadyHypot(x - cx, y - cy);
//   const float v = SteadySin(d * 0.9f - a) * SteadyCos(a);
//
// The C library's sinf and hypotf differ in their last bit between glibc (mkshow) and
// the browser's musl (the page), which turns a few pixels of a drawn animation one step of
// colour apart, so the two fronts would not make the same archive. These use only
// addition, multiplication and the square root, each rounded as IEEE-754 says, in double:
// accurate far beyond a float, and the same everywhere (the maker is compiled without
// fused multiply-adds, which would round differently).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace zemlo99 {

namespace steady_detail {

// A polynomial in z, its coefficients from the highest power down (Horner's rule).
template <size_t N>
inline double Polynomial(const double (&terms)[N], double z) {
  double sum = 0.0;
  for (double term : terms) sum = sum * z + term;
  return sum;
}

// sin(r) and cos(r) for |r| <= pi/4 by their Taylor series to r^17 and r^16: the first term
// left out is below 2^-53 of the result.
inline double SinNear(double r) {
  constexpr double kTerms[] = {1.0 / 355687428096000.0,
                               -1.0 / 1307674368000.0,
                               1.0 / 6227020800.0,
                               -1.0 / 39916800.0,
                               1.0 / 362880.0,
                               -1.0 / 5040.0,
                               1.0 / 120.0,
                               -1.0 / 6.0,
                               1.0};
  return r * Polynomial(kTerms, r * r);
}
inline double CosNear(double r) {
  constexpr double kTerms[] = {1.0 / 20922789888000.0,
                               -1.0 / 87178291200.0,
                               1.0 / 479001600.0,
                               -1.0 / 3628800.0,
                               1.0 / 40320.0,
                               -1.0 / 720.0,
                               1.0 / 24.0,
                               -1.0 / 2.0,
                               1.0};
  return Polynomial(kTerms, r * r);
}

// sin(x + quarter * pi/2): x brought to within pi/4 of a multiple k of pi/2, with pi/2 in
// two parts, the first a float's 24 bits, so that k times it is exact for the angles of
// drawing (k below 2^29).
inline double SinQuarters(double x, int quarter) {
  constexpr double kHalfPi = 1.57079632679489661923;
  constexpr double kHalfPiHigh = static_cast<double>(static_cast<float>(kHalfPi));
  constexpr double kHalfPiLow = kHalfPi - kHalfPiHigh;
  const double k = std::floor(x / kHalfPi + 0.5);
  const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
  switch ((static_cast<int64_t>(k) + quarter) & 3) {
    case 0:
      return SinNear(r);
    case 1:
      return CosNear(r);
    case 2:
      return -SinNear(r);
    default:
      return -CosNear(r);
  }
}

}  // namespace steady_detail

// NaN and infinities give NaN.
inline float SteadySin(float x) {
  if (!std::isfinite(x)) return std::nanf("");
  return static_cast<float>(steady_detail::SinQuarters(x, 0));
}
inline float SteadyCos(float x) {
  if (!std::isfinite(x)) return std::nanf("");
  return static_cast<float>(steady_detail::SinQuarters(x, 1));
}
// The products of two floats are exact in double, and the square root is rounded once.
inline float SteadyHypot(float x, float y) {
  const double dx = x, dy = y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace zemlo99
