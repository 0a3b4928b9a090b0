// Standard input and output carry bytes unchanged: schedule text from
// either platform's programs (with or without carriage returns) in, and
// the same chart bytes out on every platform. One source file per
// platform.
#pragma once

void use_binary_standard_streams();
