// skedlchart: schedule text in, a time-distance chart out.
#pragma once
// The whole program: reads the files named (standard input when none is,
// or for "-"), draws the chart on standard output, and returns the exit
// status.
int run_skedlchart(int argc, char **argv);
