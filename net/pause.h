// The pause that follows every download.
#pragma once

// Returns after more than three seconds (and at most four) have passed.
void pause_between_requests();
