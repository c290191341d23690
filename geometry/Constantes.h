#pragma once
// The two process-wide angle constants, zero until the window's start-up sets them:
// PI = 4 x arctan(1) and Rad_Deg = 180 / PI. The angle operations read them.

extern double PI;
extern double Rad_Deg;
