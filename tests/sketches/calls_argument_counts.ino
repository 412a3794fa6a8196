// A call passes as many arguments as its function takes: a passed argument always wins, a
// missing one takes the header's default, and a call with too few (no default covering them) or
// too many is reported and runs nothing, its assignment included. Arguments split where C splits
// them, so a comma inside a call or a text in an argument separates nothing. A default written
// in the prototype counts as in the header.
int w = 7;
int x = 8;
int v = 9;
int q = 0;
int y = 0;
int z = 0;
int t = 0;
int t2 = 9;
int u = 0;
int m = 0;
int n = 0;
int counter = 0;
String said = "";
int p = 0;

int scaled(int amount, int by = 3);

int add(int a, int b) {
  return a + b;
}

int addDefault(int a, int b = 5) {
  return a + b;
}

int three(int a, int b = 2, int c = 3) {
  return a + b + c;
}

int bump(int a, int b = counter++) {
  return a + b;
}

int scaled(int amount, int by) {
  return amount * by;
}

void none() {
  n = n + 1;
}

void one(int a) {
  n = n + a;
}

void noneVoid(void) {
  n = n + 10;
}

void say(String s, int k) {
  said = s;
  m = k;
}

void setup() {
  w = add(1);
  x = add(1, 2, 3);
  add(1);
  y = addDefault(1);
  z = addDefault(1, 2);
  t = three(1, 10);
  t2 = three();
  t2 = three(1, 2, 3, 4);
  u = bump(1, 2);
  u = bump(1);
  none(1);
  none();
  one();
  noneVoid();
  v = add(add(1), 2);
  q = add(max(1, 2), 3);
  say("a, b", 4);
  p = scaled(2);
}

void loop() {
}
