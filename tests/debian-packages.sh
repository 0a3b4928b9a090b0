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

# No question is asked (noninteractive, standard input closed).
# Recommended packages are left out: they would more than double what is
# installed (Wine's fonts and graphics libraries, for one), and nothing
# here needs them.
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
	# In a subshell of its own, so that its traps leave the caller's alone.
	(install_with_services_held "$who" "$@")
}

# Packages that bring a server (nginx, tinyproxy) must not start it as a
# system service: it would take ports the tests use. policy-rc.d refuses
# every service start while it exists. The one made here is removed on
# every way out: the end of apt-get, a failure, Ctrl-C, TERM and HUP; one
# that was there before is left as it is.
install_with_services_held() {
	who=$1
	shift
	policy=/usr/sbin/policy-rc.d
	made_policy=""
	trap '[ -z "$made_policy" ] || rm -f "$policy"' EXIT
	trap 'exit 129' HUP
	trap 'exit 130' INT
	trap 'exit 143' TERM
	# noclobber: nothing that stands at the name is written over.
	if [ ! -e "$policy" ] && [ ! -L "$policy" ] &&
		(set -C && printf '#!/bin/sh\nexit 101\n' >"$policy") 2>/dev/null; then
		made_policy=yes
		chmod +x "$policy"
	fi
	if [ -n "${apt_log:-}" ]; then
		apt_get_install "$@" >"$apt_log" 2>&1 && return 0
	elif apt_get_install "$@"; then
		return 0
	fi
	echo "$who: apt-get could not install:" "$@" ${apt_log:+"(its output is in $apt_log)"} >&2
	return 1
}
