// What the net tests need from the platform beyond the net library's own
// socket calls: a listening socket on the loopback address, processor
// time, and setting PROXY.
#pragma once
#include "net/socket_io.h"

#include <cstdint>
#include <string>

// A socket listening on 127.0.0.1 on a free port, which goes into *port.
// no_socket when none could be made.
net_socket open_loopback_listener(int *port);

// A socket bound to 127.0.0.1 on a free port (into *port) that does not
// listen: connections to the port are refused while it is open, and no
// other socket can take the port. no_socket when none could be made.
net_socket open_loopback_bound_socket(int *port);

// The next connection to `listener`, or no_socket when none came within
// `timeout_ms`. The accepted socket sends each send at once (no delay).
net_socket accept_within(net_socket listener, int timeout_ms);

// Processor time that this process has used, in milliseconds.
int64_t process_cpu_ms();

// Sets PROXY to `value`, or removes it when `value` is null.
void set_proxy_variable(const char *value);

// Whether a running process can give a variable an empty value. The
// Windows C library removes a variable that is set to "" instead; there an
// empty PROXY is tried end to end, handed to the program as it starts.
bool empty_variable_can_be_set();

// Why this system cannot show a reset connection to the net library,
// or "" when it can.
std::string resets_not_seen_reason();

// Makes the close of `socket` reset the connection instead of ending it
// normally.
void reset_on_close(net_socket socket);

// A host text for 127.0.0.1 whose first character is a digit and whose
// second is a letter, which only a lookup by name reads (the system's
// lookup takes the hexadecimal form 0x7f.0.0.1); "" where the lookup does
// not, with the reason in *why.
std::string digit_letter_loopback_name(std::string *why);

enum class socket_error { timed_out, refused, invalid_argument, reset, unreachable };

// The platform's text for `error`, as the net library reports it.
std::string socket_error_text(socket_error error);
