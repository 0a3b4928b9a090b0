/*
 * Switches on the Windows-only name checks for this platform's build.
 */
#include "common/files/file_name_check.h"

name_rules native_name_rules()
{
	return name_rules{true};
}
