# The line for a page that gives nothing: every case has an entry of its
# own, declared in test_page_words.py, so that the terminal's cases, which
# skip on Windows, and the one that downloads run side by side.
