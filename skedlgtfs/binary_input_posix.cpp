#include "skedlgtfs/binary_input.h"

// POSIX streams never change bytes.
void use_binary_standard_input()
{
}
