// A blank between a function's name and its bracket is the same form as none, in every header
// (setup, loop, the sketch's own functions, with and without parameters) and in every call:
// setup() ends and loop() runs, and every call is made.
int w = 0;
int d = 0;
int t = 0;
int count = 0;

int add (int a, int b) {
  return a + b;
}

void tick ( ) {
  t = t + 1;
}

int twice  (int v) { return v * 2; }

void setup () {
  w = add (2, 3);
  d = twice (4);
  tick ();
  tick   ();
}

void loop  ()
{
  count = count + 1;
  tick ();
}
