// The pause that follows every download.
#pragma once

// Returns after more than three seconds (and at most four) have passed.
void pause_between_requests();

// How many pauses the run has made so far. Every download attempt is
// followed by one, so this is also the count of downloads finished.
int pauses_made();
