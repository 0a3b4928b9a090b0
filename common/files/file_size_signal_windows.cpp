#include "common/files/file_size_signal.h"

// Windows has no file size limit signal: a write past a limit just fails.
void ignore_file_size_signal()
{
}
