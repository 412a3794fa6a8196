// word(h, l) joins two bytes, high byte first, as in C: word(0x12, 0x34) is 4660. Each
// argument gives its low byte. With one argument word is the cast; three are refused.
byte h = 0x12;
byte l = 0x34;
long a = 0;
long b = 0;
long c = 0;
long d = 0;
long e = 0;
long f = 7;
void setup() {
  Serial.begin(9600);
  a = word(0x12, 0x34);
  b = word(h, l) + 1;
  c = word(0x1234, 0x5678);
  d = word(255, 255);
  e = word(300);
  word w = word(h, l);
  Serial.println(word(h, l), HEX);
  Serial.println(word(1, 2));
  f = word(1, 2, 3);
}
void loop() {
}
