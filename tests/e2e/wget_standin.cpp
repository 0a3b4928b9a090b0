// A stand-in for wget, built for the tests of the Windows download script
// only. It appends the arguments it received to the file that the
// environment variable WGET_STANDIN_LOG names (each argument followed by
// a NUL, each call ended by a line feed) and prints a page that names its
// last argument on standard output, as "wget -O - ADDRESS" would print
// the page of ADDRESS.
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
	if (const char *log_name = getenv("WGET_STANDIN_LOG")) {
		if (FILE *log = fopen(log_name, "ab")) {
			for (int i = 1; i < argc; i++) {
				fputs(argv[i], log);
				fputc('\0', log);
			}
			fputc('\n', log);
			fclose(log);
		}
	}
	printf("page of %s\n", argc > 1 ? argv[argc - 1] : "");
	return 0;
}
