// Placeholder until the download is written.
#include "net/fetch.h"
#include "net/startup.h"
int net_startup() { return 1; }
int fetch_page(FILE *, const char *) { return 0; }
void pause_between_requests() {}
