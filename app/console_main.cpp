// Placeholder until the console program is written.
int main() { return 0; }
