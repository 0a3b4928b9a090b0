// The address of a host as the connection takes it: four dotted numbers,
// or a name looked up through the socket layer.
#pragma once

// Turns a host text into four address bytes in network order: a host
// whose second character is a letter is looked up by name, any other is
// read as four dot-separated decimal numbers (low 8 bits of each). An
// empty host, a name that is not found, and a text that does not give
// four numbers print "cannot find host '%s' in database" and a line feed
// on standard error and give false.
bool read_host_address(const char *host, unsigned char address[4]);
