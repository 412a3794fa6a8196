// A block of its own ("{" after no header) opens a level like a braced body: its statements run
// once and its "}" closes only it, in setup(), loop(), a function, a loop, a case and another
// bare block. A "{" on the line after a header (Allman style: if, else, while, for, do, a
// function) stays that header's body.
int a = 0;
int b = 0;
int c = 0;
int d = 0;
int e = 0;
int f = 0;
int g = 0;
int h = 0;
int k = 0;
int passes = 0;

int inner(int v)
{
  {
    v = v + 1;
  }
  return v * 10;
}

void setup()
{
  a = 1;
  {
    b = 2;
    {
      b = b + 1;
    }
    c = 3;
  }
  a = a + 10;
  for (int i = 0; i < 3; i++) {
    { d = d + 1;
    }
    d = d + 100;
  }
  while (e < 5) {
    {
      e = e + 1;
      if (e == 2) {
        break;
      }
    }
  }
  switch (a) {
    case 11:
    {
      f = 1;
    }
    f = f + 10;
    break;
    default:
      f = 99;
  }
  if (a == 11)
  {
    g = 1;
  }
  else
  {
    g = 2;
  }
  if (a == 0)
  {
    g = 3;
  }
  else
  {
    g = g + 10;
  }
  do
  {
    h = h + 1;
  } while (h < 3);
  k = inner(4);
}

void loop() {
  {
    passes = passes + 1;
  }
  a = 100 + passes;
}
