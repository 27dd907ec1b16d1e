// DEMO, the program that menu choice 5 hands over to. This edition ships no
// separate demonstration program to return to, so leaving to it ends the
// session: the terminal is already given back when DEMO starts, and it ends
// at once with status 0.

int main() { return 0; }
