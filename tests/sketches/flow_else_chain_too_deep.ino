// An if whose else starts a nested if on the next line, 201 levels deep: a taken first branch
// skips the whole chain, which nests deeper than the 200 levels blocks may. The skip stops with
// the nesting error instead of walking on without bound (a chain of 20,000 levels ended the
// program); a chain within the limit is skipped whole.
int x = 0;
int after = 0;
void setup() {
  if (1) x = 1;
  else
    if (0) x = 2;
    else
      x = 3;
  after = 1;
  if (1)
    x = 10;
  else
  if (0) x = 11;
  else
  if (0) x = 12;
  else
  if (0) x = 13;
  else
  if (0) x = 14;
  else
  if (0) x = 15;
  else
  if (0) x = 16;
  else
  if (0) x = 17;
  else
  if (0) x = 18;
  else
  if (0) x = 19;
  else
  if (0) x = 20;
  else
  if (0) x = 21;
  else
  if (0) x = 22;
  else
  if (0) x = 23;
  else
  if (0) x = 24;
  else
  if (0) x = 25;
  else
  if (0) x = 26;
  else
  if (0) x = 27;
  else
  if (0) x = 28;
  else
  if (0) x = 29;
  else
  if (0) x = 30;
  else
  if (0) x = 31;
  else
  if (0) x = 32;
  else
  if (0) x = 33;
  else
  if (0) x = 34;
  else
  if (0) x = 35;
  else
  if (0) x = 36;
  else
  if (0) x = 37;
  else
  if (0) x = 38;
  else
  if (0) x = 39;
  else
  if (0) x = 40;
  else
  if (0) x = 41;
  else
  if (0) x = 42;
  else
  if (0) x = 43;
  else
  if (0) x = 44;
  else
  if (0) x = 45;
  else
  if (0) x = 46;
  else
  if (0) x = 47;
  else
  if (0) x = 48;
  else
  if (0) x = 49;
  else
  if (0) x = 50;
  else
  if (0) x = 51;
  else
  if (0) x = 52;
  else
  if (0) x = 53;
  else
  if (0) x = 54;
  else
  if (0) x = 55;
  else
  if (0) x = 56;
  else
  if (0) x = 57;
  else
  if (0) x = 58;
  else
  if (0) x = 59;
  else
  if (0) x = 60;
  else
  if (0) x = 61;
  else
  if (0) x = 62;
  else
  if (0) x = 63;
  else
  if (0) x = 64;
  else
  if (0) x = 65;
  else
  if (0) x = 66;
  else
  if (0) x = 67;
  else
  if (0) x = 68;
  else
  if (0) x = 69;
  else
  if (0) x = 70;
  else
  if (0) x = 71;
  else
  if (0) x = 72;
  else
  if (0) x = 73;
  else
  if (0) x = 74;
  else
  if (0) x = 75;
  else
  if (0) x = 76;
  else
  if (0) x = 77;
  else
  if (0) x = 78;
  else
  if (0) x = 79;
  else
  if (0) x = 80;
  else
  if (0) x = 81;
  else
  if (0) x = 82;
  else
  if (0) x = 83;
  else
  if (0) x = 84;
  else
  if (0) x = 85;
  else
  if (0) x = 86;
  else
  if (0) x = 87;
  else
  if (0) x = 88;
  else
  if (0) x = 89;
  else
  if (0) x = 90;
  else
  if (0) x = 91;
  else
  if (0) x = 92;
  else
  if (0) x = 93;
  else
  if (0) x = 94;
  else
  if (0) x = 95;
  else
  if (0) x = 96;
  else
  if (0) x = 97;
  else
  if (0) x = 98;
  else
  if (0) x = 99;
  else
  if (0) x = 100;
  else
  if (0) x = 101;
  else
  if (0) x = 102;
  else
  if (0) x = 103;
  else
  if (0) x = 104;
  else
  if (0) x = 105;
  else
  if (0) x = 106;
  else
  if (0) x = 107;
  else
  if (0) x = 108;
  else
  if (0) x = 109;
  else
  if (0) x = 110;
  else
  if (0) x = 111;
  else
  if (0) x = 112;
  else
  if (0) x = 113;
  else
  if (0) x = 114;
  else
  if (0) x = 115;
  else
  if (0) x = 116;
  else
  if (0) x = 117;
  else
  if (0) x = 118;
  else
  if (0) x = 119;
  else
  if (0) x = 120;
  else
  if (0) x = 121;
  else
  if (0) x = 122;
  else
  if (0) x = 123;
  else
  if (0) x = 124;
  else
  if (0) x = 125;
  else
  if (0) x = 126;
  else
  if (0) x = 127;
  else
  if (0) x = 128;
  else
  if (0) x = 129;
  else
  if (0) x = 130;
  else
  if (0) x = 131;
  else
  if (0) x = 132;
  else
  if (0) x = 133;
  else
  if (0) x = 134;
  else
  if (0) x = 135;
  else
  if (0) x = 136;
  else
  if (0) x = 137;
  else
  if (0) x = 138;
  else
  if (0) x = 139;
  else
  if (0) x = 140;
  else
  if (0) x = 141;
  else
  if (0) x = 142;
  else
  if (0) x = 143;
  else
  if (0) x = 144;
  else
  if (0) x = 145;
  else
  if (0) x = 146;
  else
  if (0) x = 147;
  else
  if (0) x = 148;
  else
  if (0) x = 149;
  else
  if (0) x = 150;
  else
  if (0) x = 151;
  else
  if (0) x = 152;
  else
  if (0) x = 153;
  else
  if (0) x = 154;
  else
  if (0) x = 155;
  else
  if (0) x = 156;
  else
  if (0) x = 157;
  else
  if (0) x = 158;
  else
  if (0) x = 159;
  else
  if (0) x = 160;
  else
  if (0) x = 161;
  else
  if (0) x = 162;
  else
  if (0) x = 163;
  else
  if (0) x = 164;
  else
  if (0) x = 165;
  else
  if (0) x = 166;
  else
  if (0) x = 167;
  else
  if (0) x = 168;
  else
  if (0) x = 169;
  else
  if (0) x = 170;
  else
  if (0) x = 171;
  else
  if (0) x = 172;
  else
  if (0) x = 173;
  else
  if (0) x = 174;
  else
  if (0) x = 175;
  else
  if (0) x = 176;
  else
  if (0) x = 177;
  else
  if (0) x = 178;
  else
  if (0) x = 179;
  else
  if (0) x = 180;
  else
  if (0) x = 181;
  else
  if (0) x = 182;
  else
  if (0) x = 183;
  else
  if (0) x = 184;
  else
  if (0) x = 185;
  else
  if (0) x = 186;
  else
  if (0) x = 187;
  else
  if (0) x = 188;
  else
  if (0) x = 189;
  else
  if (0) x = 190;
  else
  if (0) x = 191;
  else
  if (0) x = 192;
  else
  if (0) x = 193;
  else
  if (0) x = 194;
  else
  if (0) x = 195;
  else
  if (0) x = 196;
  else
  if (0) x = 197;
  else
  if (0) x = 198;
  else
  if (0) x = 199;
  else
  if (0) x = 200;
  else
  if (0) x = 201;
  else
  if (0) x = 202;
  else
  if (0) x = 203;
  else
  if (0) x = 204;
  else
  if (0) x = 205;
  else
  if (0) x = 206;
  else
  if (0) x = 207;
  else
  if (0) x = 208;
  else
  if (0) x = 209;
  else
  if (0) x = 210;
  else
  if (0) x = 211;
  after = 2;
}
void loop() {
}
