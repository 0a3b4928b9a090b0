# What both programs keep of a reply and what they name. Each case
# downloads, so each is an entry of its own.
add_e2e_cases(e2e_reply_rule_trainscrape test_reply_rule.TrainscrapeRepliesTest
  one_line_pages_are_kept_whole:2
  chunked_and_unreadable_lengths_are_not_kept:4
  reply_over_the_limit_is_not_kept:2
  dripping_server_is_given_up:2)
add_e2e_cases(e2e_reply_rule_board test_reply_rule.BoardRepliesTest
  failed_replies_between_good_trains:5
  unended_last_lines_and_transfer_coding:3
  reply_over_the_limit_and_dripping_server:3)
