// A long chain of «} else if (...) {» branches after a taken first branch: the skip walks
// past every later branch to the chain's end, however many there are, and no later body runs.
// The second chain stands as the brace-less body of an if that is not taken: it is skipped whole.
int z = 0;
int w = 0;
int x = 1;
int after = 0;
void setup() {
  if (x == 1) {
    z = 1;
  } else if (0) {
    z = 2;
  } else if (0) {
    z = 3;
  } else if (0) {
    z = 4;
  } else if (0) {
    z = 5;
  } else if (0) {
    z = 6;
  } else if (0) {
    z = 7;
  } else if (0) {
    z = 8;
  } else if (0) {
    z = 9;
  } else if (0) {
    z = 10;
  } else if (0) {
    z = 11;
  } else if (0) {
    z = 12;
  } else if (0) {
    z = 13;
  } else if (0) {
    z = 14;
  } else if (0) {
    z = 15;
  } else if (0) {
    z = 16;
  } else if (0) {
    z = 17;
  } else if (0) {
    z = 18;
  } else if (0) {
    z = 19;
  } else if (0) {
    z = 20;
  } else if (0) {
    z = 21;
  } else if (0) {
    z = 22;
  } else if (0) {
    z = 23;
  } else if (0) {
    z = 24;
  } else if (0) {
    z = 25;
  } else if (0) {
    z = 26;
  } else if (0) {
    z = 27;
  } else if (0) {
    z = 28;
  } else if (0) {
    z = 29;
  } else if (0) {
    z = 30;
  } else if (0) {
    z = 31;
  } else if (0) {
    z = 32;
  } else if (0) {
    z = 33;
  } else if (0) {
    z = 34;
  } else if (0) {
    z = 35;
  } else if (0) {
    z = 36;
  } else if (0) {
    z = 37;
  } else if (0) {
    z = 38;
  } else if (0) {
    z = 39;
  } else if (0) {
    z = 40;
  } else if (0) {
    z = 41;
  } else if (0) {
    z = 42;
  } else if (0) {
    z = 43;
  } else if (0) {
    z = 44;
  } else if (0) {
    z = 45;
  } else if (0) {
    z = 46;
  } else if (0) {
    z = 47;
  } else if (0) {
    z = 48;
  } else if (0) {
    z = 49;
  } else if (0) {
    z = 50;
  } else if (0) {
    z = 51;
  } else if (0) {
    z = 52;
  } else if (0) {
    z = 53;
  } else if (0) {
    z = 54;
  } else if (0) {
    z = 55;
  } else if (0) {
    z = 56;
  } else if (0) {
    z = 57;
  } else if (0) {
    z = 58;
  } else if (0) {
    z = 59;
  } else if (0) {
    z = 60;
  } else if (0) {
    z = 61;
  } else if (0) {
    z = 62;
  } else if (0) {
    z = 63;
  } else if (0) {
    z = 64;
  } else if (0) {
    z = 65;
  } else if (0) {
    z = 66;
  } else if (0) {
    z = 67;
  } else if (0) {
    z = 68;
  } else if (0) {
    z = 69;
  } else if (0) {
    z = 70;
  } else if (0) {
    z = 71;
  } else if (0) {
    z = 72;
  } else if (0) {
    z = 73;
  } else if (0) {
    z = 74;
  } else if (0) {
    z = 75;
  } else if (0) {
    z = 76;
  } else if (0) {
    z = 77;
  } else if (0) {
    z = 78;
  } else if (0) {
    z = 79;
  } else if (0) {
    z = 80;
  }
  after = 1;
  if (0)
    if (x == 1) {
      w = 1;
    } else if (0) {
      w = 2;
    } else if (0) {
      w = 3;
    } else if (0) {
      w = 4;
    } else if (0) {
      w = 5;
    } else if (0) {
      w = 6;
    } else if (0) {
      w = 7;
    } else if (0) {
      w = 8;
    } else if (0) {
      w = 9;
    } else if (0) {
      w = 10;
    } else if (0) {
      w = 11;
    } else if (0) {
      w = 12;
    } else if (0) {
      w = 13;
    } else if (0) {
      w = 14;
    } else if (0) {
      w = 15;
    } else if (0) {
      w = 16;
    } else if (0) {
      w = 17;
    } else if (0) {
      w = 18;
    } else if (0) {
      w = 19;
    } else if (0) {
      w = 20;
    } else if (0) {
      w = 21;
    } else if (0) {
      w = 22;
    } else if (0) {
      w = 23;
    } else if (0) {
      w = 24;
    } else if (0) {
      w = 25;
    } else if (0) {
      w = 26;
    } else if (0) {
      w = 27;
    } else if (0) {
      w = 28;
    } else if (0) {
      w = 29;
    } else if (0) {
      w = 30;
    } else if (0) {
      w = 31;
    } else if (0) {
      w = 32;
    } else if (0) {
      w = 33;
    } else if (0) {
      w = 34;
    } else if (0) {
      w = 35;
    } else if (0) {
      w = 36;
    } else if (0) {
      w = 37;
    } else if (0) {
      w = 38;
    } else if (0) {
      w = 39;
    } else if (0) {
      w = 40;
    } else if (0) {
      w = 41;
    } else if (0) {
      w = 42;
    } else if (0) {
      w = 43;
    } else if (0) {
      w = 44;
    } else if (0) {
      w = 45;
    } else if (0) {
      w = 46;
    } else if (0) {
      w = 47;
    } else if (0) {
      w = 48;
    } else if (0) {
      w = 49;
    } else if (0) {
      w = 50;
    } else if (0) {
      w = 51;
    } else if (0) {
      w = 52;
    } else if (0) {
      w = 53;
    } else if (0) {
      w = 54;
    } else if (0) {
      w = 55;
    } else if (0) {
      w = 56;
    } else if (0) {
      w = 57;
    } else if (0) {
      w = 58;
    } else if (0) {
      w = 59;
    } else if (0) {
      w = 60;
    } else if (0) {
      w = 61;
    } else if (0) {
      w = 62;
    } else if (0) {
      w = 63;
    } else if (0) {
      w = 64;
    } else if (0) {
      w = 65;
    } else if (0) {
      w = 66;
    } else if (0) {
      w = 67;
    } else if (0) {
      w = 68;
    } else if (0) {
      w = 69;
    } else if (0) {
      w = 70;
    } else if (0) {
      w = 71;
    } else if (0) {
      w = 72;
    } else if (0) {
      w = 73;
    } else if (0) {
      w = 74;
    } else if (0) {
      w = 75;
    } else if (0) {
      w = 76;
    } else if (0) {
      w = 77;
    } else if (0) {
      w = 78;
    } else if (0) {
      w = 79;
    } else if (0) {
      w = 80;
    }
  after = after + 10;
}
void loop() {
}
