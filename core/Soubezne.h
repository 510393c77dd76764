// Spreading the points of one conversion over the machine's cores. Every point
// of a conversion is computed from the request and that point alone, so a list
// cut into consecutive segments, each converted in order on some thread, gives
// the very list the plain loop gives.
#pragma once

#include <cstddef>
#include <functional>

// Calls usek(od, po) for consecutive segments [od, po) that together cover
// 0 .. pocet - 1. The segments, many more than the threads, are taken in turn
// by the calling thread and up to PocetVlaken() - 1 others, each thread for at
// least kNejmeneBoduNaVlakno points; a short list (or a process that may run on
// one core only) is one segment on the calling thread. usek converts its
// segment in order and stops at its first failing point by throwing. Returns
// when every segment has ended or been left out: a segment beyond one that
// threw may never be called, since the plain loop would not have reached it.
// When segments threw, the error of the lowest segment is rethrown: the error
// of the first failing point in list order, as the plain loop would raise it.
// The floating-point environment of the caller is the segments' environment,
// and the status flags that the segments before the failing one raise are
// raised in the caller afterwards, as if the loop had run there.
void ProvedPoUsecich(std::size_t pocet, const std::function<void(std::size_t od, std::size_t po)>& usek);

// The same with at most `vlaken` threads, each for at least `nejmene` points
// (both at least 1).
void ProvedPoUsecich(std::size_t pocet, const std::function<void(std::size_t od, std::size_t po)>& usek,
                     unsigned vlaken, std::size_t nejmene);

// The threads the first form uses at most: the cores the calling thread may
// run on (all the machine's, unless its affinity says fewer). Read it once for
// a run that keeps something per thread: the affinity may change meanwhile.
unsigned PocetVlaken();

// The fewest points the first form gives a thread: below this a thread costs
// more than it saves, even for the cheapest route.
inline constexpr std::size_t kNejmeneBoduNaVlakno = 2000;

// Both forms again, where usek is also told which thread runs the segment,
// 0 .. vlaken - 1 (0 is the calling thread), and a thread runs one segment at a
// time: what a thread works out for the request can be kept per thread from one
// of its segments to the next.
void ProvedPoUsecich(std::size_t pocet,
                     const std::function<void(std::size_t od, std::size_t po, unsigned vlakno)>& usek);
void ProvedPoUsecich(std::size_t pocet,
                     const std::function<void(std::size_t od, std::size_t po, unsigned vlakno)>& usek,
                     unsigned vlaken, std::size_t nejmene);
