// The empty program that each library is linked into whole, to show that
// the library needs nothing beyond the libraries it names.
int main()
{
	return 0;
}
