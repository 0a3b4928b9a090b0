#include "common/files/binary_streams.h"

// POSIX streams never change bytes.
void use_binary_standard_input()
{
}

void use_binary_standard_output()
{
}
