// Literals at the edge of their range: a float literal is a value for any size a float
// holds; only beyond that (about 3.4e38) is it refused, and a refused global does not end
// the reset scan for the globals after it. -2147483648, the smallest long, is a value.
float big = 1.0e20;
float top = 3.4028235e38;
float huge = 3.5e38;
long least = -2147483648;
int after = 5;
float big2 = 0.0;
float quarter = 0.0;
float refused = 7.0;
long m = 0;
int ok = 0;
int below = 0;
void setup() {
  Serial.begin(9600);
  big2 = 1.0e20;
  Serial.println(big2 > 1.0e19);
  quarter = (2.0e20) / 4.0;
  m = -2147483648;
  if (m == -2147483648) {
    ok = 1;
  }
  below = -2147483648 < -2147483647;
  refused = -1.0e39;
}
void loop() {
}
