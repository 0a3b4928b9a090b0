// A peer for the net library that exists only in memory: the socket calls
// of net/socket_io.h served from a script, so that a harness decides what
// each receive gives and sees what was sent.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The script is a list of receives, each introduced by one control byte:
//   0         the peer closes (this receive and every later one give 0);
//   255       the receive fails;
//   any other a block of the next (control * 5) script bytes, cut to what
//             the receive asks for and to what the script still holds.
// A script that has run out gives 0, as a peer that has closed.
void start_scripted_peer(const uint8_t *script, size_t size);

// Every byte that the receives handed out, in order.
const std::string &peer_delivered();

// Every byte that was sent to the peer, in order.
const std::string &peer_received();

// How many receives were made since the peer was started.
int peer_receive_count();

// Host names that the scripted name lookup finds: those that begin with
// "found". They all give 10.0.0.1.
constexpr char scripted_known_host_prefix[] = "found";
