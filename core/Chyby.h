// Errors of the program. Each carries the exact text that the user is shown;
// the user interface catches them by kind.
#pragma once

#include <stdexcept>
#include <string>

// Root of every error the program raises itself.
class Chyba : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text that is not a number: "'<text>' is not a valid floating point value".
class ChybaKonverze : public Chyba {
 public:
  explicit ChybaKonverze(const std::string& text);
};

// A line list ended before the index asked for: "List index out of bounds (<index>)".
class ChybaIndexu : public Chyba {
 public:
  explicit ChybaIndexu(long long index);
};

// A count or index outside its range: "Range check error".
class ChybaRozsahu : public Chyba {
 public:
  ChybaRozsahu();
};

// Floating-point faults of a computation. The routines that can meet them
// raise these instead of letting a NaN or an infinity reach a result.
class ChybaAritmetiky : public Chyba {
 public:
  using Chyba::Chyba;
};

// "Invalid floating point operation"
class NeplatnaOperace : public ChybaAritmetiky {
 public:
  NeplatnaOperace();
};

// "Floating point division by zero"
class DeleniNulou : public ChybaAritmetiky {
 public:
  DeleniNulou();
};

// "Floating point overflow"
class Preteceni : public ChybaAritmetiky {
 public:
  Preteceni();
};

// A file that cannot be read or written; the text says which and why.
class ChybaSouboru : public Chyba {
 public:
  using Chyba::Chyba;
};

// Throws the error of the first of the invalid-operation, division-by-zero
// and overflow flags (in that order) that is raised; otherwise nothing.
void ZkontrolujPriznakyFPU();

// Watches the floating-point status flags over a computation: the constructor
// clears the invalid-operation, division-by-zero and overflow flags, and
// zkontroluj() throws the error of the first of them (in that order) that has
// been raised since. Inexact and underflow results are not errors.
class HlidacFPU {
 public:
  HlidacFPU();
  void zkontroluj() const { ZkontrolujPriznakyFPU(); }
  // True when none of the three flags has been raised since; throws nothing.
  bool bezChyby() const;
};

// The compiler treats arithmetic as free of side effects and could move it
// past a flag test or ahead of the flags being cleared. Bariera pins values to
// memory behind a compiler barrier: inputs after the clearing, so nothing is
// computed before it; results before the test, so all is computed by then.
template <typename T>
inline void Pripni(T& hodnota) {
  asm volatile("" : "+m"(hodnota) : : "memory");
}

template <typename... T>
inline void Bariera(T&... hodnoty) {
  (Pripni(hodnoty), ...);
}

// A fence selection of identical points that could never be completed: the
// initial fence size is not a positive number, or no fence around the position
// can hold four catalogue points. The text says which.
class ChybaOhrady : public Chyba {
 public:
  using Chyba::Chyba;
};
