/*
 * Fixes the script form when the program is built: cmd batch files.
 */
#include "boardscrape/script_words.h"

script_shell native_script_shell()
{
	return script_shell::windows_cmd;
}
