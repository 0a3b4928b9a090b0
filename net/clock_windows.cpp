#include "net/clock.h"

#include <windows.h>

// The performance counter ticks far faster than once a millisecond on
// every Windows since XP; its frequency is fixed at boot.
int64_t monotonic_us()
{
	static LARGE_INTEGER frequency = [] {
		LARGE_INTEGER f;
		QueryPerformanceFrequency(&f);
		return f;
	}();
	LARGE_INTEGER now;
	QueryPerformanceCounter(&now);
	return static_cast<int64_t>(now.QuadPart / frequency.QuadPart * 1000000 +
				    now.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart);
}

// Sleep counts whole milliseconds: a part of one is slept as a whole one.
void sleep_us(int64_t us)
{
	if (us > 0)
		Sleep(static_cast<DWORD>((us + 999) / 1000));
}
