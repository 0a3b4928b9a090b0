/*
 * Leaves naming, creating and removing the file to the C library.
 */
#include "temp_file.h"

FILE *open_temp_file()
{
	return tmpfile();
}
