// setup() and loop() on one line each, with a blank before the bracket: each runs its whole
// body in one step, as without the blank.
int n = 0;
int m = 0;
void setup () { n = 10; m = 1; }
void loop  () { n++; }
