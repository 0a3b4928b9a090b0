/*
 * Sets standard input to binary mode; call it before the first read.
 */
#include "skedlgtfs/binary_input.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

void use_binary_standard_input()
{
	_setmode(_fileno(stdin), _O_BINARY);
}
