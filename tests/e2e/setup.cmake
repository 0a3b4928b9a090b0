# The set-up scripts of the tests: tests/debian-packages.sh leaves no
# trace. Run in a mount namespace as root; skipped elsewhere and under Wine.
add_e2e_test(e2e_setup_debian_packages test_debian_packages.DebianPackagesTest)
