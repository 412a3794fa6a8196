// Chained String calls: each method applies to what the call before it gives, as in C. The
// value of a chain is a temporary: an in-place method at its end changes no variable. A
// method on a number is refused.
String cmd = "SET 42";
String s = "  hello world  ";
String shout = "";
int level = 0;
int n = 0;
int k = 0;
int x = 123;
int bad = 7;
void setup() {
  Serial.begin(9600);
  level = cmd.substring(4).toInt();
  n = s.substring(2).substring(6).length();
  shout = s.substring(2, 7).toUpperCase();
  if (s.substring(2, 7).equals("hello")) {
    k = String(x).length();
  }
  Serial.println(String(x).substring(1).toInt() + 1);
  s.substring(2).toUpperCase();
  bad = s.length().toInt();
}
void loop() {
}
