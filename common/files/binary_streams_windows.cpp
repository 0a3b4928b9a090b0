/*
 * Turns off the C library's text translation on standard input and output.
 */
#include "common/files/binary_streams.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

void use_binary_standard_input()
{
	_setmode(_fileno(stdin), _O_BINARY);
}

void use_binary_standard_output()
{
	_setmode(_fileno(stdout), _O_BINARY);
}
