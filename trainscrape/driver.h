// The run of trainscrape: gather the train page links of the saved pages
// named by the arguments, then print the train record of each train.
#pragma once

// Always returns the exit status 0.
int run_trainscrape(int argc, char **argv);
