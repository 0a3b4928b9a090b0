#include "trainscrape/driver.h"

int main(int argc, char **argv)
{
	return run_trainscrape(argc, argv);
}
