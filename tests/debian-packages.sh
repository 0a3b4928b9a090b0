# Finds and installs the Debian packages that a set-up script needs.
# Sourced by tests/run-all and examples/run-demo (POSIX sh), so that both
# install the same way:
#
#   need_packages=""
#   need_command cmake cmake       # the command, and the package that has it
#   install_debian_packages NAME $need_packages || exit 1
#
# need_command adds a package to need_packages when its command is
# missing. install_debian_packages installs them as root and returns 0; it
# returns 1 when nothing can be installed (not root, or no apt-get), having
# said so on standard error with the one command line that would install
# them. When apt_log names a file, apt-get's own output goes there
# (replacing what it held) instead of to the terminal, and a failure names
# that file.

need_command() {
	command -v "$1" >/dev/null 2>&1 || need_packages="$need_packages $2"
}

apt_get_install() {
	DEBIAN_FRONTEND=noninteractive apt-get update -q </dev/null &&
		DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$@" </dev/null
}

install_debian_packages() {
	who=$1
	shift
	[ $# -gt 0 ] || return 0
	if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null 2>&1; then
		echo "$who: missing Debian packages:" "$@" >&2
		echo "$who: install them as root with: apt-get install --no-install-recommends $*" >&2
		return 1
	fi
	echo "$who: installing the missing Debian packages:" "$@" ${apt_log:+"(apt-get's output goes to $apt_log)"} >&2
	# Packages that bring a server (nginx, tinyproxy) must not start it as
	# a system service: it would take ports the tests use. policy-rc.d
	# refuses every service start while it exists.
	policy=/usr/sbin/policy-rc.d
	made_policy=""
	if [ ! -e "$policy" ]; then
		printf '#!/bin/sh\nexit 101\n' >"$policy"
		chmod +x "$policy"
		made_policy=yes
	fi
	# No question is asked (noninteractive, standard input closed).
	# Recommended packages are left out: they would more than double what
	# is installed (Wine's fonts and graphics libraries, for one), and
	# nothing here needs them.
	installed=0
	if [ -n "${apt_log:-}" ]; then
		if apt_get_install "$@" >"$apt_log" 2>&1; then
			installed=1
		fi
	elif apt_get_install "$@"; then
		installed=1
	fi
	[ -z "$made_policy" ] || rm -f "$policy"
	if [ $installed -eq 0 ]; then
		echo "$who: apt-get could not install:" "$@" ${apt_log:+"(its output is in $apt_log)"} >&2
		return 1
	fi
	return 0
}
