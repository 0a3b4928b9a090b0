// Standard input gives its bytes unchanged: schedule text from either
// platform's programs, with or without carriage returns (which the reader
// takes off), and no Ctrl-Z byte ends it early. One source file per
// platform.
#pragma once

void use_binary_standard_input();
