#include "net/clock.h"

#include <windows.h>

int64_t monotonic_ms()
{
	LARGE_INTEGER frequency;
	LARGE_INTEGER now;
	QueryPerformanceFrequency(&frequency);
	QueryPerformanceCounter(&now);
	return static_cast<int64_t>(now.QuadPart / frequency.QuadPart * 1000 +
				    now.QuadPart % frequency.QuadPart * 1000 / frequency.QuadPart);
}

void sleep_ms(int64_t ms)
{
	if (ms > 0)
		Sleep(static_cast<DWORD>(ms));
}
