// File name patterns: "*" stands for any run of bytes, "?" for any one
// byte, and every other byte stands for itself.
#pragma once

// How letters are compared while matching.
enum class letter_case {
	exact,        // byte for byte
	ignore_ascii, // 'A' to 'Z' match 'a' to 'z'; all other bytes exactly
};

// True when the whole of `name` matches the whole of `pattern`.
bool wildcard_match(const char *pattern, const char *name, letter_case rule);
