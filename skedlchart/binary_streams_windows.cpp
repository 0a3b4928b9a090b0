/*
 * Stops the C runtime translating line ends or taking Ctrl-Z as end of input.
 */
#include "skedlchart/binary_streams.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

void use_binary_standard_streams()
{
	_setmode(_fileno(stdin), _O_BINARY);
	_setmode(_fileno(stdout), _O_BINARY);
}
