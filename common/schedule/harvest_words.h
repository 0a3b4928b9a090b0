// The words that the readers of schedule text print about a line that
// they cannot read, the same in every program that reads it back.
#pragma once

constexpr char not_schedule_line_text[] = "not a line of schedule text";
