# The PROXY variable as the programs get it from their environment: an
# empty value, and names in other cases (which Windows does not tell apart).
add_e2e_test(e2e_proxy_variable test_proxy_variable LABELS slow)
