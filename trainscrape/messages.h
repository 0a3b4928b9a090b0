// The texts that trainscrape alone prints. The shared mechanics are in
// common/reports/report.h.
#pragma once

// The line that shows what trainscrape expects: after an argument that
// begins with "-" and names no file that opens, and for a run without
// arguments on a terminal.
constexpr char trainscrape_usage[] = "trainscrape: expects the saved pages of the site whose train links to follow, as in: trainscrape saved.htm (the manual page trainscrape(1) says more)";
