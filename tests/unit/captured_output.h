// What a piece of work prints, for the unit tests that check the bytes
// of the programs' streams.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

struct captured_output {
	std::string out;
	std::string err;
};

// What `work` prints on standard output and standard error. Both streams
// are flushed before the capture ends, so nothing buffered is lost.
inline captured_output output_of(const std::function<void()> &work)
{
	fflush(stdout);
	fflush(stderr);
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	work();
	fflush(stdout);
	fflush(stderr);
	captured_output output;
	output.err = testing::internal::GetCapturedStderr();
	output.out = testing::internal::GetCapturedStdout();
	return output;
}

// What `work` prints on standard output (standard error is captured too,
// and dropped).
inline std::string stdout_of(const std::function<void()> &work)
{
	return output_of(work).out;
}

// What `work` prints on standard error (standard output is dropped).
inline std::string stderr_of(const std::function<void()> &work)
{
	return output_of(work).err;
}
