#include "skedlchart/binary_streams.h"

// POSIX streams never change line ends.
void use_binary_standard_streams()
{
}
