// What a piece of work prints, for the unit tests that check the bytes
// of the programs' streams.
//
// GoogleTest prints the message of a failed EXPECT on standard output, so
// a check made inside `work` while standard output is captured would lose
// its message: make the checks after the capture, or capture standard
// error alone (stderr_of).
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

struct captured_output {
	std::string out;
	std::string err;
};

// What `work` prints on the streams asked for (the others are left
// alone). Both streams are flushed before and after, so that nothing
// buffered is lost or counted on the wrong side.
inline captured_output capture_streams(const std::function<void()> &work, bool out, bool err)
{
	fflush(stdout);
	fflush(stderr);
	if (out)
		testing::internal::CaptureStdout();
	if (err)
		testing::internal::CaptureStderr();
	work();
	fflush(stdout);
	fflush(stderr);
	captured_output output;
	if (err)
		output.err = testing::internal::GetCapturedStderr();
	if (out)
		output.out = testing::internal::GetCapturedStdout();
	return output;
}

// What `work` prints on standard output and standard error.
inline captured_output output_of(const std::function<void()> &work)
{
	return capture_streams(work, true, true);
}

// What `work` prints on standard output.
inline std::string stdout_of(const std::function<void()> &work)
{
	return capture_streams(work, true, false).out;
}

// What `work` prints on standard error.
inline std::string stderr_of(const std::function<void()> &work)
{
	return capture_streams(work, false, true).err;
}
