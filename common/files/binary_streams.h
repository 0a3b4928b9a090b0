// Standard streams that carry bytes unchanged: schedule text from either
// platform's programs (with or without carriage returns, which its reader
// takes off) comes in without a Ctrl-Z byte ending it early, and output
// written in binary has the same bytes on every platform. One source file
// per platform.
#pragma once

void use_binary_standard_input();
void use_binary_standard_output();
