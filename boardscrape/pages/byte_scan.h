// The byte scans under the page searches, the link reader and the line
// cutter, and the one place where the processor's version of them is
// chosen.
//
// What they do, in plain terms (byte_scan_plain.h is exactly this):
//
//     find_folded(from, end, c):         first b in [from, end) with lower(b) == c
//     find_nul(from, end):               first b == 0
//     find_first_of(from, end, set):     first b in set
//     find_folded_pair(from, end, c, d, e):
//                                        first place p with lower(p[0]) == c
//                                        and lower(p[d]) == e
//     cut_plain_chunk(chunk, ...):       if 64 bytes hold no NUL, no 127 and
//                                        no CR before a LF: every LF := NUL
//
// Speed tricks, each kept while its figure holds. A figure is the time of
// a Release build without the trick against the time with it: the median
// of 11 to 25 alternating rounds on bench/run's 100 MB pages ("board":
// boardscrape < board; "train": boardscrape -t), on a shared machine, so
// a figure below some 3% is noise.
//
// 1. 16 bytes compared at once (SSE2, which every x86-64 processor has;
//    byte_scan_sse2.h), in the scans that run over long stretches:
//    - find_folded_pair, the scan of every find_text:
//      measured: train, +76%
//    - find_first_of, the runs that extract_link copies:
//      measured: train, +21% to +22% (board +9% to +13%)
//    - find_nul, the line ends that the train page parser steps over:
//      measured: board, +3% to +13%
//    - cut_plain_chunk, the line feeds of 64 bytes of plain lines:
//      measured: train, +107% (board +71%)
// 2. Plain lines cut 64 bytes at a time (cut_plain_chunk, page_cutter.cpp)
//    rather than one by one: measured: train, +136% (board +108%).
// 3. A pattern sought by its two rarest bytes at once rather than by the
//    rarest alone (search_plan.h): measured: board, +198% (train +80%).
// 4. find_line_start searching for its pattern rather than stepping to
//    every line's start (page_search.cpp): measured: board, +26%.
//
// Tried and dropped, since they gained nothing measurable:
// - 32 bytes at once with AVX2, chosen at run time: board, 0 to 13 ms of
//   178 ms.
// - the page fetched into the cache 2 KiB ahead of each board row: -9 to
//   +3 ms.
// - a watch that sought the end of a train page's table a stretch at a
//   time as the rows were read: train, 191 ms with it, 164 ms without.
// - the board's three searches of the whole page made in one scan for
//   the rarest neighbouring pairs of all three: board, +1% to +2%.
// - a pattern's first two bytes compared at once before the rest: -4% to
//   +2%.
// - find_line_start stepping through 8 lines before it searches: -5% to
//   +1%.
// - find_folded 16 bytes at once (it serves patterns of one byte only):
//   board -11% to +4%.
// - the line scanner's mask made 16 bytes at once: -5% to -2%.
#pragma once
#include "boardscrape/pages/byte_scan_plain.h"

#if defined(__SSE2__)
#include "boardscrape/pages/byte_scan_sse2.h"
namespace fastest_scan = sse2_scan;
#else
namespace fastest_scan = plain_scan;
#endif

using fastest_scan::cut_plain_chunk;
using fastest_scan::find_first_of;
using fastest_scan::find_folded_pair;
using fastest_scan::find_nul;
using plain_scan::find_folded;
