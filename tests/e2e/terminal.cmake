# What only a terminal on standard error gets: every case has an entry of
# its own, declared in test_terminal.py. Most need a pseudo-terminal,
# which Windows lacks, and skip there; the cases that download
# (trainscrape pauses after a failed download too) run side by side.
