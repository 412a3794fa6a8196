// A String array element takes its methods inside expressions as a named String does: in an
// assignment, a print, a condition, an argument, an index, a declaration, with an index that
// calls a method itself. Text after the "]" that is no method and no word is refused, not
// dropped, and so is a "." that names no method.
String items[3] = {"abc", "de", "42"};
String part = "";
int n = 0;
int pos = 0;
int hit = 0;
int sum = 0;
int num = 0;
int same = 0;
int i = 1;
int grid[2][3];
int cell = 7;
int inner = 0;
int gone = 7;
void setup() {
  Serial.begin(9600);
  n = items[1].length();
  Serial.println(items[0].length());
  if (items[2].length() == 2) {
    hit = 1;
  }
  pos = items[1].indexOf("e");
  part = items[0].substring(1);
  sum = items[0].length() + items[i].length();
  num = items[2].toInt() + 1;
  same = items[i + 1].equals("42");
  Serial.println(part.charAt(items[1].length() - 1));
  int local = items[0].indexOf("c");
  Serial.println(local);
  items[1].toUpperCase();
  Serial.println(items[1]);
  inner = items[items[1].length() - 1].length();
  items[part.length() - 1].toLowerCase();
  gone = items[0].;
  cell = grid[1][2];
  grid[1][2] = 5;
}
void loop() {
}
