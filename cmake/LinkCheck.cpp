// The program of a dependency check: it links every object of one library, so that a reference
// to a library that this one may not use fails to link.
int main() { return 0; }
