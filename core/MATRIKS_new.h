// A small dense matrix of extended values with 1-based indices, and the free
// routines that create, measure, read, write, free, scale, add and multiply
// such matrices. The similarity transformation works with 3 x 1 and 3 x 3
// matrices through them. Every arithmetic routine returns a new matrix that
// the caller owns and changes none of its operands; "no matrix" is nullptr.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Definice.h"

class Matice {
 public:
  // An r x s matrix of zeros.
  Matice(std::uint16_t r, std::uint16_t s);

  // Resizes the storage to r rows of s values (values inside both sizes keep
  // their contents, added ones are zero), then stores r and s.
  void Velikost(std::uint16_t r, std::uint16_t s);

  // Writes element (radek, sloupec) and answers true; outside the matrix (an
  // index of 0 or beyond the size) answers false and writes nothing.
  bool ZapisPrvek(std::uint16_t radek, std::uint16_t sloupec, Extended hodnota);

  // Copies element (radek, sloupec) into hodnota and answers true; outside the
  // matrix answers false and leaves hodnota untouched.
  bool CtiPrvek(std::uint16_t radek, std::uint16_t sloupec, Extended& hodnota) const;

  // Empties the matrix to 0 x 0; it stays usable.
  void Clear() { Velikost(0, 0); }

  std::uint16_t r() const { return r_; }
  std::uint16_t s() const { return s_; }
  // Element (i, j) lies at prvky()[i - 1][j - 1].
  const std::vector<std::vector<Extended>>& prvky() const { return prvky_; }

 private:
  std::uint16_t r_ = 0;
  std::uint16_t s_ = 0;
  std::vector<std::vector<Extended>> prvky_;
};

// A new r x s matrix of zeros.
std::unique_ptr<Matice> VytvorMatici(std::uint16_t r, std::uint16_t s);

// For a matrix: writes its row and column counts and answers true; for none
// (nullptr): answers false and writes nothing.
bool RozmerMatice(const Matice* matice, std::uint16_t& r, std::uint16_t& s);

// Matice::ZapisPrvek on the matrix, with its answer.
bool ZapisHodnotu(Matice& matice, std::uint16_t radek, std::uint16_t sloupec, Extended hodnota);

// Matice::CtiPrvek on the matrix: uspech receives its answer; returns the
// element read, or 0 when the position lies outside the matrix.
Extended CtiHodnotu(const Matice& matice, std::uint16_t radek, std::uint16_t sloupec, bool& uspech);

// Frees the matrix, if any. Ownership passes in, so the caller's pointer is
// left empty rather than dangling.
void UvolniMatici(std::unique_ptr<Matice> matice);

// A new matrix: every element of m times x.
std::unique_ptr<Matice> NasobCislem(const Matice& m, Extended x);

// A new matrix A + B; a zero matrix of A's size when the sizes differ or A has
// no rows.
std::unique_ptr<Matice> SectiMatice(const Matice& a, const Matice& b);

// A new matrix A . B (each element summed over k from 1 upward, starting at
// 0); nullptr when A's column count differs from B's row count.
std::unique_ptr<Matice> NasobMatice(const Matice& a, const Matice& b);
