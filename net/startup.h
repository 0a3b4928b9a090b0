// Starting the platform's socket library before the first download.
#pragma once

// 1 when the socket library is ready, 0 after a message on standard error.
int net_startup();
